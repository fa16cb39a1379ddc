#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

namespace db::oracle {

/// An Oracle statement turned into what a driver runs.
struct Translation {
    enum class Kind {
        Select,   ///< one statement that returns rows
        Execute,  ///< DML, or an anonymous block: statements run in order, rows affected summed
        SetRole,  ///< SET ROLE name IDENTIFIED BY password: checked by the driver, not run
    };
    Kind kind = Kind::Select;
    /// The driver's texts. SQLite's show bind parameters as :NAME, upper case, and binds them by name;
    /// a parameter may appear in several statements of a block.
    std::vector<QString> statements;
    /// Distinct parameter names in order of first appearance, upper case (":1" gives "1").
    QStringList parameters;
    /// For an emitter that numbers its parameters ($1, $2, ...): per statement, the names of its
    /// numbers in order. Empty for SQLite, which binds by name.
    std::vector<QStringList> statementParameters;
    /// Result names of a Select that the statement spells out (aliases and expressions); the
    /// rest come from "*" and are the tables' own column names.
    QStringList namedColumns;
    /// Result columns of a Select that the translator infers to be dates (expressions of
    /// dates, such as TRUNC(date) or NVL(date, ...)), by result name. Plain DATE columns are
    /// also found by the driver from the declared type.
    QSet<QString> dateColumns;
    QString role;          ///< SetRole only
    QString rolePassword;  ///< SetRole only; never written to a trace or log
};

}  // namespace db::oracle
