#pragma once

#include "vcl/Form.h"

#include <QString>
#include <functional>

namespace rtl { class Exception; }
namespace vcl {
class Label;
class Memo;
class MenuItem;
class PopupMenu;
class SpeedButton;
}

/// The error dialog: a borderless white box that shows an error translated into the user's
/// message by the ERP, keeps the untranslated text and copies both to the clipboard for support.
/// One instance serves every error; each error replaces the texts of the one before.
class TF_Erro : public vcl::Form {
public:
    /// Hidden, with the window's design settings; owned by owner.
    explicit TF_Erro(vcl::Application& owner);

    vcl::Label* Image1 = nullptr;        ///< background artwork over the whole window
    vcl::Label* Image2 = nullptr;        ///< the icon above the text
    vcl::Memo* Memo1 = nullptr;          ///< the translated message, read-only
    vcl::SpeedButton* SpeedButton1 = nullptr;  ///< "&OK"
    vcl::PopupMenu* PopupMenu1 = nullptr;      ///< Memo1's context menu
    vcl::MenuItem* Copiarinformaestcnicas1 = nullptr;  ///< copies both texts
    vcl::MenuItem* Fechar1 = nullptr;    ///< closes; Enter is its shortcut on the whole dialog

    /// The untranslated message of the error last shown.
    QString sMensagemTecnica;

    /// What the accounting path calls to list the recorded inconsistencies;
    /// AbreListagemInconsistencias in the dialog's own application (the library's) unless a test
    /// puts its own in its place.
    std::function<void()> AbreListagem;

    /// The library's exception handler. An error of the ERP's online accounting ("CTB_ONLINE" in
    /// its text) has its inconsistencies recorded, listed and cleared, and shows nothing else.
    /// Any other error is shown modally, translated by zemar.pkg_erro.mensagem_erro; when the
    /// translation itself fails, the untranslated message is shown in its place. An error while
    /// recording or listing the inconsistencies leaves the handler, after the clearing.
    void Translate(QObject* Sender, const rtl::Exception& E);
    /// Closes the dialog with the result OK.
    void SpeedButton1Click(QObject* Sender);
    /// Puts the shown message and the technical one on the clipboard, in the layout support reads.
    void Copiarinformaestcnicas1Click(QObject* Sender);

private:
    void TrataContabilizacao();
};

/// The library-wide instance, made at load and freed by LibExit; empty otherwise.
extern TF_Erro* F_Erro;
