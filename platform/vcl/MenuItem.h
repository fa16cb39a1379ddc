#pragma once

#include "vcl/NotifyEvent.h"

#include <QAction>

namespace vcl {

/// An entry of a pop-up menu: caption, shortcut (QAction's) and the handler bound to OnClick,
/// read at click time. Choosing it in the menu or pressing its shortcut on the menu's form runs
/// the handler through Application::DispatchFor, with the item as sender.
class MenuItem : public QAction {
    Q_OBJECT

public:
    /// An item with caption ('&' marks the mnemonic letter), enabled, visible, no shortcut.
    explicit MenuItem(const QString& caption = {}, QObject* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    /// The key that chooses the item anywhere on its menu's form; empty for none.
    QKeySequence ShortCut() const { return shortcut(); }
    void SetShortCut(const QKeySequence& key) { setShortcut(key); }

    TNotifyEvent OnClick;

    /// What choosing the item does: runs OnClick (if any) with this item as sender. Called by
    /// code, an error propagates to the caller.
    void Click();
};

}  // namespace vcl
