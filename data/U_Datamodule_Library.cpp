#include "data/U_Datamodule_Library.h"

#include "cx/Localizer.h"
#include "data/Recursos.h"
#include "db/Database.h"
#include "db/Query.h"
#include "rtl/Exception.h"
#include "rtl/StrConvert.h"
#include "silang/LangDispatcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include <algorithm>
#include <memory>

TDataModule_Library* DataModule_Library = nullptr;

namespace {

// The role password belongs to the deployment, not to the code: an administrator gives it in
// the environment, or in a file that only its owner can read, so that it never sits in the
// source, a log or a world-readable place.
QString senhaRole()
{
    const QString inEnvironment = qEnvironmentVariable("ZEMAR_ROLE_PASSWORD");
    if (!inEnvironment.isEmpty())
        return inEnvironment;
    const QString file = qEnvironmentVariable("ZEMAR_ROLE_PASSWORD_FILE");
    if (file.isEmpty())
        throw rtl::Exception(QStringLiteral(
            "No role password configured: set ZEMAR_ROLE_PASSWORD or ZEMAR_ROLE_PASSWORD_FILE"));
    struct stat info {};
    if (::stat(QFile::encodeName(file).constData(), &info) != 0)
        throw rtl::Exception(QStringLiteral("Role password file %1 cannot be read").arg(file));
    if (info.st_mode & (S_IRWXG | S_IRWXO))
        throw rtl::Exception(
            QStringLiteral("Role password file %1 is open to other users than its owner").arg(file));
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw rtl::Exception(QStringLiteral("Role password file %1 cannot be read").arg(file));
    // Editors end the file with a line break that is no part of the password.
    return QString::fromUtf8(in.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
}

// "LANGUAGE" and "DEFAULT COMPANY" fall back alike: absent or not a number gives 1.
int inteiroOuUm(const QString& value)
{
    try {
        return rtl::StrToInt(value);
    } catch (const rtl::EConvertError&) {
        return 1;
    }
}

double numeroOuUm(const QString& value)
{
    try {
        return rtl::StrToFloat(value);
    } catch (const rtl::EConvertError&) {
        return 1.0;
    }
}

}  // namespace

QString ComandoAtivaRole(const QString& Senha)
{
    // As a quoted identifier the password keeps its blanks, semicolons, quotes and case, and
    // nothing in it can end the statement. Oracle has no way to write a double quote inside
    // one, and a line break would be taken apart with the statement's lines: such a password
    // is refused, never changed. The messages never show it.
    if (Senha.isEmpty())
        throw rtl::Exception(QStringLiteral("The role password is empty"));
    if (Senha.contains(u'"'))
        throw rtl::Exception(QStringLiteral(
            "The role password contains a double quote, which an Oracle password cannot hold"));
    if (std::any_of(Senha.begin(), Senha.end(), [](QChar c) { return c.unicode() < 0x20; }))
        throw rtl::Exception(QStringLiteral(
            "The role password contains a line break or another control character"));
    return QStringLiteral("SET ROLE ZEMAR_USER IDENTIFIED BY \"") + Senha + u'"';
}

TDataModule_Library::TDataModule_Library()
    : siLangDispatcher_Main(std::make_unique<silang::LangDispatcher>(
          QStringList{QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")}, 1))
    , Database1(std::make_unique<db::Database>())
    , cxLocalizer(std::make_unique<cx::Localizer>())
{
    setObjectName(QStringLiteral("DataModule_Library"));

    Database1->SetDatabaseName(QStringLiteral("Data_Base"));
    Database1->SetDriverName(QStringLiteral("ORACLE"));
    Database1->SetLoginPrompt(false);
    Database1->SetSessionName(QStringLiteral("Default"));
    // The server name is ":memory:" rather than a made-up name: a query run before DBSync
    // must not create a stray database file wherever the host happens to run.
    Database1->SetParams({
        QStringLiteral("SERVER NAME=:memory:"),
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("USER NAME=ZEMAR"),
        QStringLiteral("PASSWORD="),
        QStringLiteral("DEFAULT COMPANY=1"),
    });
    Database1->AfterConnect = [this](db::Database& database) { Database1AfterConnect(database); };
}

TDataModule_Library::~TDataModule_Library() = default;

void TDataModule_Library::AdotaSessao(db::DatabaseHandle* handle)
{
    Database1->CloseDataSets();
    Database1->Close();
    Database1->SetHandle(handle);
    const QString parametros = LeParametrosSessao();
    Database1->SetHandle(nullptr);
    rtl::StringList lista;
    lista.SetText(parametros);
    Database1->SetParams(lista);
    Database1->SetHandle(handle);
    siLangDispatcher_Main->SetActiveLanguage(inteiroOuUm(Database1->ParamValue(QStringLiteral("LANGUAGE"))));
}

QString TDataModule_Library::LeParametrosSessao()
{
    const auto query = std::make_unique<db::Query>(QStringLiteral("data_base"));
    query->SQL().SetText(TextoSQL(QStringLiteral("data/sql/ParametrosSessao.sql")));
    query->Open();
    QString texto;
    for (; !query->Eof(); query->Next()) {
        QString nome = query->FieldByName(QStringLiteral("name")).AsString();
        nome.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
        texto += nome + QLatin1Char('=') + query->FieldByName(QStringLiteral("c_value")).AsString()
                 + QStringLiteral("\r\n");
    }
    query->SQL().SetText(TextoSQL(QStringLiteral("data/sql/ApagaParametrosSessao.sql")));
    query->ExecSQL();
    return texto;
}

void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    const auto query = std::make_unique<db::Query>(QStringLiteral("Data_Base"));
    query->SQL().SetText(TextoSQL(QStringLiteral("data/sql/SetEmpresa.sql")));
    query->ParamByName(QStringLiteral("empresa")).SetAsFloat(codigo_empresa);
    query->ExecSQL();
}

void TDataModule_Library::DataModuleCreate(QObject* Sender)
{
    const QString arquivo = QDir(QCoreApplication::applicationDirPath())
                                .filePath(QStringLiteral("traducaodevexpress.ini"));
    if (!QFile::exists(arquivo))
        return;
    cxLocalizer->LoadFromFile(arquivo);
    cxLocalizer->SetLanguageIndex(1);
    cxLocalizer->SetActive(true);
}

void TDataModule_Library::Database1AfterConnect(db::Database& database)
{
    const auto query = std::make_unique<db::Query>(QStringLiteral("Data_Base"));
    query->SQL().SetText(ComandoAtivaRole(senhaRole()));
    query->ExecSQL();
    query->SQL().SetText(TextoSQL(QStringLiteral("data/sql/SetNlsParameters.sql")));
    query->ExecSQL();
    query->SQL().SetText(TextoSQL(QStringLiteral("data/sql/SetEmpresa.sql")));
    query->ParamByName(QStringLiteral("empresa"))
        .SetAsFloat(numeroOuUm(database.ParamValue(QStringLiteral("DEFAULT COMPANY"))));
    query->ExecSQL();
}
