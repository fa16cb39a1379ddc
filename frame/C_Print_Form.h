#pragma once

#include "vcl/Form.h"
#include "vcl/NotifyEvent.h"

#include <QChar>

class QFrame;

namespace vcl {
class MenuItem;
class Panel;
class PopupMenu;
class PrintDialog;
class SpeedButton;
class ToolBar;
}

/// The base of report-option windows: the user sets filters and presses "&Visualiza" (preview)
/// or "&Imprime" (print). Enter advances from field to field (memos included), Esc and the
/// pop-up menu's "Sair" close it through B_Sair, the two buttons follow the user's right to
/// print, and a guard refuses a second preview or print while one still runs; a file chosen in
/// the action's print dialog goes with the action. A derived form binds its actions to B_Visualiza and B_Imprime in its constructor;
/// FormCreate, run after construction, puts the guard in front of them.
class TF_Print_Form : public vcl::Form {
public:
    /// Hidden, with the window's settings and handlers bound; owned by owner.
    explicit TF_Print_Form(vcl::Application& owner);

    vcl::Panel* Panel_ToolBar = nullptr;
    vcl::Panel* Panel_TopToolBar = nullptr;
    vcl::ToolBar* ToolBar1 = nullptr;
    QFrame* Bevel_Panel = nullptr;
    vcl::PrintDialog* PrintDialog1 = nullptr;
    vcl::PopupMenu* PopupMenu1 = nullptr;
    vcl::MenuItem* Visualiza1 = nullptr;
    vcl::MenuItem* Imprime1 = nullptr;
    vcl::MenuItem* N1 = nullptr;
    vcl::MenuItem* Sair1 = nullptr;
    vcl::SpeedButton* B_Visualiza = nullptr;
    vcl::SpeedButton* B_Imprime = nullptr;
    QWidget* ToolButton7 = nullptr;
    vcl::SpeedButton* B_Sair = nullptr;

    /// Creation: handles pending messages, then puts the click guard in front of the handlers
    /// bound to B_Visualiza and B_Imprime.
    void FormCreate(QObject* Sender);
    /// Show: enables B_Imprime and B_Visualiza by the user's right to print on this form.
    /// A derived form with its own show handler calls this first.
    void FormShow(QObject* Sender);
    /// Enter as field advance, in memos too; every other key passes on unchanged.
    void FormKeyPress(QObject* Sender, QChar& Key);
    /// Closes the form.
    void B_SairClick(QObject* Sender);
    /// Does nothing; a derived form binds its preview action instead.
    void B_VisualizaClick(QObject* Sender);
    /// Does nothing; a derived form binds its print action instead.
    void B_ImprimeClick(QObject* Sender);
    /// Opens PrintDialog1, for a derived form's printer-setup button; its answer is not used.
    void B_ConfiguraClick(QObject* Sender);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void VisualizaProtegidoClick(QObject* Sender);
    void ImprimeProtegidoClick(QObject* Sender);
    // The guard of both wrappers: runs action for Sender unless one is already running.
    void Protegido(const vcl::TNotifyEvent& action, QObject* Sender);

    bool BotaoClicado = false;
    bool centralizada_ = false;  // placed once, at its first showing
    vcl::TNotifyEvent EventoVisualizaFilho;
    vcl::TNotifyEvent EventoImprimeFilho;
};
