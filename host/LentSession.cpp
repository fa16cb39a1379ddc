#include "host/LentSession.h"

#include "db/Database.h"
#include "db/Query.h"
#include "host/HostStatements.h"
#include "rtl/Exception.h"

#include <QFileInfo>

#include <optional>

namespace host {

namespace {

// The database file as the session opens it: absolute, so that the plug-in's own connection
// finds the same file whatever its current folder.
QString checkedDatabase(const SessionRequest& request)
{
    CheckSqlTrace();
    CheckDatabaseFile(request.database, true);
    return IsServerName(request.database) ? request.database : QFileInfo(request.database).absoluteFilePath();
}

// One of the host's statements on a component of its own over the session.
class Statement {
public:
    Statement(HostSession& session, const QString& name)
    {
        // A component per statement: the checks keep theirs open side by side.
        database_.SetDatabaseName(QStringLiteral("ZEMAR_HOST_") + QString(name).replace(u'/', u'_').toUpper());
        database_.SetHandle(session.Handle());
        query_.emplace(database_.DatabaseName());
        query_->SQL().SetText(statement(name));
    }
    db::Query& operator*() { return *query_; }
    db::Query* operator->() { return &*query_; }

private:
    db::Database database_;
    std::optional<db::Query> query_;  // goes before the component it runs on
};

}  // namespace

void CheckSessionRights(HostSession& session, int company, const QString& printForm)
{
    // The user as the database knows him: on a server, the login, whatever --user said.
    Statement active(session, QStringLiteral("sessao/UsuarioAtivo"));
    active->Open();
    const QString user = active->FieldByName(QStringLiteral("USUARIO")).AsString();
    if (active->FieldByName(QStringLiteral("N")).AsInteger() == 0)
        throw rtl::Exception(QStringLiteral("the database user \"%1\" is not a user of the ERP, or is not active").arg(user));

    Statement companies(session, QStringLiteral("principal/Empresas"));
    companies->Open();
    bool visible = false;
    for (; !companies->Eof() && !visible; companies->Next())
        visible = companies->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger() == company;
    if (!visible)
        throw rtl::Exception(QStringLiteral("company %1 is not among the companies of the user %2").arg(company).arg(user));

    if (printForm.isEmpty())
        return;
    Statement right(session, QStringLiteral("espelho/PermissaoImprimir"));
    right->ParamByName(QStringLiteral("FORMULARIO")).SetAsString(printForm);
    right->Open();
    if (right->FieldByName(QStringLiteral("CONT")).AsInteger() == 0)
        throw rtl::Exception(QStringLiteral("the user %1 has no right to print from %2").arg(user, printForm));
}

LentSession::LentSession(const SessionRequest& request)
    : session_(checkedDatabase(request), request.user, request.company)
{
    CheckSessionRights(session_, request.company, request.printForm);
    plugin_.Load(request.pluginPath);
    session_.Lend(plugin_, request.language);
}

}  // namespace host
