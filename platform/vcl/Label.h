#pragma once

#include <QLabel>

class QPixmap;

namespace vcl {

/// A static text or picture on a form. Transparent: the form (or a picture under it) shows
/// through where it draws nothing, and it never takes the focus.
class Label : public QLabel {
    Q_OBJECT

public:
    /// An empty, transparent label.
    explicit Label(QWidget* parent = nullptr);

    /// The text shown; an '&' marks the mnemonic letter as in buttons.
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }

    /// Shows picture instead of a text, at its own size when Stretch is false, scaled to the
    /// label otherwise.
    void SetPicture(const QPixmap& picture);
    /// Whether a picture is scaled to fill the label. False by default.
    bool Stretch() const { return hasScaledContents(); }
    void SetStretch(bool stretch) { setScaledContents(stretch); }
};

}  // namespace vcl
