#pragma once

#include "vcl/Form.h"

/// The multi-select search dialog of the report filters. Its behaviour comes with the lookup
/// dialogs' own work; for now it carries the window's settings.
class TF_PesquisaGlobal5Report : public vcl::Form {
public:
    /// Hidden, with the window's design settings; owned by owner.
    explicit TF_PesquisaGlobal5Report(vcl::Application& owner);
};

/// The library-wide instance, made at load and freed by LibExit; empty otherwise.
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
