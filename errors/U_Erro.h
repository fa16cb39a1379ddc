#pragma once

#include "vcl/Form.h"

namespace rtl { class Exception; }

/// The error dialog: a borderless white box that shows a database error translated by the ERP. Its
/// translation and copy commands come with the error dialog's own work; for now it carries the
/// window's settings.
class TF_Erro : public vcl::Form {
public:
    /// Hidden, with the window's design settings; owned by owner.
    explicit TF_Erro(vcl::Application& owner);

    /// The library's exception handler, installed by DBSync. For now it shows the untranslated
    /// message in a plain message box; the translation by the ERP comes with the dialog.
    void Translate(QObject* Sender, const rtl::Exception& E);
};

/// The library-wide instance, made at load and freed by LibExit; empty otherwise.
extern TF_Erro* F_Erro;
