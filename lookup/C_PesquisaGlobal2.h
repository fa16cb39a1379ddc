#pragma once

#include "vcl/Form.h"

/// The search dialog that builds its condition from a chosen field, comparison and case mode. Its
/// behaviour comes with the lookup dialogs' own work; for now it carries the window's settings.
class TF_PesquisaGlobal2 : public vcl::Form {
public:
    /// Hidden, with the window's design settings; owned by owner.
    explicit TF_PesquisaGlobal2(vcl::Application& owner);
};

/// The library-wide instance, made at load and freed by LibExit; empty otherwise.
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
