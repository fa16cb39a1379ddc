#pragma once

#include "vcl/Form.h"

/// The search dialog over a query the caller supplies whole. Its behaviour comes with the lookup
/// dialogs' own work; for now it carries the window's settings.
class TF_PesquisaGlobal : public vcl::Form {
public:
    /// Hidden, with the window's design settings; owned by owner.
    explicit TF_PesquisaGlobal(vcl::Application& owner);
};

/// The library-wide instance, made at load and freed by LibExit; empty otherwise.
extern TF_PesquisaGlobal* F_PesquisaGlobal;
