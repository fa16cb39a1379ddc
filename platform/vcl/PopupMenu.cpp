#include "vcl/PopupMenu.h"

#include "vcl/MenuItem.h"

#include <QApplication>
#include <QKeyEvent>

#include <vector>

namespace vcl {

namespace {

// Return and keypad Enter are one key to the library, as they were on the original platform.
int normalKey(int key)
{
    return key == Qt::Key_Enter ? Qt::Key_Return : key;
}

constexpr int kWholeForm = 1 << 20;

// Every live menu, so that one can tell whether another menu nearer the focused control takes
// a key they both offer.
std::vector<const PopupMenu*>& menus()
{
    static std::vector<const PopupMenu*> all;
    return all;
}

}  // namespace

PopupMenu::PopupMenu(QWidget* owner) : QMenu(owner), owner_(owner)
{
    // Key presses reach the focused control before any filter of the form; only a filter on the
    // application sees them first, as form-wide shortcuts must.
    qApp->installEventFilter(this);
    menus().push_back(this);
}

PopupMenu::~PopupMenu()
{
    qApp->removeEventFilter(this);
    std::erase(menus(), this);
}

void PopupMenu::Add(MenuItem* item)
{
    item->setParent(this);
    addAction(item);
    items_.append(item);
}

void PopupMenu::Popup(const QPoint& globalPos)
{
    popup(globalPos);
}

MenuItem* PopupMenu::FindShortCut(int key, Qt::KeyboardModifiers modifiers) const
{
    const Qt::KeyboardModifiers relevant =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    for (MenuItem* item : items_) {
        if (!item->isEnabled() || !item->isVisible() || item->shortcut().isEmpty())
            continue;
        const QKeyCombination wanted = item->shortcut()[0];
        if (item->shortcut().count() == 1 && normalKey(wanted.key()) == normalKey(key)
            && wanted.keyboardModifiers() == relevant)
            return item;
    }
    return nullptr;
}

bool PopupMenu::onOwnersForm(QObject* receiver) const
{
    auto* widget = qobject_cast<QWidget*>(receiver);
    return owner_ && widget && widget->window() == owner_->window() && owner_->window()->isVisible();
}

int PopupMenu::distance(QObject* receiver) const
{
    if (!onOwnersForm(receiver))
        return -1;
    if (!control_)
        return kWholeForm;
    int steps = 0;
    for (QObject* object = receiver; object; object = object->parent(), ++steps)
        if (object == control_)
            return steps;
    return -1;
}

bool PopupMenu::yields(QObject* receiver, int key, Qt::KeyboardModifiers modifiers) const
{
    const int mine = distance(receiver);
    for (const PopupMenu* other : menus()) {
        if (other == this)
            continue;
        const int theirs = other->distance(receiver);
        if (theirs >= 0 && theirs < mine && other->FindShortCut(key, modifiers))
            return true;
    }
    return false;
}

bool PopupMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    if (distance(watched) < 0)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    MenuItem* item = FindShortCut(key->key(), key->modifiers());
    if (!item || yields(watched, key->key(), key->modifiers()))
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Claims the key as a plain press, so no Qt shortcut takes it before the press below.
        key->accept();
        return true;
    }
    key->accept();
    item->trigger();
    return true;
}

}  // namespace vcl
