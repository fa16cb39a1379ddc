#pragma once

#include "db/oracle/Catalog.h"

#include <QHash>
#include <QString>

struct pg_conn;

namespace db::postgres {

/// What the translator asks of the server, read from the server's own catalog once and again
/// whenever a name is not found (the ERP's schema may be installed after connecting). Names
/// come and go in the translator's form: ZEMAR_FIS.EMPRESA as "ZEMAR_FIS__EMPRESA", a table of
/// the search path by its name alone; the function zemar.pkg_zemar__get_empresa answers for
/// "ZEMAR.PKG_ZEMAR.GET_EMPRESA" and zemar.permissao_empresa for "ZEMAR.PERMISSAO_EMPRESA".
/// Functions returning void are procedures, set-returning ones table functions.
class PostgresCatalog final : public oracle::Catalog {
public:
    /// connection must outlive the catalog and be idle whenever the catalog is asked.
    explicit PostgresCatalog(pg_conn* connection) : conn_(connection) {}

    /// Reads the catalog again at the next question (after DDL or a reconnection).
    void invalidate() { loaded_ = false; }
    /// Lets the next name not found read the catalog again, once; the connection calls it
    /// before each translation.
    void allowRefresh() { refreshAllowed_ = true; }

    bool hasTable(const QString& table) const override;
    oracle::ColumnType columnType(const QString& table, const QString& column) const override;
    oracle::RoutineInfo routine(const QString& qualifiedName) const override;

private:
    using Columns = QHash<QString, oracle::ColumnType>;
    // Loads when not loaded yet, or (missing) when a name was not found and a refresh is allowed.
    // Throws EDatabaseError.
    void load(bool missing) const;

    pg_conn* conn_;
    mutable bool loaded_ = false;
    mutable bool refreshAllowed_ = false;
    mutable QHash<QString, Columns> tables_;  // tables, views and table functions' results
    mutable QHash<QString, oracle::RoutineInfo> routines_;
};

}  // namespace db::postgres
