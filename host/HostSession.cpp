#include "host/HostSession.h"

#include "db/Database.h"
#include "db/DatabaseHandle.h"
#include "db/Engine.h"
#include "db/Query.h"
#include "erp/ErpRoutineProvider.h"
#include "host/HostSettings.h"
#include "host/PluginLoader.h"

#include <utility>
#include <vector>

namespace host {

HostSession::HostSession(const QString& file, const QString& userName, int company)
    : file_(file), userName_(userName)
{
    // Registered before opening so that a connection the plug-in opens by itself gets the
    // ERP's routines as well.
    erp::provideRoutines();
    handle_ = db::Engine::instance().OpenDatabase(
        QStringLiteral("ORACLE"),
        {QStringLiteral("SERVER NAME=") + file, QStringLiteral("USER NAME=") + userName});
    try {
        // On a server the clerk's own login only reads; the ERP's writes (the session rows, the
        // key lists) need its role, which the main program enables with its password.
        if (!handle_->sqlite())
            Run(QStringLiteral("SET ROLE ZEMAR_USER IDENTIFIED BY \"") + rolePassword() + u'"', {});
        SetCompany(company);
    } catch (...) {
        db::Engine::instance().CloseDatabase(handle_);
        throw;
    }
}

HostSession::~HostSession()
{
    db::Engine::instance().CloseDatabase(handle_);
}

void HostSession::SetCompany(int company)
{
    Run(QStringLiteral("BEGIN ZEMAR.PKG_ZEMAR.SET_EMPRESA(:empresa); END;"), company);
}

void HostSession::Run(const QString& statement, std::optional<int> empresa)
{
    db::Database database;
    database.SetDatabaseName(QStringLiteral("ZEMAR_HOST_SESSION"));
    database.SetHandle(handle_);
    db::Query query(database.DatabaseName());
    query.SQL().SetText(statement);
    if (empresa)
        query.ParamByName(QStringLiteral("empresa")).SetAsInteger(*empresa);
    query.ExecSQL();
}

void HostSession::Lend(PluginLoader& plugin, std::optional<int> language)
{
    std::vector<std::pair<QString, QString>> rows = {
        {QStringLiteral("SERVER NAME"), file_},
        {QStringLiteral("USER NAME"), userName_},
    };
    if (language)
        rows.emplace_back(QStringLiteral("LANGUAGE"), QString::number(*language));

    {
        // A component of the host's own, under a name of its own: the plug-in's "Data_Base"
        // does not exist before DBSync.
        db::Database database;
        database.SetDatabaseName(QStringLiteral("ZEMAR_HOST_SESSION"));
        database.SetHandle(handle_);
        db::Query insert(database.DatabaseName());
        insert.SQL().SetText(QStringLiteral(
            "insert into zemar.zemar_session (name, c_value, n_value) values (:name, :valor, :posicao)"));
        for (size_t i = 0; i < rows.size(); ++i) {
            insert.ParamByName(QStringLiteral("name")).SetAsString(QStringLiteral("*BDE*") + rows[i].first);
            insert.ParamByName(QStringLiteral("valor")).SetAsString(rows[i].second);
            insert.ParamByName(QStringLiteral("posicao")).SetAsInteger(int(i) + 1);
            insert.ExecSQL();
        }
    }
    plugin.DBSync(nullptr, handle_, nullptr);
}

}  // namespace host
