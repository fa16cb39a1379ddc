#pragma once

#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>

namespace silang {

/// The language dispatcher: a numbered list of languages (1..n) and the active one. Windows that
/// carry translated texts register to be told when the active language changes.
class LangDispatcher {
public:
    /// Languages named in order, numbered from 1; the active language is active.
    explicit LangDispatcher(QStringList languageNames, int active = 1);

    int LanguageCount() const { return int(names_.size()); }
    /// The name of language number (1..LanguageCount); empty for any other number.
    QString LanguageName(int number) const;

    int ActiveLanguage() const { return active_; }
    /// Makes number the active language and tells the registered windows, in the order they
    /// registered, when it differs from the active one. The number is not checked against the
    /// list: a window told of a number it does not know keeps its texts. A listener's error
    /// propagates to the caller, and the listeners after it are not told.
    void SetActiveLanguage(int number);

    /// Tells onChange(newNumber) of each change while window lives; a deleted window is dropped
    /// without unregistering. Registering a window again replaces its callback.
    void Register(QObject* window, std::function<void(int number)> onChange);
    /// Stops telling window; nothing happens when it is not registered.
    void Unregister(QObject* window);

private:
    struct Listener {
        QPointer<QObject> window;
        std::function<void(int)> onChange;
    };
    QStringList names_;
    int active_;
    std::vector<Listener> listeners_;
};

}  // namespace silang
