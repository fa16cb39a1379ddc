#pragma once

#include "frame/C_Global_Form5.h"

#include <QChar>

namespace vcl {
class MenuItem;
class PopupMenu;
class SpeedButton;
}

/// The base of plain single-purpose windows: a sizeable window with an exit button "&Sair" first
/// on the tool bar, Esc taking the same path as that button, and Enter advancing from field to
/// field (a data grid moves to its next column, a memo keeps Enter for a new line).
class TF_Single_Form5 : public TF_Global_Form5 {
public:
    /// Hidden, with the window's settings and handlers bound; owned by owner.
    explicit TF_Single_Form5(vcl::Application& owner);

    vcl::SpeedButton* B_Sair = nullptr;
    vcl::PopupMenu* PopupMenu3 = nullptr;
    vcl::MenuItem* Sair1 = nullptr;

    /// Creation: handles the window messages that are pending.
    void FormCreate(QObject* Sender);
    /// Closes the form.
    void B_SairClick(QObject* Sender);
    /// Clicks B_Sair, so that Esc runs whatever handler is bound to the button.
    void Sair1Click(QObject* Sender);
    /// Enter as field advance; every other key passes on unchanged.
    void FormKeyPress(QObject* Sender, QChar& Key);
};
