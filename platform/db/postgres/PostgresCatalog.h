#pragma once

#include "db/oracle/Catalog.h"

#include <QHash>
#include <QString>

struct pg_conn;

namespace db::postgres {

/// What the translator asks of the server, read from the server's own catalog at the first
/// question after connecting or invalidate(). Names
/// come and go in the translator's form: ZEMAR_FIS.EMPRESA as "ZEMAR_FIS__EMPRESA", a table of
/// the search path by its name alone; the function zemar.pkg_zemar__get_empresa answers for
/// "ZEMAR.PKG_ZEMAR.GET_EMPRESA" and zemar.permissao_empresa for "ZEMAR.PERMISSAO_EMPRESA".
/// Functions returning void are procedures, set-returning ones table functions.
class PostgresCatalog final : public oracle::Catalog {
public:
    /// connection must outlive the catalog and be idle whenever the catalog is asked.
    explicit PostgresCatalog(pg_conn* connection) : conn_(connection) {}

    /// Reads the catalog again at the next question (after DDL, a reconnection, or a name not
    /// found, which may have been made since).
    void invalidate() { loaded_ = false; }
    /// How many times the catalog was read: a name not found in a catalog read for the same
    /// question is not there.
    int loads() const { return loads_; }

    bool hasTable(const QString& table) const override;
    oracle::ColumnType columnType(const QString& table, const QString& column) const override;
    oracle::RoutineInfo routine(const QString& qualifiedName) const override;

private:
    using Columns = QHash<QString, oracle::ColumnType>;
    void load() const;  // when not loaded; throws EDatabaseError

    pg_conn* conn_;
    mutable bool loaded_ = false;
    mutable int loads_ = 0;
    mutable QHash<QString, Columns> tables_;  // tables, views and table functions' results
    mutable QHash<QString, oracle::RoutineInfo> routines_;
};

}  // namespace db::postgres
