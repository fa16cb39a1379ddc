#include "erp/demo/TableWriter.h"

#include "rtl/Exception.h"

#include <sqlite3.h>

namespace erp::demo {

namespace {

QString sqliteTable(const QString& oracleName)
{
    return oracleName.toUpper().replace(QLatin1Char('.'), QLatin1String("__"));
}

}  // namespace

TableWriter::TableWriter(sqlite3* db, const QString& table, const QStringList& columns)
    : db_(db), table_(table), columnCount_(int(columns.size()))
{
    // Names come from the generator's own code, never from outside, so they may be spliced in;
    // quoting keeps them exact.
    QStringList quoted;
    QStringList marks;
    for (const QString& column : columns) {
        quoted << QLatin1Char('"') + column.toUpper() + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    const QString text = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                             .arg(sqliteTable(table), quoted.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    if (sqlite3_prepare_v2(db_, text.toUtf8().constData(), -1, &statement_, nullptr) != SQLITE_OK)
        fail();
}

TableWriter::~TableWriter()
{
    sqlite3_finalize(statement_);
}

void TableWriter::insert(std::initializer_list<DemoValue> values)
{
    if (int(values.size()) != columnCount_)
        throw rtl::Exception(QStringLiteral("demo row of %1: %2 values for %3 columns")
                                 .arg(table_).arg(values.size()).arg(columnCount_));
    int index = 1;
    for (const DemoValue& value : values) {
        int rc = SQLITE_OK;
        if (const auto* integer = std::get_if<qint64>(&value)) {
            rc = sqlite3_bind_int64(statement_, index, *integer);
        } else if (const auto* number = std::get_if<double>(&value)) {
            rc = sqlite3_bind_double(statement_, index, *number);
        } else if (const auto* text = std::get_if<QString>(&value)) {
            // Oracle keeps no empty texts: '' is NULL there, and the ERP's statements count on it.
            const QByteArray utf8 = text->toUtf8();
            rc = text->isEmpty() ? sqlite3_bind_null(statement_, index)
                                 : sqlite3_bind_text(statement_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        } else if (const auto* bytes = std::get_if<QByteArray>(&value)) {
            rc = sqlite3_bind_blob(statement_, index, bytes->constData(), int(bytes->size()), SQLITE_TRANSIENT);
        } else {
            rc = sqlite3_bind_null(statement_, index);
        }
        if (rc != SQLITE_OK)
            fail();
        ++index;
    }
    const int rc = sqlite3_step(statement_);
    sqlite3_reset(statement_);
    if (rc != SQLITE_DONE)
        fail();
}

void TableWriter::fail() const
{
    throw rtl::Exception(QStringLiteral("demo data for %1: %2").arg(table_, QString::fromUtf8(sqlite3_errmsg(db_))));
}

}  // namespace erp::demo
