#include "vcl/MenuItem.h"

#include "vcl/Application.h"

namespace vcl {

MenuItem::MenuItem(const QString& caption, QObject* parent) : QAction(caption, parent)
{
    // The menu's form handles the shortcut itself (PopupMenu), so Qt must not also do it.
    setShortcutContext(Qt::WidgetShortcut);
    connect(this, &QAction::triggered, this, [this] { Application::DispatchFor(this, [this] { Click(); }); });
}

void MenuItem::Click()
{
    if (OnClick)
        OnClick(this);
}

}  // namespace vcl
