#pragma once

#include <QList>
#include <QMenu>
#include <QPointer>

namespace vcl {

class MenuItem;

/// A context menu of a form. Besides opening on demand (a control's context-menu request), its
/// items' shortcuts act on the whole form of its owner: a key press meant for any control of
/// that form, or for the form itself, that matches an enabled, visible item's shortcut chooses
/// that item and goes no further, before the control sees it (Enter on a "close" item closes the
/// form even from a text control that would take Enter for itself).
class PopupMenu : public QMenu {
    Q_OBJECT

public:
    /// An empty menu whose shortcuts act on owner's window; owner must not be null.
    explicit PopupMenu(QWidget* owner);
    ~PopupMenu() override;

    /// Appends item (the menu becomes its parent).
    void Add(MenuItem* item);
    int Count() const { return int(items_.size()); }
    MenuItem* Items(int index) const { return items_.at(index); }

    /// Opens the menu at a global screen position and returns at once.
    void Popup(const QPoint& globalPos);

    /// The item whose shortcut is key with modifiers and that can be chosen now; null when
    /// none. Keypad Enter counts as Return.
    MenuItem* FindShortCut(int key, Qt::KeyboardModifiers modifiers) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool onOwnersForm(QObject* receiver) const;

    QPointer<QWidget> owner_;
    QList<MenuItem*> items_;
};

}  // namespace vcl
