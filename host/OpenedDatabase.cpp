#include "host/OpenedDatabase.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Field.h"
#include "db/Query.h"
#include "host/HostStatements.h"
#include "host/SessionOptions.h"
#include "rtl/Exception.h"

#include <QDir>
#include <QFileInfo>

#include <memory>
#include <optional>

namespace host {

namespace {

// What the clerk is told for a database error of the opening. The known causes are told in
// plain words alone; any other keeps the engine's text, for support.
QString reasonFor(const db::EDatabaseError& error, const QString& file)
{
    switch (error.oraCode()) {
    case 1122:
    case 1578:
        return QStringLiteral("O arquivo %1 não é um banco de dados do ERP ou está danificado.").arg(file);
    case 16000:
        // The database keeps its journal beside the file, so it must write in the folder.
        return QStringLiteral("A pasta %1 não permite gravação, e o banco de dados precisa gravar nela. "
                              "Copie o arquivo para uma pasta sua ou peça acesso de gravação.")
            .arg(QDir::toNativeSeparators(QFileInfo(file).absolutePath()));
    // A server that cannot be reached or refuses the login: said in the clerk's words, since the
    // error dialog would read the Oracle code as a connection lost in the middle of the work.
    case 1017:
        return QStringLiteral("O servidor %1 recusou o usuário ou a senha. A senha vem do arquivo de senhas do "
                              "PostgreSQL (~/.pgpass ou PGPASSFILE), de PGPASSWORD ou de um arquivo de serviço.")
            .arg(file);
    case 12170:
    case 12541:
    case 12545:
    case 12560:
        return QStringLiteral("O servidor de banco de dados %1 não respondeu. Verifique o endereço e a rede.").arg(file);
    default:
        return QStringLiteral("O banco de dados %1 não pôde ser aberto.\n\n%2").arg(file, error.message());
    }
}

// One of the main window's statements on a component of the host's own over the session.
struct HostQuery {
    HostQuery(const HostSession& session, const QString& name)
    {
        database.SetDatabaseName(QStringLiteral("ZEMAR_HOST_PRINCIPAL"));
        database.SetHandle(session.Handle());
        query = std::make_unique<db::Query>(database.DatabaseName());
        query->SQL().SetText(statement(name));
    }
    db::Field& operator[](const char* field) { return query->FieldByName(QString::fromLatin1(field)); }

    db::Database database;
    // After the component it runs on, so that it goes first.
    std::unique_ptr<db::Query> query;
};

}  // namespace

std::unique_ptr<HostSession> OpenedDatabase::OpenSession(const QString& file, const QString& userName, int company)
{
    QString database = file;
    if (!IsServerName(file)) {
        const QFileInfo info(file);
        // The engine would quietly make a new, empty database in place of a missing file.
        if (!info.exists())
            throw rtl::Exception(QStringLiteral("O arquivo do banco de dados não existe: %1").arg(file));
        if (!info.isFile())
            throw rtl::Exception(QStringLiteral("%1 não é um arquivo de banco de dados.").arg(file));
        database = info.absoluteFilePath();
    }
    try {
        auto session = std::make_unique<HostSession>(database, userName, company);
        // The host writes its session rows when it lends the session: a database it may only
        // read is refused here, while the one open before is still open.
        HostQuery(*session, QStringLiteral("principal/ProvaGravacao")).query->ExecSQL();
        // The session is lent with one of the user's companies current, or not at all.
        HostQuery companies(*session, QStringLiteral("principal/Empresas"));
        companies.query->Open();
        if (companies.query->IsEmpty())
            throw rtl::Exception(QStringLiteral("O usuário %1 não tem acesso a nenhuma empresa no banco de dados %2.")
                                     .arg(userName, file));
        return session;
    } catch (const db::EDatabaseError& error) {
        throw rtl::Exception(reasonFor(error, file));
    }
}

OpenedDatabase::OpenedDatabase(std::unique_ptr<HostSession> session, const QString& pluginPath)
    : session_(std::move(session))
{
    plugin_.Load(pluginPath);
    session_->Lend(plugin_, std::nullopt);
}

std::vector<Company> OpenedDatabase::Companies() const
{
    HostQuery empresas(*session_, QStringLiteral("principal/Empresas"));
    empresas.query->Open();
    std::vector<Company> companies;
    for (; !empresas.query->Eof(); empresas.query->Next())
        companies.push_back({empresas["CODIGO_EMPRESA"].AsInteger(), empresas["RAZAO_SOCIAL"].AsString()});
    return companies;
}

SessionState OpenedDatabase::State() const
{
    HostQuery vista(*session_, QStringLiteral("check/VistaDoPlugin"));
    vista.query->Open();
    return {vista["EMPRESA"].AsInteger(), vista["NOME_EMPRESA"].AsString(), vista["USUARIO"].AsString(),
            vista["AGORA"].AsDateTime()};
}

}  // namespace host
