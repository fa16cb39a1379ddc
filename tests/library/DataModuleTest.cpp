// TDataModule_Library on its own, made as the plug-in makes it, for what the plug-in hides:
// the active language, the connection it opens by itself, the translation file.
#include "cx/Localizer.h"
#include "data/U_Datamodule_Library.h"
#include "data/U_Funcoes_Banco.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/DatabaseHandle.h"
#include "db/Engine.h"
#include "db/Query.h"
#include "db/sqlite/SqliteConnection.h"
#include "erp/ErpRoutineProvider.h"
#include "erp/ErpSchema.h"
#include "rtl/Exception.h"
#include "silang/LangDispatcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

const char* const kSenhaRole = "Charque#7";

class DataModule : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "test_datamodule";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        erp::provideRoutines();
    }

    void SetUp() override
    {
        // A database file: a connection the module opens by itself must find the same data.
        file = dir.filePath(QStringLiteral("erp.db"));
        handle = db::Engine::instance().OpenDatabase(
            QStringLiteral("ORACLE"), {QStringLiteral("SERVER NAME=") + file, QStringLiteral("USER NAME=ZEMAR_TESTE")});
        erp::installSchema(*handle->sqlite());
        handle->sqlite()->executeRaw(QStringLiteral(
            "INSERT INTO ZEMAR__PARAMETRO_BANCO (NOME, VALOR) VALUES ('SENHA_ROLE_ZEMAR_USER', '%1');"
            "INSERT INTO ZEMAR_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'FRIGORIFICO UM');"
            "INSERT INTO ZEMAR_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'FRIGORIFICO TRES');")
                                         .arg(QLatin1String(kSenhaRole)));
        savedPassword = qgetenv("ZEMAR_ROLE_PASSWORD");
        savedPasswordFile = qgetenv("ZEMAR_ROLE_PASSWORD_FILE");
        qunsetenv("ZEMAR_ROLE_PASSWORD");
        qunsetenv("ZEMAR_ROLE_PASSWORD_FILE");
        modulo = std::make_unique<TDataModule_Library>();
    }

    void TearDown() override
    {
        modulo.reset();
        db::Engine::instance().CloseDatabase(handle);
        qputenv("ZEMAR_ROLE_PASSWORD", savedPassword);
        qputenv("ZEMAR_ROLE_PASSWORD_FILE", savedPasswordFile);
    }

    void sessionRow(const QString& name, const QString& value, int position)
    {
        handle->sqlite()->executeRaw(
            QStringLiteral("INSERT INTO ZEMAR__ZEMAR_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('%1', '%2', %3);")
                .arg(name, value)
                .arg(position));
    }

    // What a query does when the module holds no handle: Database1 connects from its own
    // parameters, and its after-connect handler prepares the session.
    void connectByItself(const QString& defaultCompany)
    {
        rtl::StringList params{QStringLiteral("SERVER NAME=") + file, QStringLiteral("USER NAME=ZEMAR_TESTE")};
        if (!defaultCompany.isNull())
            params.Add(QStringLiteral("DEFAULT COMPANY=") + defaultCompany);
        modulo->Database1->SetParams(params);
        db::Query query(QStringLiteral("Data_Base"));
        query.SQL().SetText(QStringLiteral("select user from dual"));
        query.Open();
    }

    QString passwordFile(QFile::Permissions permissions)
    {
        const QString path = dir.filePath(QStringLiteral("senha-role"));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(QByteArray(kSenhaRole) + "\n");
        out.close();
        EXPECT_TRUE(QFile::setPermissions(path, permissions));
        return path;
    }

    QTemporaryDir dir;
    QString file;
    db::DatabaseHandle* handle = nullptr;
    std::unique_ptr<TDataModule_Library> modulo;
    QByteArray savedPassword;
    QByteArray savedPasswordFile;
};

TEST_F(DataModule, adoptionSelectsTheLanguageOfTheHostsRowsOrOne)
{
    struct Case {
        const char* name;
        std::optional<QString> language;  // no row when empty
        int expected;
    };
    const Case cases[] = {
        {"Spanish", QStringLiteral("2"), 2},
        {"English", QStringLiteral("3"), 3},
        {"not a number", QStringLiteral("dois"), 1},
        {"not a whole number", QStringLiteral("2,5"), 1},
        {"no row: a second DBSync without new rows", std::nullopt, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // From another language than the expected one, so that keeping the old one shows.
        sessionRow(QStringLiteral("*BDE*LANGUAGE"), c.expected == 3 ? QStringLiteral("2") : QStringLiteral("3"), 1);
        modulo->AdotaSessao(handle);
        ASSERT_NE(modulo->siLangDispatcher_Main->ActiveLanguage(), c.expected);
        if (c.language)
            sessionRow(QStringLiteral("*BDE*LANGUAGE"), *c.language, 1);

        modulo->AdotaSessao(handle);

        EXPECT_EQ(modulo->siLangDispatcher_Main->ActiveLanguage(), c.expected);
    }
}

TEST_F(DataModule, aConnectionOfItsOwnEnablesTheRoleAndMakesTheDefaultCompanyCurrent)
{
    struct Case {
        const char* name;
        QString defaultCompany;  // null: no such line
        int expectedCompany;
    };
    const Case cases[] = {
        {"company 3", QStringLiteral("3"), 3},
        {"not a number", QStringLiteral("tres"), 1},
        {"no line", QString(), 1},
    };
    qputenv("ZEMAR_ROLE_PASSWORD", kSenhaRole);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        modulo->Database1->Close();

        connectByItself(c.defaultCompany);

        ASSERT_TRUE(modulo->Database1->OwnsHandle());
        db::sqlite::SqliteConnection* own = modulo->Database1->Handle()->sqlite();
        EXPECT_NE(own, handle->sqlite());
        EXPECT_EQ(own->enabledRoles(), QStringList{QStringLiteral("ZEMAR_USER")});
        EXPECT_EQ(own->context().value(QStringLiteral("NLS_DATE_FORMAT")).toString(), QStringLiteral("DD/MM/YYYY"));
        EXPECT_EQ(EmpresaAtual().toInt(), c.expectedCompany);
    }
}

TEST_F(DataModule, theRolePasswordFileMustBeReadableByItsOwnerOnly)
{
    struct Case {
        const char* name;
        QFile::Permissions permissions;
        QString error;  // empty: connects
    };
    const Case cases[] = {
        {"owner only", QFile::ReadOwner | QFile::WriteOwner, QString()},
        {"group may read", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup, QStringLiteral("is open to other users")},
        {"anyone may read", QFile::ReadOwner | QFile::ReadOther, QStringLiteral("is open to other users")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        modulo->Database1->Close();
        qputenv("ZEMAR_ROLE_PASSWORD_FILE", passwordFile(c.permissions).toLocal8Bit());

        QString error;
        try {
            connectByItself(QStringLiteral("1"));
        } catch (const rtl::Exception& e) {
            error = e.message();
        }

        if (c.error.isEmpty()) {
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
            EXPECT_TRUE(modulo->Database1->Connected());
        } else {
            EXPECT_TRUE(error.contains(c.error)) << error.toStdString();
            EXPECT_FALSE(error.contains(QLatin1String(kSenhaRole))) << error.toStdString();
            EXPECT_FALSE(modulo->Database1->Connected());
        }
    }
}

// The password reaches the database as the deployment wrote it: a blank, a semicolon or a quote
// neither cuts nor ends the statement, so the ERP's side enables the role with exactly it. One
// that Oracle cannot take as a quoted identifier is refused before anything runs, and the
// message does not show it.
TEST_F(DataModule, theRolePasswordGoesQuotedIntoSetRoleOrIsRefused)
{
    struct Case {
        const char* name;
        QString password;
        QString statement;  // empty: refused
        QString error;      // part of the refusal's message
    };
    const QString setRole = QStringLiteral("SET ROLE ZEMAR_USER IDENTIFIED BY ");
    const Case cases[] = {
        {"letters and a sign", QStringLiteral("Charque#7"), setRole + QStringLiteral("\"Charque#7\""), {}},
        {"blanks", QStringLiteral("carne de sol 7"), setRole + QStringLiteral("\"carne de sol 7\""), {}},
        {"semicolons", QStringLiteral("boi;gado;"), setRole + QStringLiteral("\"boi;gado;\""), {}},
        {"single quotes", QStringLiteral("d'Avila ''x"), setRole + QStringLiteral("\"d'Avila ''x\""), {}},
        {"a colon, no parameter", QStringLiteral("a:b"), setRole + QStringLiteral("\"a:b\""), {}},
        {"double quote", QStringLiteral("boi\"gordo"), {}, QStringLiteral("double quote")},
        {"line break", QStringLiteral("boi\ngordo"), {}, QStringLiteral("line break")},
        {"tab", QStringLiteral("boi\tgordo"), {}, QStringLiteral("control character")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handle->sqlite()->executeRaw(
            QStringLiteral("UPDATE ZEMAR__PARAMETRO_BANCO SET VALOR = '%1' WHERE NOME = 'SENHA_ROLE_ZEMAR_USER';")
                .arg(QString(c.password).replace(u'\'', QStringLiteral("''"))));
        qputenv("ZEMAR_ROLE_PASSWORD", c.password.toUtf8());
        modulo->Database1->Close();

        if (c.statement.isEmpty()) {
            try {
                ComandoAtivaRole(c.password);
                ADD_FAILURE() << "accepted";
            } catch (const rtl::Exception& e) {
                EXPECT_TRUE(e.message().contains(c.error)) << e.what();
                EXPECT_FALSE(e.message().contains(c.password)) << e.what();
            }
            EXPECT_THROW(connectByItself(QStringLiteral("1")), rtl::Exception);
            EXPECT_FALSE(modulo->Database1->Connected());
            continue;
        }
        EXPECT_EQ(ComandoAtivaRole(c.password), c.statement);
        connectByItself(QStringLiteral("1"));
        ASSERT_TRUE(modulo->Database1->OwnsHandle());
        EXPECT_EQ(modulo->Database1->Handle()->sqlite()->enabledRoles(), QStringList{QStringLiteral("ZEMAR_USER")});
    }
    EXPECT_THROW(ComandoAtivaRole(QString()), rtl::Exception);

    // The check is real: the password cut at its first blank is not the role's.
    handle->sqlite()->executeRaw(QStringLiteral(
        "UPDATE ZEMAR__PARAMETRO_BANCO SET VALOR = 'carne de sol' WHERE NOME = 'SENHA_ROLE_ZEMAR_USER';"));
    qputenv("ZEMAR_ROLE_PASSWORD", "carne");
    modulo->Database1->Close();
    try {
        connectByItself(QStringLiteral("1"));
        ADD_FAILURE() << "a wrong password enabled the role";
    } catch (const db::EDatabaseError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("ORA-01979"))) << e.what();
    }
}

TEST_F(DataModule, withoutAConfiguredRolePasswordTheConnectionFailsAndCloses)
{
    EXPECT_THROW(connectByItself(QStringLiteral("1")), rtl::Exception);
    EXPECT_FALSE(modulo->Database1->Connected());
}

// One test for both cases: the file lies beside the test program, where a parallel run of
// another case would see it.
TEST_F(DataModule, theTranslationFileBesideTheProgramActivatesTheLocalizerInItsSecondLanguage)
{
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("traducaodevexpress.ini"));
    QFile::remove(path);
    modulo->DataModuleCreate(modulo.get());
    EXPECT_FALSE(modulo->cxLocalizer->Active());

    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("[English]\nsBtnOK=OK\n[Portuguese (Brazil)]\nsBtnOK=Confirmar\n");
    out.close();
    modulo.reset();
    modulo = std::make_unique<TDataModule_Library>();
    modulo->DataModuleCreate(modulo.get());
    QFile::remove(path);

    EXPECT_TRUE(modulo->cxLocalizer->Active());
    EXPECT_EQ(modulo->cxLocalizer->LanguageIndex(), 1);
    EXPECT_EQ(modulo->cxLocalizer->Text(QStringLiteral("sBtnOK"), QStringLiteral("OK")), QStringLiteral("Confirmar"));
}

}  // namespace
