#pragma once

#include <QPlainTextEdit>

namespace vcl {

class PopupMenu;

/// A multi-line plain-text control. Its text is a list of lines: Text() gives each one followed
/// by CR LF, as the library's code expects when it joins a memo's text with other lines.
class Memo : public QPlainTextEdit {
    Q_OBJECT

public:
    /// An empty, editable memo with a border.
    explicit Memo(QWidget* parent = nullptr);

    /// Every line followed by CR LF; empty when the memo holds no text.
    QString Text() const;
    /// Replaces the whole text. Lines may end with CR LF, LF or CR; a break at the very end
    /// closes the last line rather than starting an empty one.
    void SetText(const QString& text);
    /// The number of lines (0 when empty).
    int LineCount() const;

    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }
    /// Whether the memo draws its border. True by default.
    bool Border() const { return frameShape() != QFrame::NoFrame; }
    void SetBorder(bool border);

    /// The menu its context-menu request opens instead of Qt's own; null for Qt's own.
    PopupMenu* Popup() const { return popupMenu_; }
    void SetPopupMenu(PopupMenu* menu) { popupMenu_ = menu; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    PopupMenu* popupMenu_ = nullptr;
};

}  // namespace vcl
