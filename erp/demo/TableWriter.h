#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace erp::demo {

/// A value of a demo row: null, integer, number (dates are day counts), text or bytes.
using DemoValue = std::variant<std::monostate, qint64, double, QString, QByteArray>;

/// Inserts rows into one table of the ERP schema through a prepared statement on the raw
/// SQLite handle, the values bound, never pasted. Table and columns are Oracle names
/// ("ZEMAR_VEN.PEDIDO"); the SQLite table is S__T. Fast only inside a transaction.
class TableWriter {
public:
    /// Throws rtl::Exception naming the table when it or one of the columns does not exist.
    TableWriter(sqlite3* db, const QString& table, const QStringList& columns);
    ~TableWriter();
    TableWriter(const TableWriter&) = delete;
    TableWriter& operator=(const TableWriter&) = delete;

    /// One row, values in the order of the columns. Throws rtl::Exception with SQLite's text.
    void insert(std::initializer_list<DemoValue> values);

private:
    [[noreturn]] void fail() const;

    sqlite3* db_;
    QString table_;
    int columnCount_;
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace erp::demo
