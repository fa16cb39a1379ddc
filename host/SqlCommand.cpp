#include "host/SqlCommand.h"

#include "db/Database.h"
#include "db/DatabaseHandle.h"
#include "db/Engine.h"
#include "db/Query.h"
#include "erp/ErpRoutineProvider.h"
#include "erp/demo/DemoDatabase.h"
#include "host/Console.h"
#include "host/SessionOptions.h"
#include "rtl/Exception.h"

#include <QCommandLineParser>

namespace host {

namespace {

// One row is one line, whatever the values hold (invoice body texts carry line breaks).
QString escaped(const QString& value)
{
    QString text;
    text.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\': text += QLatin1String("\\\\"); break;
        case '\t': text += QLatin1String("\\t"); break;
        case '\n': text += QLatin1String("\\n"); break;
        case '\r': text += QLatin1String("\\r"); break;
        default: text += c;
        }
    }
    return text;
}

QString fieldText(const db::Field& field)
{
    if (field.IsNull())
        return {};
    // Raw picture bytes would garble the terminal and the tab layout.
    if (field.DataType() == db::FieldType::Blob)
        return QStringLiteral("<BLOB %1 bytes>").arg(field.AsBytes().size());
    return escaped(field.AsString());
}

void printRows(db::Query& query)
{
    QStringList header;
    for (int i = 0; i < query.FieldCount(); ++i)
        header << escaped(query.Fields(i).FieldName());
    QString text = header.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (; !query.Eof(); query.Next()) {
        QStringList row;
        for (int i = 0; i < query.FieldCount(); ++i)
            row << fieldText(query.Fields(i));
        text += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
        if (text.size() > 1 << 16) {
            writeOut(text);
            text.clear();
        }
    }
    writeOut(text);
}

QString rowsAffectedText(int rows)
{
    return rows == 1 ? QStringLiteral("1 row affected\n") : QStringLiteral("%1 rows affected\n").arg(rows);
}

// Runs the statement on an open handle; database errors propagate. The query goes before the
// component, and the component only lets the handle go, so the caller still closes it.
void runStatement(db::DatabaseHandle& handle, const QString& statement)
{
    db::Database database;
    database.SetDatabaseName(QStringLiteral("ZEMAR_HOST_SQL"));
    database.SetHandle(&handle);
    db::Query query(database.DatabaseName());
    query.SQL().SetText(statement);
    if (handle.connection().returnsRows(statement)) {
        query.Open();
        printRows(query);
    } else {
        query.ExecSQL();
        writeOut(rowsAffectedText(query.RowsAffected()));
    }
}

}  // namespace

QString sqlUsage()
{
    return QStringLiteral("sql --db FILE [--user NAME] \"STATEMENT\"");
}

int runSqlCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption dbOption(QStringLiteral("db"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption userOption(QStringLiteral("user"), QString(), QStringLiteral("NAME"),
                                        erp::demoUserName());
    parser.addOption(dbOption);
    parser.addOption(userOption);
    parser.addPositionalArgument(QStringLiteral("STATEMENT"), QString());
    const bool parsed = parser.parse(QStringList{QStringLiteral("zemar-host")} + arguments);
    if (!parsed || !parser.isSet(dbOption) || parser.positionalArguments().size() != 1) {
        writeErr((parsed ? QString() : parser.errorText() + QLatin1Char('\n'))
                 + QStringLiteral("usage: zemar-host ") + sqlUsage() + QLatin1Char('\n'));
        return 2;
    }

    const QString file = parser.value(dbOption);
    if (!DatabaseFileFound(file))
        return 1;

    erp::provideRoutines();
    db::Engine& engine = db::Engine::instance();
    db::DatabaseHandle* handle = nullptr;
    try {
        handle = engine.OpenDatabase(QStringLiteral("ORACLE"),
                                     {QStringLiteral("SERVER NAME=") + file,
                                      QStringLiteral("USER NAME=") + parser.value(userOption)});
        runStatement(*handle, parser.positionalArguments().constFirst());
    } catch (const rtl::Exception& e) {
        writeErr(e.message() + QLatin1Char('\n'));
        if (handle)
            engine.CloseDatabase(handle);
        return 1;
    }
    engine.CloseDatabase(handle);
    return 0;
}

}  // namespace host
