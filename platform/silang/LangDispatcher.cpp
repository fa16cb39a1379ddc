/*
 * Holds the active language number and calls back the registered windows when it changes. Windows
 * are held by QPointer, so the dispatcher does not own them and notices when one is deleted.
 */
#include "silang/LangDispatcher.h"

#include <algorithm>

namespace silang {

LangDispatcher::LangDispatcher(QStringList languageNames, int active)
    : names_(std::move(languageNames)), active_(active)
{
}

QString LangDispatcher::LanguageName(int number) const
{
    return number >= 1 && number <= names_.size() ? names_.at(number - 1) : QString();
}

void LangDispatcher::SetActiveLanguage(int number)
{
    if (number == active_)
        return;
    // Set before the callbacks run, so a listener asking ActiveLanguage() already gets the new
    // number.
    active_ = number;
    std::erase_if(listeners_, [](const Listener& l) { return l.window.isNull(); });
    // A listener may register or unregister others while being told; work on a copy.
    const std::vector<Listener> listeners = listeners_;
    // The window is tested again for each entry because an earlier callback may have deleted it.
    // One registered meanwhile is first told at the next change.
    for (const Listener& listener : listeners)
        if (listener.window)
            listener.onChange(number);
}

void LangDispatcher::Register(QObject* window, std::function<void(int number)> onChange)
{
    // Removing the old entry first keeps one per window, and moves a re-registered window to the
    // end of the order.
    Unregister(window);
    listeners_.push_back({window, std::move(onChange)});
}

void LangDispatcher::Unregister(QObject* window)
{
    std::erase_if(listeners_, [&](const Listener& l) { return l.window == window || l.window.isNull(); });
}

}  // namespace silang
