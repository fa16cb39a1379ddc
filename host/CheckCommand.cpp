#include "host/CheckCommand.h"

#include "db/Database.h"
#include "db/Query.h"
#include "host/Console.h"
#include "host/HostStatements.h"
#include "host/LentSession.h"
#include "rtl/FormatDateTime.h"

#include <QFileInfo>

namespace host {

namespace {

// One row of a statement of the host's own on the database component named database.
struct Linha {
    Linha(const QString& database, const QString& name) : query(database)
    {
        query.SQL().SetText(statement(name));
        query.Open();
    }
    QString operator[](const QString& column) { return query.FieldByName(column).AsString(); }
    db::Query query;
};

// The first statement runs on "Data_Base", the plug-in's own database component, found through
// the engine both binaries share: what it shows is what the plug-in sees after adopting, and it
// fails if the adoption did not happen. The session rows are counted on the host's own
// component: they are the host's rows, not the plug-in's.
QString report(db::DatabaseHandle* handle)
{
    Linha plugin(QStringLiteral("Data_Base"), QStringLiteral("check/VistaDoPlugin"));
    QString text = QStringLiteral("company: %1 %2\n").arg(plugin[QStringLiteral("EMPRESA")], plugin[QStringLiteral("NOME_EMPRESA")]);
    text += QStringLiteral("user: %1\n").arg(plugin[QStringLiteral("USUARIO")]);
    text += QStringLiteral("server time: %1\n")
                .arg(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"),
                                         plugin.query.FieldByName(QStringLiteral("AGORA")).AsDateTime()));

    db::Database database;
    database.SetDatabaseName(QStringLiteral("ZEMAR_HOST_CHECK"));
    database.SetHandle(handle);
    Linha rows(database.DatabaseName(), QStringLiteral("check/LinhasDeSessao"));
    text += QStringLiteral("session rows left: %1\n").arg(rows[QStringLiteral("N")]);
    return text;
}

int run(const Arguments& arguments)
{
    SessionRequest request = SessionRequestOf(arguments);
    if (arguments.Has(QStringLiteral("language")))
        request.language = arguments.Number(QStringLiteral("language"), 1);
    LentSession lent(request);
    const QString text = report(lent.Session().Handle());
    lent.Unload();
    writeOut(QStringLiteral("plug-in: %1\n").arg(QFileInfo(request.pluginPath).absoluteFilePath()) + text);
    return 0;
}

}  // namespace

const Command& checkCommand()
{
    static const Command command{
        QStringLiteral("check"),
        QStringLiteral("check --db FILE [--user NAME] [--company N] [--language N] [--plugin PATH]"),
        [] {
            std::vector<Option> options = SessionOptions();
            options.push_back({QStringLiteral("language"), QStringLiteral("N"), Option::Takes::Number, 1, 3});
            return options;
        }(),
        0, 0, Display::Offscreen, run};
    return command;
}

}  // namespace host
