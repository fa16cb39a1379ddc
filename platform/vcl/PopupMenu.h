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
/// form even from a text control that would take Enter for itself). A menu given a control acts
/// only for that control and the controls inside it, and there it goes before the form's menus.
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

    /// The control whose menu this is (its shortcuts act only for key presses meant for it or a
    /// control inside it); null, the default, for the whole form. Where menus of one form offer
    /// the same key, the one whose control lies nearest the focused control takes it.
    QWidget* Control() const { return control_; }
    void SetControl(QWidget* control) { control_ = control; }

    /// Opens the menu at a global screen position and returns at once.
    void Popup(const QPoint& globalPos);

    /// The item whose shortcut is key with modifiers and that can be chosen now; null when
    /// none. Keypad Enter counts as Return.
    MenuItem* FindShortCut(int key, Qt::KeyboardModifiers modifiers) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool onOwnersForm(QObject* receiver) const;
    // How many parents up from receiver this menu's control lies; -1 when the menu does not act
    // for receiver, a large number for a menu of the whole form.
    int distance(QObject* receiver) const;
    bool yields(QObject* receiver, int key, Qt::KeyboardModifiers modifiers) const;

    QPointer<QWidget> owner_;
    QPointer<QWidget> control_;
    QList<MenuItem*> items_;
};

}  // namespace vcl
