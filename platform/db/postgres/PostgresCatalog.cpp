#include "db/postgres/PostgresCatalog.h"

#include "db/DatabaseError.h"
#include "db/postgres/PostgresErrors.h"

#include <libpq-fe.h>

namespace db::postgres {

using oracle::ColumnType;
using oracle::RoutineInfo;
using oracle::RoutineKind;

namespace {

// Schemas whose objects are named without their schema: the search path the connection sets,
// and the default schema of the tests' own tables.
bool onSearchPath(const QString& schema)
{
    return schema == u"public" || schema == u"oracle";
}

// The translator's name of a server object: "ZEMAR_FIS__EMPRESA", or "T" on the search path.
QString translatorName(const QString& schema, const QString& name)
{
    return onSearchPath(schema) ? name.toUpper() : (schema + QStringLiteral("__") + name).toUpper();
}

// The server's type category (pg_type.typcategory) as the translator sees it.
ColumnType typeOfCategory(char category, const QString& typeName)
{
    switch (category) {
    case 'D': return ColumnType::Date;
    case 'N': return ColumnType::Number;
    case 'S': return ColumnType::Text;
    default: return typeName == u"bytea" ? ColumnType::Blob : ColumnType::Text;
    }
}

PGresult* exec(pg_conn* conn, const char* sql)
{
    PGresult* r = PQexec(conn, sql);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        const QString message = PQresultErrorField(r, PG_DIAG_SQLSTATE) ? oraMessage(r) : connectionMessage(conn);
        PQclear(r);
        throw EDatabaseError(message);
    }
    return r;
}

QString value(const PGresult* r, int row, int column)
{
    return QString::fromUtf8(PQgetvalue(r, row, column));
}

// Columns of tables, views and the results of set-returning functions of every schema but the
// server's own.
const char* const kColumnsSql =
    "SELECT n.nspname, c.relname, a.attname, t.typcategory, t.typname"
    "  FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
    "  JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped"
    "  JOIN pg_type t ON t.oid = a.atttypid"
    " WHERE c.relkind IN ('r', 'v', 'm', 'p', 'f')"
    "   AND n.nspname NOT IN ('pg_catalog', 'information_schema') AND n.nspname NOT LIKE 'pg\\_%'";

const char* const kRoutinesSql =
    "SELECT n.nspname, p.proname, p.prorettype = 'void'::regtype, p.proretset,"
    "       COALESCE(array_to_string(ARRAY("
    "         SELECT a.name || ' ' || t.typcategory::text FROM unnest(p.proargnames, p.proargmodes, p.proallargtypes)"
    "             WITH ORDINALITY AS a(name, mode, type, ordinality) JOIN pg_type t ON t.oid = a.type"
    "          WHERE a.mode = 't' ORDER BY a.ordinality), ','), '')"
    "  FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace"
    " WHERE p.prokind = 'f' AND n.nspname NOT IN ('pg_catalog', 'information_schema') AND n.nspname NOT LIKE 'pg\\_%'";

}  // namespace

void PostgresCatalog::load() const
{
    if (loaded_)
        return;
    tables_.clear();
    routines_.clear();
    loaded_ = true;
    ++loads_;

    PGresult* columns = exec(conn_, kColumnsSql);
    for (int row = 0; row < PQntuples(columns); ++row)
        tables_[translatorName(value(columns, row, 0), value(columns, row, 1))].insert(
            value(columns, row, 2).toUpper(), typeOfCategory(PQgetvalue(columns, row, 3)[0], value(columns, row, 4)));
    PQclear(columns);

    PGresult* routines = exec(conn_, kRoutinesSql);
    for (int row = 0; row < PQntuples(routines); ++row) {
        const QString schema = value(routines, row, 0).toUpper();
        const QString name = value(routines, row, 1).toUpper();
        RoutineInfo info;
        info.kind = PQgetvalue(routines, row, 3)[0] == 't'   ? RoutineKind::TableFunction
                    : PQgetvalue(routines, row, 2)[0] == 't' ? RoutineKind::Procedure
                                                             : RoutineKind::Function;
        const QString sqlName = translatorName(value(routines, row, 0), value(routines, row, 1));
        for (const QString& column : value(routines, row, 4).split(u',', Qt::SkipEmptyParts)) {
            const QString columnName = column.section(u' ', 0, 0).toUpper();
            info.columns << columnName;
            tables_[sqlName].insert(columnName, typeOfCategory(column.section(u' ', 1, 1).at(0).toLatin1(), {}));
        }
        // A package routine is schema.package__routine on the server.
        const qsizetype split = name.indexOf(QLatin1String("__"));
        if (split > 0)
            routines_.insert(schema + u'.' + name.left(split) + u'.' + name.mid(split + 2), info);
        routines_.insert(onSearchPath(value(routines, row, 0)) ? name : schema + u'.' + name, info);
    }
    PQclear(routines);
}

bool PostgresCatalog::hasTable(const QString& table) const
{
    load();
    return tables_.contains(table);
}

ColumnType PostgresCatalog::columnType(const QString& table, const QString& column) const
{
    load();
    return tables_.value(table).value(column, ColumnType::Unknown);
}

RoutineInfo PostgresCatalog::routine(const QString& qualifiedName) const
{
    load();
    return routines_.value(qualifiedName.toUpper());
}

}  // namespace db::postgres
