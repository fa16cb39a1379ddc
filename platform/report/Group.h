#pragma once

#include "report/Band.h"

namespace report {

/// A group of consecutive rows with the same value of BreakField, with a header band before
/// them and a footer band after them (both exist; empty ones take no room).
class Group {
public:
    Group(QString name, QString breakField);
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    QString Name;
    QString BreakField;
    /// Every group after the first one starts on a new page.
    bool NewPage = false;
    /// The group moves to a new page when it does not fit on the rest of the current one (but
    /// would on an empty one).
    bool KeepTogether = false;

    Band& Header() { return header_; }
    Band& Footer() { return footer_; }

private:
    Band header_;
    Band footer_;
};

}  // namespace report
