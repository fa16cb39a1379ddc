#pragma once

#include "db/oracle/Catalog.h"
#include "db/sqlite/OracleFunctions.h"

#include <QHash>
#include <QString>

#include <ostream>

struct sqlite3;

/// Lets GoogleTest print texts readably in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace db::sqlite::test {

// The translator's front end, tested here through the SQLite emitter and driver.
using namespace db::oracle;

/// A catalog over a live SQLite connection: tables from sqlite_master, column types from the
/// declared types of PRAGMA table_info (DATE columns are dates), routines as the test adds them.
class TestCatalog : public Catalog {
public:
    explicit TestCatalog(sqlite3* db) : db_(db) {}

    /// Makes qualifiedName ("ZEMAR.PKG_ZEMAR.GET_EMPRESA") a routine of the given kind. A table
    /// function's columns are "NAME TYPE" pairs ("DATA_PRODUCAO DATE").
    void addRoutine(const QString& qualifiedName, RoutineKind kind, const QStringList& columns = {});

    bool hasTable(const QString& table) const override;
    ColumnType columnType(const QString& table, const QString& column) const override;
    RoutineInfo routine(const QString& qualifiedName) const override;

private:
    sqlite3* db_;
    QHash<QString, RoutineInfo> routines_;
    QHash<QString, ColumnType> functionColumns_;  ///< "SQLNAME.COLUMN"
};

/// A session whose sysdate is 15/03/2024 10:30 and whose user is "JOAO".
const SessionValues& fixedSession();

/// Opens an in-memory database with the fixture schema of schema.sql (ERP tables as the
/// library's statements see them), the ORA_ functions, ORA_SYSDATE (fixed at 15/03/2024
/// 10:30), ORA_USER ("JOAO"), and the ERP routines the statements call, as stubs that return
/// fixed values. The catalog knows those routines.
sqlite3* openFixture(TestCatalog** catalog);

/// Runs SQL text with several statements on db; fails the current test on an error.
void execScript(sqlite3* db, const QString& sql);

}  // namespace db::sqlite::test
