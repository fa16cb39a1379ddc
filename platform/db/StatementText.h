#pragma once

#include "rtl/StringList.h"

#include <QString>
#include <functional>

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
    QString Text() const { return lines_.Text(); }
    void SetText(const QString& text) { lines_.SetText(text); changed(); }
    void Assign(const rtl::StringList& lines) { lines_ = lines; changed(); }
    const rtl::StringList& list() const { return lines_; }
    const QStringList& lines() const { return lines_.lines(); }

private:
    void changed() { changed_(); }
    rtl::StringList lines_;
    std::function<void()> changed_;
};

}  // namespace db
