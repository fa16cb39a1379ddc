#pragma once

#include <QFrame>

namespace vcl {

/// A container that groups controls, with an optional caption drawn in its centre and a raised
/// bevel by default (SetBevel(false) for the flat white strips of the tool-bar frame).
class Panel : public QFrame {
public:
    explicit Panel(QWidget* parent = nullptr);

    /// Text drawn centred over the panel's background; empty by default.
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    /// True (raised one-pixel bevel) by default.
    bool Bevel() const { return frameShape() != QFrame::NoFrame; }
    void SetBevel(bool bevel);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
};

}  // namespace vcl
