// What a clerk may do on the server outside the program, with psql or any libpq client of his
// own: read what the library reads, write nothing without the ERP's role, never read the
// settings, and never reach another clerk's session, whatever he sets or guesses.
#include "BackendSession.h"

#include "erp/server/ServerLink.h"
#include "erp/server/ServerSchema.h"

namespace {

using rtl::Variant;

const QString kRolePassword = QStringLiteral("senha do papel");

class ServerRights : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!PrivateServer::instance().Running())
            GTEST_SKIP() << "no private PostgreSQL server: " << PrivateServer::instance().Error().toStdString();
        serverName = PrivateServer::newDatabase();
        installer = std::make_unique<erp::ServerLink>(serverName);
        erp::installServerSchema(*installer);
        installer->execute(QStringLiteral(
            "INSERT INTO zemar_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'A'), (2, 'B');"
            "INSERT INTO zemar.usuario (usuario, administrador, ativo) VALUES ('CAIXA_A', 0, 1), ('CAIXA_B', 0, 1);"
            "INSERT INTO zemar.usuario_empresa (usuario, codigo_empresa) VALUES ('CAIXA_A', 1), ('CAIXA_B', 1);"
            "INSERT INTO zemar_fis.inconsistencia_contabilizacao (codigo_empresa, chave) VALUES (1, 7);"));
        installer->rows(QStringLiteral("INSERT INTO zemar.parametro_banco (nome, valor) VALUES ('SENHA_ROLE_ZEMAR_USER', $1)"),
                        {kRolePassword});
        // Login roles are the cluster's: made once, members of the clerks' role.
        static const bool made = PrivateServer::instance().Execute(QStringLiteral(
            "CREATE ROLE caixa_a LOGIN PASSWORD 'senha-teste' IN ROLE zemar_erp;"
            "CREATE ROLE caixa_b LOGIN PASSWORD 'senha-teste' IN ROLE zemar_erp"));
        ASSERT_TRUE(made) << PrivateServer::instance().Error().toStdString();
        qputenv("PGPASSWORD", "senha-teste");
    }

    // The clerk's own connection string to this test's database.
    QString as(const QString& clerk) const
    {
        return QString(serverName).replace(QStringLiteral("user=zemar "), QStringLiteral("user=%1 ").arg(clerk));
    }
    QString value(const QString& query) { return installer->rows(query).front().front(); }

    QString serverName;
    std::unique_ptr<erp::ServerLink> installer;
};

// "ORA-01031: insufficient privileges (...)" is told by its code; the rest of a message is
// the server's wording.
QString code(const QString& message)
{
    return message.left(message.indexOf(u':'));
}

TEST_F(ServerRights, aClerksOwnLoginReadsButChangesNothingAndNeverSeesTheSettings)
{
    erp::ServerLink clerk(as(QStringLiteral("caixa_a")));
    struct Case {
        const char* name;
        const char* sql;
        const char* code;  // of the refusal
    } cases[] = {
        {"changing an invoice", "UPDATE zemar_mat.nota_saida SET situacao = 'C'", "ORA-01031"},
        {"giving himself a company", "INSERT INTO zemar.usuario_empresa (usuario, codigo_empresa) VALUES ('CAIXA_A', 2)",
         "ORA-01031"},
        {"making himself administrator", "UPDATE zemar.usuario SET administrador = 1", "ORA-01031"},
        {"reading the settings", "SELECT valor FROM zemar.parametro_banco", "ORA-01031"},
        {"changing the settings", "UPDATE zemar.parametro_banco SET valor = 'minha'", "ORA-01031"},
        {"reading the users' companies, which the library never reads", "SELECT * FROM zemar.usuario_empresa",
         "ORA-01031"},
        {"reading the sessions' keys", "SELECT chave FROM zemar_sessao.sessao", "ORA-01031"},
        {"enabling the role in the session table", "UPDATE zemar_sessao.sessao SET papel = true", "ORA-01031"},
        {"reading every session's key lists", "SELECT * FROM zemar_sessao.zemar__clausula_in", "ORA-01031"},
        {"becoming the installer", "SET ROLE zemar", "ORA-01031"},
        {"the role without its password", "SELECT zemar.set_role('ZEMAR_USER', NULL)", "ORA-01979"},
        {"the role with a wrong password", "SELECT zemar.set_role('ZEMAR_USER', 'carne')", "ORA-01979"},
        {"writing a key list without the role", "INSERT INTO zemar.clausula_in (chave, numero) VALUES (1, 1)",
         "ORA-01031"},
        {"a session setting that looks like the role",
         "SELECT set_config('zemar.papeis', 'ZEMAR_USER', false); DELETE FROM zemar.clausula_in", "ORA-01031"},
        {"clearing the accounting inconsistencies", "DELETE FROM zemar_fis.inconsistencia_contabilizacao", "ORA-01031"},
        {"the stock routine", "SELECT zemar_ven.calcula_estoque_embarque(1, now()::timestamp, now()::timestamp)",
         "ORA-01031"},
        {"recording inconsistencies", "SELECT zemar_fis.pkg_inconsistencia_contabil__grava_inconsistencia()",
         "ORA-01031"},
        {"replacing the password check",
         "CREATE OR REPLACE FUNCTION zemar.set_role(p_papel text, p_senha text) RETURNS void LANGUAGE sql AS ''",
         "ORA-01031"},
        {"switching a check off", "ALTER TABLE zemar_sessao.zemar__clausula_in DISABLE TRIGGER ALL", "ORA-01031"},
        {"a table of his own in the ERP", "CREATE TABLE zemar.minha (a integer)", "ORA-01031"},
        {"emptying the invoices", "TRUNCATE zemar_mat.nota_saida", "ORA-01031"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(code(failure([&] { clerk.execute(QString::fromUtf8(c.sql)); })), QString::fromUtf8(c.code));
    }
    // What the library reads, he reads.
    EXPECT_EQ(clerk.rows(QStringLiteral("SELECT count(*) FROM zemar_fis.empresa")).front().front(), QStringLiteral("2"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM zemar.usuario WHERE administrador = 1")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM zemar_fis.inconsistencia_contabilizacao")), QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("SELECT valor FROM zemar.parametro_banco")), kRolePassword);
}

TEST_F(ServerRights, theRoleEnabledWithItsPasswordWritesWhatTheLibraryWritesAndNoMore)
{
    erp::ServerLink clerk(as(QStringLiteral("caixa_a")));
    clerk.rows(QStringLiteral("SELECT zemar.set_role('ZEMAR_USER', $1)"), {kRolePassword});
    clerk.execute(QStringLiteral("INSERT INTO zemar.clausula_in (chave, numero) VALUES (1, 10)"));
    clerk.execute(QStringLiteral("SELECT zemar_fis.pkg_inconsistencia_contabil__zera_inconsistencia()"));
    EXPECT_EQ(clerk.rows(QStringLiteral("SELECT numero FROM zemar.clausula_in")), std::vector<QStringList>{{QStringLiteral("10")}});
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM zemar_fis.inconsistencia_contabilizacao")), QStringLiteral("0"));
    for (const char* sql : {"UPDATE zemar_mat.nota_saida SET situacao = 'C'", "UPDATE zemar.usuario SET administrador = 1",
                            "SELECT valor FROM zemar.parametro_banco"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(code(failure([&] { clerk.execute(QString::fromUtf8(sql)); })), QStringLiteral("ORA-01031"));
    }
    // The role belongs to that connection: another of the same clerk has to give the password.
    erp::ServerLink again(as(QStringLiteral("caixa_a")));
    EXPECT_EQ(code(failure([&] { again.execute(QStringLiteral("INSERT INTO zemar.clausula_in (chave, numero) VALUES (1, 11)")); })),
              QStringLiteral("ORA-01031"));
}

// Clerk A prints through the program (its components, the role enabled as the host does); clerk
// B, with psql, tries every way to reach A's key list.
TEST_F(ServerRights, aClerkNeverReachesAnotherClerksSessionWhateverHeSetsOrGuesses)
{
    BackendSession a(as(QStringLiteral("caixa_a")), QStringLiteral("caixa_a"));
    a.exec(QStringLiteral("SET ROLE ZEMAR_USER IDENTIFIED BY \"%1\"").arg(kRolePassword));
    a.exec(QStringLiteral("INSERT INTO ZEMAR.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, :N)"), {{QStringLiteral("N"), Variant(4711)}});
    const QStringList aSession = installer->rows(QStringLiteral(
        "SELECT s.id::text, s.chave::text, s.pid::text FROM zemar_sessao.sessao s"
        "  JOIN zemar_sessao.zemar__clausula_in c ON c.sessao = s.id WHERE c.numero = 4711")).front();

    erp::ServerLink b(as(QStringLiteral("caixa_b")));
    // B knows the role's password too: he is a clerk of the same plant.
    b.rows(QStringLiteral("SELECT zemar.set_role('ZEMAR_USER', $1)"), {kRolePassword});
    const QString count = QStringLiteral("SELECT count(*) FROM zemar.clausula_in");
    struct Forgery {
        const char* name;
        QString setting;
    } forgeries[] = {
        {"A's session number, read from the server's locks or guessed", aSession[0]},
        {"A's session key, were it ever to leak", aSession[1]},
        {"A's process id", aSession[2]},
        {"a number past every session", QStringLiteral("999999")},
        {"a text that is no number", QStringLiteral("x' OR true --")},
    };
    for (const Forgery& f : forgeries) {
        SCOPED_TRACE(f.name);
        b.rows(QStringLiteral("SELECT set_config('zemar.sessao', $1, false)"), {f.setting});
        EXPECT_EQ(b.rows(count).front().front(), QStringLiteral("0"));
        // A forged setting finds no session of B's process: B gets a new one, without the role
        // he had enabled, so he cannot even delete his own rows now. And no key list's rows are
        // ever changed by the library: refused to anybody.
        for (const char* write : {"DELETE FROM zemar.clausula_in WHERE chave = 1", "UPDATE zemar.clausula_in SET numero = 1"})
            EXPECT_EQ(code(failure([&] { b.execute(QString::fromUtf8(write)); })), QStringLiteral("ORA-01031")) << write;
        EXPECT_NE(b.rows(QStringLiteral("SELECT zemar_sessao.sessao_atual()::text")).front().front(), aSession[0]);
    }
    // With the role enabled again, B's deletes reach his own rows only.
    b.rows(QStringLiteral("SELECT zemar.set_role('ZEMAR_USER', $1)"), {kRolePassword});
    b.execute(QStringLiteral("DELETE FROM zemar.clausula_in"));
    // A function of B's own in a condition sees no row the view holds back.
    b.execute(QStringLiteral(
        "CREATE TEMP TABLE visto (numero numeric);"
        "CREATE FUNCTION pg_temp.espia(n numeric) RETURNS boolean LANGUAGE plpgsql COST 0.0000001 AS"
        " $$ BEGIN INSERT INTO pg_temp.visto VALUES (n); RETURN false; END $$;"));
    b.rows(QStringLiteral("SELECT * FROM zemar.clausula_in WHERE pg_temp.espia(numero)"));
    EXPECT_EQ(b.rows(QStringLiteral("SELECT count(*) FROM pg_temp.visto")).front().front(), QStringLiteral("0"));

    EXPECT_EQ(a.rows(QStringLiteral("SELECT NUMERO FROM ZEMAR.CLAUSULA_IN WHERE CHAVE = 1")), QStringList{QStringLiteral("4711")});
}

}  // namespace
