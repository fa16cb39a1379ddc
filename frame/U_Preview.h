#pragma once

#include "vcl/Form.h"

#include <Qt>

namespace report {
class BuilderReport;
class Viewer;
}

namespace vcl {
class ComboBox;
class Label;
class MenuItem;
class NumEdit;
class Panel;
class PopupMenu;
class SpeedButton;
class ToolBar;
}

/// The library's preview window of a report: a maximised window with print and exit buttons, a
/// page navigator with a page field, a zoom choice, the report viewer and a status line. The
/// report is laid out the first time the page field gets the focus in a showing, which it does as
/// the window opens; the navigation keys act in the page field.
class TF_Preview : public vcl::Form {
public:
    /// Hidden, with the window's settings and handlers bound; owned by owner.
    explicit TF_Preview(vcl::Application& owner);

    report::Viewer* ppViewer1 = nullptr;
    vcl::Panel* Panel1 = nullptr;
    vcl::Label* L_Status = nullptr;
    vcl::ToolBar* ToolBar1 = nullptr;
    vcl::SpeedButton* B_Imprime = nullptr;
    vcl::SpeedButton* B_Sair = nullptr;
    vcl::Panel* Panel4 = nullptr;
    vcl::Panel* Panel2 = nullptr;
    vcl::SpeedButton* SpeedButton3 = nullptr;
    vcl::SpeedButton* SpeedButton4 = nullptr;
    vcl::SpeedButton* SpeedButton5 = nullptr;
    vcl::SpeedButton* SpeedButton6 = nullptr;
    vcl::NumEdit* NumEdit1 = nullptr;
    vcl::Label* Label2 = nullptr;
    vcl::Panel* Panel3 = nullptr;
    vcl::Label* Label3 = nullptr;
    vcl::PopupMenu* PopupMenu1 = nullptr;
    vcl::MenuItem* Imprime1 = nullptr;
    vcl::MenuItem* Irparapgina1 = nullptr;
    vcl::MenuItem* Zoom1 = nullptr;
    vcl::MenuItem* Sair1 = nullptr;
    vcl::ComboBox* UlmarComboBox1 = nullptr;

    /// Shows Report (its device set to "Screen" by the caller) modally in the viewer and returns
    /// when the window closes. The window neither owns nor frees the report.
    void Execute(report::BuilderReport& Report);

    void FormShow(QObject* Sender);
    /// Lays the report out to the viewer, once per showing.
    void NumEdit1Enter(QObject* Sender);
    /// Goes to the page typed.
    void NumEdit1Exit(QObject* Sender);
    /// The navigation keys on the viewer's scroll box and pages; the key still reaches the field.
    void NumEdit1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void ppViewer1PageChange(QObject* Sender);
    void ppViewer1StatusChange(QObject* Sender);
    void SpeedButton3Click(QObject* Sender);
    void SpeedButton4Click(QObject* Sender);
    void SpeedButton5Click(QObject* Sender);
    void SpeedButton6Click(QObject* Sender);
    /// Sets the zoom chosen, then gives the page field the focus.
    void UlmarComboBox1Change(QObject* Sender);
    void B_ImprimeClick(QObject* Sender);
    void B_SairClick(QObject* Sender);
    void Imprime1Click(QObject* Sender);
    void Irparapgina1Click(QObject* Sender);
    void Zoom1Click(QObject* Sender);
    void Sair1Click(QObject* Sender);

private:
    bool Executed = false;
};
