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

#include <QFile>
#include <QFileInfo>

#include <cstdio>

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

// Far beyond any statement, small enough to hold: a device or a wrong file is not read whole.
constexpr qint64 kMaxStatementBytes = 16 << 20;

// The text of --file: the named file, or standard input for "-". Throws rtl::Exception when it
// cannot be read, is larger than a statement can be or holds nothing but blanks.
QString statementFile(const QString& path)
{
    QFile file;
    const bool input = path == QLatin1String("-");
    const QString name = input ? QStringLiteral("standard input") : path;
    if (!input && QFileInfo::exists(path) && !QFileInfo(path).isFile())
        throw rtl::Exception(QStringLiteral("cannot read %1: not a regular file").arg(name));
    const bool opened = input ? file.open(stdin, QIODevice::ReadOnly) : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!opened)
        throw rtl::Exception(QStringLiteral("cannot read %1: %2").arg(name, file.errorString()));
    const QByteArray bytes = file.read(kMaxStatementBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw rtl::Exception(QStringLiteral("cannot read %1: %2").arg(name, file.errorString()));
    if (bytes.size() > kMaxStatementBytes)
        throw rtl::Exception(QStringLiteral("%1 holds more than %2 MB: not a statement").arg(name).arg(kMaxStatementBytes >> 20));
    const QString text = QString::fromUtf8(bytes);
    if (text.trimmed().isEmpty())
        throw rtl::Exception(QStringLiteral("no statement in %1").arg(name));
    return text;
}

int run(const Arguments& arguments)
{
    // The statement comes either as the one argument or from --file, never both.
    if (arguments.Positional().size() + (arguments.Has(QStringLiteral("file")) ? 1 : 0) != 1)
        throw UsageError{QStringLiteral("give the statement either as the argument or with --file, once")};
    if (!arguments.Has(QStringLiteral("db")))
        throw UsageError{QStringLiteral("--db is required")};
    const QString file = arguments.Value(QStringLiteral("db"));
    CheckSqlTrace();
    CheckDatabaseFile(file, false);
    const QString statement = arguments.Has(QStringLiteral("file")) ? statementFile(arguments.Value(QStringLiteral("file")))
                                                                    : arguments.Positional().constFirst();
    erp::provideRoutines();
    db::Engine& engine = db::Engine::instance();
    db::DatabaseHandle* handle = engine.OpenDatabase(
        QStringLiteral("ORACLE"),
        {QStringLiteral("SERVER NAME=") + file, QStringLiteral("USER NAME=") + arguments.Value(QStringLiteral("user"), erp::demoUserName())});
    try {
        runStatement(*handle, statement);
    } catch (...) {
        engine.CloseDatabase(handle);
        throw;
    }
    engine.CloseDatabase(handle);
    return 0;
}

}  // namespace

const Command& sqlCommand()
{
    static const Command command{
        QStringLiteral("sql"),
        QStringLiteral("sql --db FILE [--user NAME] (\"STATEMENT\" | --file PATH)   PATH - reads standard input"),
        {{QStringLiteral("db"), QStringLiteral("FILE")},
         {QStringLiteral("user"), QStringLiteral("NAME")},
         {QStringLiteral("file"), QStringLiteral("PATH")}},
        0, 1, Display::None, run};
    return command;
}

}  // namespace host
