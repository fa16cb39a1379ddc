/*
 * Checks the session-level routines: the current company, the NLS parameters and the permission
 * that decides which companies a user sees. Most tests work on sessions made for testing, where
 * the routines are already in place. The last one takes the way of a real connection instead: it
 * writes a database file, opens it through the engine with the routine provider set, and prepares
 * the session step by step.
 */
#include "RoutineFixture.h"

#include "db/sqlite/SqliteDriver.h"
#include "erp/ErpRoutineProvider.h"

#include <QTemporaryDir>

namespace {

using rtl::Variant;

const QString kSetEmpresa = QStringLiteral("BEGIN ZEMAR.PKG_ZEMAR.SET_EMPRESA(:empresa); END;");
const QString kEmpresaAtual = QStringLiteral("select ZEMAR.PKG_ZEMAR.Get_Empresa EMPRESA from dual");

class PkgZemarTest : public RoutineFixture {};

TEST_F(PkgZemarTest, currentCompanySelectsTheCompanyRowWithoutParentheses)
{
    s().exec(kSetEmpresa, {{QStringLiteral("empresa"), Variant(2.0)}});
    // GET_EMPRESA is written here like a column name, without parentheses, and must still be
    // called as a function; company 2 is one the fixture has.
    EXPECT_EQ(s().column(QStringLiteral("SELECT RAZAO_SOCIAL FROM ZEMAR_FIS.EMPRESA\n"
                                        " WHERE CODIGO_EMPRESA = ZEMAR.PKG_ZEMAR.GET_EMPRESA"),
                         QStringLiteral("RAZAO_SOCIAL")),
              QStringList{QStringLiteral("Distribuidora Campo Verde S/A")});
}

TEST_F(PkgZemarTest, currentCompanyBelongsToItsSession)
{
    // The second session has its own user, database name and data. Its company 1 has to be
    // inserted before SET_EMPRESA, which refuses a company that is not registered.
    ErpSession other(QStringLiteral("vendas02"), QStringLiteral("Outra_Base"));
    other.raw(QStringLiteral("INSERT INTO ZEMAR_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Outra');"));
    other.exec(kSetEmpresa, {{QStringLiteral("empresa"), Variant(1.0)}});
    // Set after the other session's value, so that a value shared by both would read 2 in the
    // other session as well, where 1 is expected.
    s().exec(kSetEmpresa, {{QStringLiteral("empresa"), Variant(2.0)}});
    EXPECT_EQ(other.open(kEmpresaAtual)->FieldByName(QStringLiteral("EMPRESA")).AsInteger(), 1);
    EXPECT_EQ(s().open(kEmpresaAtual)->FieldByName(QStringLiteral("EMPRESA")).AsInteger(), 2);
}

TEST_F(PkgZemarTest, nlsParametersAreRecordedForTheSession)
{
    db::sqlite::RoutineContext& context = s().sqlite().context();
    // The value must be empty first; otherwise the checks below would prove nothing about the
    // call.
    EXPECT_TRUE(context.value(QStringLiteral("NLS_DATE_FORMAT")).isEmpty());
    s().exec(QStringLiteral("BEGIN ZEMAR.SET_NLS_PARAMETERS; END;"));
    EXPECT_EQ(context.value(QStringLiteral("NLS_DATE_FORMAT")).toString(), QStringLiteral("DD/MM/YYYY"));
    EXPECT_EQ(context.value(QStringLiteral("NLS_NUMERIC_CHARACTERS")).toString(), QStringLiteral(",."));
}

// The company list of the manifest window, for users of each kind.
TEST(PermissaoEmpresaTest, companyListShowsWhatEachUserMaySee)
{
    // The filter calls the permission function once for each company row, so the list depends on
    // the session's user alone. The seeded names begin with A, B and C, which makes the order by
    // name the same as the order by code.
    const QString companyList = QStringLiteral(
        "select /*PRG #325*/ * from(\n"
        "select codigo_empresa,\n"
        "'('||to_char(codigo_empresa,'09')||') '||razao_social razao_social\n"
        "from zemar_fis.empresa\n"
        "where ZEMAR.PERMISSAO_EMPRESA( empresa.codigo_empresa) = 1\n"
        ")order by razao_social");
    struct Case {
        const char* name;
        QString user;
        QStringList companies;
    };
    const Case cases[] = {
        {"administrator sees every company", QStringLiteral("gerente"), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
        {"user sees the companies granted to him", QStringLiteral("vendas01"), {QStringLiteral("1"), QStringLiteral("3")}},
        {"inactive user sees none despite his grants", QStringLiteral("antigo"), {}},
        {"unknown database user sees none", QStringLiteral("estranho"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh session for each case, so the same rows can be inserted again without clashing.
        ErpSession session(c.user);
        // Users are stored in capitals while the sessions log in with small letters, so the match
        // must not depend on case. GERENTE has no grants and sees the companies as administrator;
        // ANTIGO and ESTRANHO do have grants, which must not help an inactive user or one without
        // a user row.
        session.raw(QStringLiteral(
            "INSERT INTO ZEMAR_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES"
            " (1, 'A Frigorífico'), (2, 'B Distribuidora'), (3, 'C Curtume');"
            "INSERT INTO ZEMAR__USUARIO (USUARIO, ADMINISTRADOR, ATIVO) VALUES"
            " ('GERENTE', 1, 1), ('VENDAS01', 0, 1), ('ANTIGO', 0, 0);"
            "INSERT INTO ZEMAR__USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES"
            " ('VENDAS01', 1), ('VENDAS01', 3), ('ANTIGO', 1), ('ESTRANHO', 2);"));
        EXPECT_EQ(session.column(companyList, QStringLiteral("CODIGO_EMPRESA")), c.companies);
    }
}

TEST_F(PkgZemarTest, companyPermissionOfNoCompanyIsZeroEvenForAnAdministrator)
{
    // The row must be that of the session's own user: the 1 expected for company 2 comes from his
    // being administrator, and it shows that the 0 for NULL is not a lack of rights.
    s().raw(QStringLiteral("INSERT INTO ZEMAR__USUARIO (USUARIO, ADMINISTRADOR, ATIVO) VALUES ('VENDAS01', 1, 1);"));
    auto q = s().open(QStringLiteral("SELECT ZEMAR.PERMISSAO_EMPRESA(NULL) NENHUMA, ZEMAR.PERMISSAO_EMPRESA(2) SEGUNDA FROM DUAL"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("NENHUMA")).AsInteger(), 0);
    EXPECT_EQ(q->FieldByName(QStringLiteral("SEGUNDA")).AsInteger(), 1);
}

// A connection the library opens by itself gets the routines through the provider the host
// gives the driver, and prepares its session as the library's after-connect handler does.
TEST(RoutineProviderTest, connectionOpenedOnAnExistingDatabaseCanPrepareItsSession)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("erp.db"));
    {
        // The block closes the creating connection before the engine opens the same file. The
        // role's password is stored as a parameter of the database, and SET ROLE below has to give
        // the same one.
        db::sqlite::SqliteConnection creator({QStringLiteral("SERVER NAME=") + file});
        erp::installSchema(creator);
        creator.executeRaw(QStringLiteral(
            "INSERT INTO ZEMAR_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'Frigorífico Vale do Sol');"
            "INSERT INTO ZEMAR__PARAMETRO_BANCO (NOME, VALOR) VALUES ('SENHA_ROLE_ZEMAR_USER', 'Charque#7');"));
    }
    // Must come before OpenDatabase, as the driver equips a connection with the routines when it
    // opens it.
    erp::provideRoutines();
    db::DatabaseHandle* handle = db::Engine::instance().OpenDatabase(
        QStringLiteral("ORACLE"), {QStringLiteral("SERVER NAME=") + file, QStringLiteral("USER NAME=expedicao")});
    // Taken away again at once, because the engine and its driver are shared by the whole process;
    // the handle already opened keeps its routines, as the statements below rely on.
    db::Engine::instance().drivers().get<db::sqlite::SqliteDriver>().setRoutineProvider(nullptr);
    db::Database database;
    database.SetDatabaseName(QStringLiteral("Base_Arquivo"));
    database.SetDriverName(QStringLiteral("ORACLE"));
    // The database takes over the open handle, and the query below finds it by its name,
    // Base_Arquivo.
    database.SetHandle(handle);
    {
        // The inner block ends the query's life before the handle is detached and closed.
        db::Query q(QStringLiteral("Base_Arquivo"));
        q.SQL().SetText(QStringLiteral("SET ROLE ZEMAR_USER IDENTIFIED BY Charque#7"));
        q.ExecSQL();
        q.SQL().SetText(QStringLiteral("BEGIN ZEMAR.SET_NLS_PARAMETERS; END;"));
        q.ExecSQL();
        q.SQL().SetText(QStringLiteral("BEGIN ZEMAR.PKG_ZEMAR.SET_EMPRESA(:empresa); END;"));
        q.ParamByName(QStringLiteral("empresa")).SetAsFloat(3);
        q.ExecSQL();
        q.SQL().SetText(QStringLiteral("select ZEMAR.PKG_ZEMAR.Get_Empresa EMPRESA from dual"));
        q.Open();
        EXPECT_EQ(q.FieldByName(QStringLiteral("EMPRESA")).AsInteger(), 3);
    }
    EXPECT_EQ(handle->sqlite()->enabledRoles(), QStringList{QStringLiteral("ZEMAR_USER")});
    // Detached first, so that the database object no longer holds the handle when the engine
    // closes it.
    database.SetHandle(nullptr);
    db::Engine::instance().CloseDatabase(handle);
}

}  // namespace
