#pragma once

#include "vcl/Form.h"

/// The loading-manifest window ("Romaneio para Carregamento"). Its controls and printing come with
/// the manifest's own work; for now it carries the window's settings.
class TF_Rel_Expedicao : public vcl::Form {
public:
    /// Hidden, with the window's design settings; owned by owner.
    explicit TF_Rel_Expedicao(vcl::Application& owner);
};

/// The window ex_rel_expedicao made last (it sets it each time); the library frees a modal one
/// after use, a modeless one stays open and is the user's to close.
extern TF_Rel_Expedicao* F_Rel_Expedicao;
