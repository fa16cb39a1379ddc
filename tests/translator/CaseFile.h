#pragma once

// The translation cases of cases/*.cases: an Oracle statement, a line "----", then the
// expected SQLite text (one line per statement of a block) or the exact error. Optional lines
// "# dates: A, B" and "# params: A, B" give Translation::dateColumns and ::parameters.
// A line "@path" of a statement stands for the text of that statement file of the repository.

#include <QString>
#include <QStringList>
#include <ostream>
#include <string>
#include <vector>

namespace db::sqlite::test {

struct Case {
    std::string name;
    QString file;
    QString oracle;
    QStringList expected;
    QStringList dates;
    QStringList params;
    bool checkDates = false;
    bool checkParams = false;
    QString loadError;  ///< a case file that could not be read: the case fails with this
};

inline void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

/// Every case of every file of cases/, in file order.
std::vector<Case> loadCases();

}  // namespace db::sqlite::test
