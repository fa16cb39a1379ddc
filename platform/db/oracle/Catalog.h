#pragma once

#include <QString>
#include <QStringList>

namespace db::oracle {

/// Type of a column as the translator needs it (on SQLite dates are day counts stored as REAL,
/// so only the declared type tells them from numbers).
enum class ColumnType { Unknown, Number, Text, Date, Blob };

enum class RoutineKind { None, Function, Procedure, TableFunction };

struct RoutineInfo {
    RoutineKind kind = RoutineKind::None;
    QStringList columns;  ///< result columns of a table function, upper case
};

/// What the translator asks of the database it translates for. Names given to it are already
/// in flat form (see sqliteName) and upper case.
class Catalog {
public:
    virtual ~Catalog() = default;
    virtual bool hasTable(const QString& table) const = 0;          ///< tables and views
    virtual ColumnType columnType(const QString& table, const QString& column) const = 0;
    virtual RoutineInfo routine(const QString& qualifiedName) const = 0;  ///< "ZEMAR.PKG_ZEMAR.GET_EMPRESA"
};

/// The SQLite name of an Oracle object qualified by schema or package: the parts joined by a
/// double underscore, upper case ("zemar_fis.empresa" -> "ZEMAR_FIS__EMPRESA",
/// "ZEMAR.PKG_ZEMAR.Get_Empresa" -> "ZEMAR__PKG_ZEMAR__GET_EMPRESA"). Tables of the seven ERP
/// schemas and routines are stored and registered under these names by the SQLite driver; the
/// PostgreSQL emitter splits them again at the first double underscore into schema and name.
QString sqliteName(const QString& qualifiedName);

}  // namespace db::oracle
