#pragma once

#include "db/oracle/Catalog.h"
#include "db/sqlite/RoutineContext.h"
#include "rtl/Variant.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

struct sqlite3;

namespace db::sqlite {

// The translator's words for what a routine is, which the registry answers in.
using oracle::RoutineInfo;
using oracle::RoutineKind;

/// A scalar function or a procedure: arguments in, one value out (a procedure's is ignored).
/// Throwing db::EDatabaseError (or any rtl::Exception) fails the statement with its text, so an
/// "ORA-20xxx: ..." raised on purpose reaches the caller unchanged.
using Routine = std::function<rtl::Variant(RoutineContext&, const std::vector<rtl::Variant>&)>;
/// Rows of a table function; each row holds one value per declared column (missing ones are null).
using TableRows = std::vector<std::vector<rtl::Variant>>;
using TableRoutine = std::function<TableRows(RoutineContext&, const std::vector<rtl::Variant>&)>;

/// The routines that the database's owner (the ERP stand-in) provides on one connection, stored
/// under their SQLite names (sqliteName("ZEMAR.PKG_ZEMAR.GET_EMPRESA")). Registering a name
/// again replaces the routine. Owned by the connection; registered routines live as long as it.
class RoutineRegistry {
public:
    RoutineRegistry(sqlite3* db, RoutineContext& context);
    ~RoutineRegistry();
    RoutineRegistry(const RoutineRegistry&) = delete;
    RoutineRegistry& operator=(const RoutineRegistry&) = delete;

    /// A function usable in expressions ("select ZEMAR.PKG_ZEMAR.Get_Empresa EMPRESA from dual").
    void addFunction(const QString& qualifiedName, Routine routine);
    /// A procedure, called from anonymous blocks ("BEGIN ZEMAR.PKG_ZEMAR.SET_EMPRESA(:e); END;").
    void addProcedure(const QString& qualifiedName, Routine routine);
    /// A table function used as TABLE(f(args)). columns are the result column names, each
    /// optionally followed by a blank and a declared type ("DATA DATE" reads back as a date
    /// field). At most eight arguments.
    void addTableFunction(const QString& qualifiedName, const QStringList& columns, TableRoutine routine);

    /// What is registered under a qualified or SQLite name; kind None when nothing is.
    RoutineInfo find(const QString& name) const;

    struct Entry;

private:
    Entry& add(const QString& qualifiedName, RoutineKind kind);

    sqlite3* db_;
    RoutineContext& context_;
    std::map<QString, std::unique_ptr<Entry>> entries_;
};

}  // namespace db::sqlite
