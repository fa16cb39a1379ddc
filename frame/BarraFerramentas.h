#pragma once

#include <QFont>

class QFrame;
class QWidget;

namespace vcl {
class Panel;
class SpeedButton;
class ToolBar;
}

namespace frame {

/// Makes the white top panel of the "5"-generation forms on form: the strip, a tool bar with
/// buttons of buttonWidth x 26 and the bottom line. Each pointer receives its part.
void MontaBarraFerramentas(QWidget* form, int buttonWidth, vcl::Panel*& panelToolBar, vcl::Panel*& panelTopToolBar,
                           vcl::ToolBar*& toolBar, QFrame*& bevelPanel);

/// Lays the top panel and its parts across the form's current width.
void AjustaBarraFerramentas(QWidget* form, vcl::Panel* panelToolBar, vcl::Panel* panelTopToolBar,
                            vcl::ToolBar* toolBar, QFrame* bevelPanel);

/// Gives button the tool bar's look of these forms: flat, navy bold caption, width x 26, and
/// puts it on toolBar at position (see vcl::ToolBar::InsertButton); -1 appends it.
void AdicionaBotao(vcl::ToolBar* toolBar, vcl::SpeedButton* button, const QString& caption, const QString& hint,
                   int width, int position = -1);

/// The forms' font: "MS Sans Serif" at 8 points, as fonts::font resolves it.
QFont FonteFormulario();

}  // namespace frame
