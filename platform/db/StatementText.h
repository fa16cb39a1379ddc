#pragma once

#include "rtl/StringList.h"

#include <QString>
#include <functional>
#include <optional>

namespace db {

/// The statement text of a query: a string list that tells its query of every change, so that
/// the query closes and reads its parameters again, as the original's SQL property did.
class StatementText {
public:
    explicit StatementText(std::function<void()> changed) : changed_(std::move(changed)) {}

    void Add(const QString& line) { lines_.Add(line); changed(); }
    void Insert(int index, const QString& line) { lines_.Insert(index, line); changed(); }
    /// Throws EConvertError "List index out of bounds (i)" for a missing line.
    void Delete(int index) { lines_.Delete(index); changed(); }
    void Clear() { lines_.Clear(); changed(); }
    int Count() const { return lines_.Count(); }
    const QString& Strings(int index) const { return lines_.Strings(index); }
    void SetStrings(int index, const QString& line) { lines_.SetStrings(index, line); changed(); }
    const QString& operator[](int index) const { return lines_[index]; }
    /// Every line followed by CR LF (see rtl::StringList::Text); this is the text that runs.
    /// Joined once per change: every open of the query runs it, and the driver's caches find
    /// a text they keep without comparing it character by character.
    const QString& Text() const
    {
        if (!text_)
            text_ = lines_.Text();
        return *text_;
    }
    void SetText(const QString& text) { lines_.SetText(text); changed(); }
    void Assign(const rtl::StringList& lines) { lines_ = lines; changed(); }
    const rtl::StringList& list() const { return lines_; }
    const QStringList& lines() const { return lines_.lines(); }

private:
    void changed()
    {
        text_.reset();
        changed_();
    }
    rtl::StringList lines_;
    mutable std::optional<QString> text_;
    std::function<void()> changed_;
};

}  // namespace db
