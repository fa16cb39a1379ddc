#pragma once

#include <QString>
#include <QStringList>

namespace rtl {

/// An ordered list of text lines, as the original runtime's string list. Statement texts and
/// multi-line values travel in it.
class StringList {
public:
    StringList() = default;
    StringList(std::initializer_list<QString> lines) : lines_(lines) {}

    void Add(const QString& line) { lines_.append(line); }
    /// Inserts before position index (0-based); index == Count() appends.
    void Insert(int index, const QString& line);
    /// Removes line index (0-based); throws EConvertError("List index out of bounds (i)") when
    /// there is no such line, as the runtime does.
    void Delete(int index);
    void Clear() { lines_.clear(); }
    int Count() const { return static_cast<int>(lines_.size()); }

    const QString& Strings(int index) const;
    void SetStrings(int index, const QString& line);
    const QString& operator[](int index) const { return Strings(index); }

    /// Every line followed by carriage return + line feed, the last one too; an empty list
    /// gives an empty text. Callers count those two characters, so they are not optional.
    QString Text() const;
    /// Replaces the lines by those of text, split at CR LF, CR or LF. A line break at the very
    /// end does not add an empty line.
    void SetText(const QString& text);

    const QStringList& lines() const { return lines_; }
    bool operator==(const StringList& other) const = default;

private:
    void checkIndex(int index, int limit) const;
    QStringList lines_;
};

}  // namespace rtl
