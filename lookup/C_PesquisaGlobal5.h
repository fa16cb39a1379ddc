#pragma once

#include "vcl/Form.h"

/// Variant 5 of the field search dialog (initial sort, ROWID hidden, one hit confirms). Its
/// behaviour comes with the lookup dialogs' own work; for now it carries the window's settings.
class TF_PesquisaGlobal5 : public vcl::Form {
public:
    /// Hidden, with the window's design settings; owned by owner.
    explicit TF_PesquisaGlobal5(vcl::Application& owner);
};

/// The library-wide instance, made at load and freed by LibExit; empty otherwise.
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
