#include "erp/server/ServerDemo.h"

#include "db/oracle/OracleDate.h"
#include "erp/demo/DemoDatabase.h"
#include "erp/server/ServerLink.h"
#include "erp/server/ServerSchema.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"

#include <QFile>
#include <QTemporaryDir>

#include <charconv>
#include <cstdio>
#include <memory>
#include <sqlite3.h>

namespace erp {

namespace {

struct SqliteClose {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalize>;

Statement prepare(sqlite3* db, const QString& text)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, text.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        throw rtl::Exception(QStringLiteral("demo database: %1").arg(QString::fromUtf8(sqlite3_errmsg(db))));
    return Statement(statement);
}

struct Column {
    QByteArray name;
    bool date;  // declared DATE: a day count on the embedded side
};

std::vector<Column> columnsOf(sqlite3* db, const QString& table)
{
    std::vector<Column> columns;
    const Statement info = prepare(db, QStringLiteral("PRAGMA table_info(%1)").arg(table));
    while (sqlite3_step(info.get()) == SQLITE_ROW)
        columns.push_back({reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1)),
                           qstricmp(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 2)), "DATE") == 0});
    return columns;
}

// The day count as a timestamp, at whole seconds as Oracle's DATE keeps it.
QByteArray timestampText(double day)
{
    const double whole = db::oracle::wholeSeconds(day);
    int year, month, dayOfMonth, hour, minute, second, milliseconds;
    rtl::DecodeDate(whole, year, month, dayOfMonth);
    rtl::DecodeTime(whole, hour, minute, second, milliseconds);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, dayOfMonth, hour, minute, second);
    return text;
}

// The shortest decimal that reads back as the same binary number: 12.345, not 12.3449999...
QByteArray decimalText(double value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return QByteArray(text, int(end - text));
}

// COPY's text format: backslash, tab, line feed and carriage return are escaped.
void appendText(QByteArray& out, const char* text, int size)
{
    for (int i = 0; i < size; ++i) {
        switch (text[i]) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += text[i];
        }
    }
}

void appendValue(QByteArray& out, sqlite3_stmt* row, int index, const Column& column)
{
    switch (sqlite3_column_type(row, index)) {
    case SQLITE_NULL:
        out += "\\N";
        return;
    case SQLITE_INTEGER:
        out += column.date ? timestampText(double(sqlite3_column_int64(row, index)))
                           : QByteArray::number(sqlite3_column_int64(row, index));
        return;
    case SQLITE_FLOAT:
        out += column.date ? timestampText(sqlite3_column_double(row, index)) : decimalText(sqlite3_column_double(row, index));
        return;
    case SQLITE_BLOB: {
        // bytea's hex input; its backslash is escaped for COPY.
        const QByteArray bytes(static_cast<const char*>(sqlite3_column_blob(row, index)), sqlite3_column_bytes(row, index));
        out += "\\\\x" + bytes.toHex();
        return;
    }
    default:
        // Oracle keeps no empty text: the server gets NULL, as the library reads an empty text.
        if (sqlite3_column_bytes(row, index) == 0)
            out += "\\N";
        else
            appendText(out, reinterpret_cast<const char*>(sqlite3_column_text(row, index)), sqlite3_column_bytes(row, index));
    }
}

void copyTable(sqlite3* db, ServerLink& link, const QString& table)
{
    const std::vector<Column> columns = columnsOf(db, table);
    QStringList names;
    for (const Column& column : columns)
        names << QString::fromUtf8(column.name);
    const Statement rows = prepare(db, QStringLiteral("SELECT %1 FROM %2").arg(names.join(QStringLiteral(", ")), table));
    QByteArray data;
    while (sqlite3_step(rows.get()) == SQLITE_ROW) {
        for (int c = 0; c < int(columns.size()); ++c) {
            if (c > 0)
                data += '\t';
            appendValue(data, rows.get(), c, columns[size_t(c)]);
        }
        data += '\n';
    }
    if (!data.isEmpty())
        link.copy(serverTableName(table), names, data);
}

// The ERP's tables of the file, the per-connection ones left out: their rows belong to no
// session of the server.
QStringList tablesToCopy(sqlite3* db)
{
    const Statement tables = prepare(db, QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'ZEMAR%\\_\\_%' ESCAPE '\\' ORDER BY name"));
    QStringList names;
    while (sqlite3_step(tables.get()) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(tables.get(), 0)));
        if (!sessionTables().contains(serverTableName(name).toUpper()))
            names << name;
    }
    return names;
}

}  // namespace

void generateServerDemoDatabase(const QString& serverName, const DemoOptions& options)
{
    // First the server, so that one out of reach is told before the data are made.
    ServerLink link(serverName);
    QTemporaryDir folder;
    if (!folder.isValid())
        throw rtl::Exception(QStringLiteral("demo database: no temporary folder: %1").arg(folder.errorString()));
    const QString file = folder.filePath(QStringLiteral("demo.db"));
    DemoOptions embedded = options;
    embedded.replace = false;
    generateDemoDatabase(file, embedded);

    sqlite3* opened = nullptr;
    const int status = sqlite3_open_v2(QFile::encodeName(file).constData(), &opened, SQLITE_OPEN_READONLY, nullptr);
    const std::unique_ptr<sqlite3, SqliteClose> db(opened);
    if (status != SQLITE_OK)
        throw rtl::Exception(QStringLiteral("demo database: %1").arg(QString::fromUtf8(sqlite3_errstr(status))));

    // Ended without COMMIT (a failure), the connection's close rolls everything back.
    link.execute(QStringLiteral("BEGIN"));
    // As on a file: --force replaces a former demo, and a failure keeps it.
    if (options.replace)
        dropServerSchema(link);
    installServerSchema(link);
    for (const QString& table : tablesToCopy(db.get()))
        copyTable(db.get(), link, table);
    resumeKeyNumbering(link);
    link.execute(QStringLiteral("COMMIT"));
    // The planner knows nothing of tables loaded a moment ago until autovacuum comes by; the
    // clerks' statements would be planned blind in the meantime.
    link.execute(QStringLiteral("ANALYZE"));
}

}  // namespace erp
