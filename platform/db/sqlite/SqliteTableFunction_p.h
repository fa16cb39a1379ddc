#pragma once

// Table functions as eponymous virtual tables: "SELECT ... FROM F(a, b)" hands a and b to the
// routine through hidden argument columns, the table-valued function form of SQLite.

#include "db/sqlite/RoutineRegistry.h"

#include <QByteArray>

namespace db::sqlite {

struct TableFunctionDef {
    QByteArray declaration;  // CREATE TABLE statement handed to sqlite3_declare_vtab
    int columnCount = 0;
    TableRoutine routine;
    RoutineContext* context = nullptr;
};

/// Creates (or replaces) the module named name on db. def must outlive the connection.
void registerTableFunction(sqlite3* db, const QByteArray& name, TableFunctionDef* def);

/// The most arguments a table function takes.
constexpr int kTableFunctionArgs = 8;

}  // namespace db::sqlite
