/*
 * Checks the function that turns a database error text into the message shown to the user.
 * mensagem() sends a text through the dialog's own statement, and the tables of cases pair each
 * text with the message expected. The first two tests use texts written out by hand; the last one
 * provokes real failures in this database and feeds their texts to the same function, so the
 * errors raised here must keep the form the function understands.
 */
#include "RoutineFixture.h"

namespace {

using rtl::Variant;

const QString kDuplicado = QStringLiteral("Registro duplicado: já existe um cadastro com estes dados.");
const QString kObjeto = QStringLiteral("Objeto não encontrado no banco de dados. Entre em contato com o suporte.");
const QString kConexao = QStringLiteral("A conexão com o banco de dados foi perdida. Feche o sistema e entre novamente.");
// The fallback: given for codes without a message of their own and for an error raised on purpose
// with an empty text.
const QString kGenerico = QStringLiteral(
    "Ocorreu um erro no banco de dados. Copie as informações técnicas e entre em contato com o suporte.");

class PkgErroTest : public RoutineFixture {
protected:
    // The error dialog's own statement, with the numbered parameter bound as text.
    QString mensagem(const QString& error)
    {
        auto q = s().query(QStringLiteral("select zemar.pkg_erro.mensagem_erro(:1) mensagem from dual"));
        // The parameter's name is the digit itself, so it is looked up as "1", not by position.
        q->ParamByName(QStringLiteral("1")).SetAsString(error);
        q->Open();
        return q->FieldByName(QStringLiteral("mensagem")).AsString();
    }
};

TEST_F(PkgErroTest, oracleTextsBecomeTheMessageOfTheirKind)
{
    struct Case {
        const char* name;
        QString error;
        QString message;
    };
    // For a missing value the column is the last of the quoted names:
    // "ZEMAR_VEN"."PEDIDO"."CODIGO_CLIENTE" gives CODIGO_CLIENTE. Without quoted names the message
    // ends before the colon. The second case has its code on the second line, so looking at the
    // start of the text is not enough.
    const Case cases[] = {
        {"duplicate key", QStringLiteral("ORA-00001: unique constraint (ZEMAR_VEN.PK_PEDIDO) violated"), kDuplicado},
        {"duplicate behind the driver's own line", QStringLiteral("General SQL error.\nORA-00001: unique constraint (X) violated"), kDuplicado},
        {"missing value names its column",
         QStringLiteral("ORA-01400: cannot insert NULL into (\"ZEMAR_VEN\".\"PEDIDO\".\"CODIGO_CLIENTE\")"),
         QStringLiteral("Campo obrigatório não informado: CODIGO_CLIENTE.")},
        {"value made null names its column",
         QStringLiteral("ORA-01407: cannot update (\"ZEMAR_FIN\".\"CLIENTE\".\"RAZAO_SOCIAL\") to NULL"),
         QStringLiteral("Campo obrigatório não informado: RAZAO_SOCIAL.")},
        {"missing value without a column", QStringLiteral("ORA-01400: cannot insert NULL"),
         QStringLiteral("Campo obrigatório não informado.")},
        {"unknown table", QStringLiteral("ORA-00942: table or view does not exist"), kObjeto},
        {"unknown column", QStringLiteral("ORA-00904: \"X\".\"Y\": invalid identifier"), kObjeto},
        {"unknown object", QStringLiteral("ORA-04043: object ZEMAR.PKG_NADA does not exist"), kObjeto},
        {"session ended", QStringLiteral("ORA-03113: end-of-file on communication channel"), kConexao},
        {"not connected", QStringLiteral("ORA-03114: not connected to ORACLE"), kConexao},
        {"no listener", QStringLiteral("ORA-12541: TNS:no listener"), kConexao},
        {"any other code", QStringLiteral("ORA-01722: invalid number"), kGenerico},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mensagem(c.error), c.message);
    }
}

TEST_F(PkgErroTest, textsMeantForTheUserPassThrough)
{
    struct Case {
        const char* name;
        QString error;
        QString message;
    };
    // A code raised on purpose, such as 20002 or 20150, wins wherever it stands: the second case
    // has ORA-06510 above it. Only the text of its own line is kept, so the ORA-06512 lines of the
    // call stack go. A text without any ORA code comes back unchanged.
    const Case cases[] = {
        {"raised on purpose, without the call stack",
         QStringLiteral("ORA-20002: Empresa 99 não cadastrada.\nORA-06512: at \"ZEMAR.PKG_ZEMAR\", line 12\nORA-06512: at line 1"),
         QStringLiteral("Empresa 99 não cadastrada.")},
        {"raised on purpose under a stack line",
         QStringLiteral("ORA-06510: PL/SQL: unhandled user-defined exception\nORA-20150: Cliente bloqueado para faturamento."),
         QStringLiteral("Cliente bloqueado para faturamento.")},
        {"the program's own text", QStringLiteral("Tipo de dado inválido!"), QStringLiteral("Tipo de dado inválido!")},
        {"raised on purpose without a text", QStringLiteral("ORA-20001: "), kGenerico},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mensagem(c.error), c.message);
    }
}

TEST_F(PkgErroTest, failuresOfThisDatabaseAreRecognised)
{
    struct Case {
        const char* name;
        // Kept as a function so that building the table runs nothing; each statement fails later,
        // inside failure() and under its own trace.
        std::function<void()> failing;
        QString message;
    };
    // The cases count on the fixture's data: company 1 must already exist for the duplicate, and
    // company 42 must not.
    const Case cases[] = {
        {"company inserted twice",
         [&] { s().exec(QStringLiteral("INSERT INTO ZEMAR_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'X')")); },
         kDuplicado},
        {"company without its name",
         [&] { s().exec(QStringLiteral("INSERT INTO ZEMAR_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (7)")); },
         QStringLiteral("Campo obrigatório não informado: RAZAO_SOCIAL.")},
        {"table of no schema", [&] { s().open(QStringLiteral("SELECT * FROM ZEMAR_VEN.NAO_EXISTE")); }, kObjeto},
        {"unknown company",
         [&] { s().exec(QStringLiteral("BEGIN ZEMAR.PKG_ZEMAR.SET_EMPRESA(:e); END;"), {{QStringLiteral("e"), Variant(42.0)}}); },
         QStringLiteral("Empresa 42 não cadastrada.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString error = failure(c.failing);
        // Texts without an ORA code pass through unchanged, so a failure in another form is
        // stopped here, before its message is compared. ASSERT leaves the whole test, and the
        // cases after it do not run.
        ASSERT_TRUE(error.startsWith(QLatin1String("ORA-"))) << error.toStdString();
        EXPECT_EQ(mensagem(error), c.message) << error.toStdString();
    }
}

}  // namespace
