#pragma once

#include "vcl/Form.h"

class QFrame;

namespace vcl {
class Panel;
class ToolBar;
}

/// The root of the "5"-generation forms: a fixed-size window centred on the screen with the
/// white tool-bar panel at its top. It has no handlers of its own; derived forms add their
/// buttons to ToolBar1 and their controls below Panel_ToolBar.
class TF_Global_Form5 : public vcl::Form {
public:
    /// Hidden, with the frame's settings; owned by owner.
    explicit TF_Global_Form5(vcl::Application& owner);

    vcl::Panel* Panel_ToolBar = nullptr;
    vcl::Panel* Panel_TopToolBar = nullptr;
    vcl::ToolBar* ToolBar1 = nullptr;
    QFrame* Bevel_Panel = nullptr;
    vcl::Panel* Panel_Separator_1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool centralizada_ = false;  // placed once, at its first showing
};
