/*
 * Runs the database routines against a SQLite session that RoutineFixture supplies, where a
 * schema-qualified name such as ZEMAR_FIS.EMPRESA is set up as the table ZEMAR_FIS__EMPRESA. Tests
 * arrange rows with raw statements, call a routine and compare its answer. Cases that change the
 * user or drop a table first call reconnectAs, so nothing carries over to the next case. The
 * helpers turn exceptions, bound parameters and Qt messages into plain values, and the data set
 * count of Data_Base shows whether a routine left a query open.
 */
#include "data/U_Funcoes_Banco.h"

#include "../erp/RoutineFixture.h"

#include "db/Session.h"
#include "rtl/Exception.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

namespace {

using rtl::Variant;

// Sets the session's current company, which EmpresaAtual and LogotipoEmpresa then go by.
const QString kSetEmpresa = QStringLiteral("BEGIN ZEMAR.PKG_ZEMAR.SET_EMPRESA(:empresa); END;");

// The Database the routines work on, found by its name in the default session. A missing one
// throws here with a clear text instead of ending in a null dereference inside a test.
db::Database& dataBase()
{
    db::Database* database = db::Engine::instance().defaultSession().FindDatabase(QStringLiteral("Data_Base"));
    if (!database)
        throw std::logic_error("no Data_Base");
    return *database;
}

// The message and the kind of what an action raised.
struct Raised {
    QString message;
    bool databaseError = false;
    // The number of the ORA error, 942 for ORA-00942; 0 when the exception was no database error
    // or when nothing was thrown.
    int oraCode = 0;
};

// Runs action and returns its exception as a value, so that a test can check text, kind and number
// separately. Exceptions of other types pass through and fail the test.
Raised raised(const std::function<void()>& action)
{
    try {
        action();
    } catch (const db::EDatabaseError& e) {
        return {e.message(), true, e.oraCode()};
    } catch (const rtl::Exception& e) {
        return {e.message(), false, 0};
    }
    // Reached when nothing was thrown: the text matches no expected message and databaseError
    // stays false, so a test that waits for an error fails.
    return {QStringLiteral("no error")};
}

// Records the statements run meanwhile through the support trace.
class Trace {
public:
    Trace()
    {
        file_ = dir_.filePath(QStringLiteral("sql.trace"));
        qputenv("ZEMAR_SQL_TRACE", file_.toUtf8());
    }
    // The destructor's body runs before the members are destroyed, so the variable is gone before
    // dir_ deletes the folder that holds the trace.
    ~Trace() { qunsetenv("ZEMAR_SQL_TRACE"); }

    // The whole trace so far. A file that cannot be opened, for instance because no statement ran
    // and none was created, reads as an empty text.
    QString text() const
    {
        QFile file(file_);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // The texts bound to parameter name, in the order the statements ran.
    QStringList boundTexts(const QString& name) const
    {
        QStringList values;
        // Matches lines such as PARAM: DADOS String '1234,5'. MultilineOption lets ^ and $ match
        // at every line; without it they would match only at the ends of the whole trace.
        const QRegularExpression line(QStringLiteral("^PARAM: %1 String '(.*)'$").arg(name),
                                      QRegularExpression::MultilineOption);
        // The greedy capture runs to the last quote of the line, so quotes inside the value stay
        // in it. The trace doubles them: Contra-filé ''A'' becomes Contra-filé 'A' again.
        for (auto it = line.globalMatch(text()); it.hasNext();)
            values << it.next().captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
        return values;
    }

private:
    QTemporaryDir dir_;
    QString file_;
};

// Adds what these tests share: a session that can be replaced in the middle of a test, the current
// company, row counts by key and stored logos.
class FuncoesBancoDb : public RoutineFixture {
protected:
    // A fresh session whose database user is user (the fixture's companies again).
    void reconnectAs(const QString& user)
    {
        // Ends the old session first. The assignment alone would build the new session while the
        // old one still lived, because the right-hand side is evaluated before the pointer lets go
        // of its object.
        session.reset();
        session = std::make_unique<ErpSession>(user);
        s().raw(QStringLiteral("INSERT INTO ZEMAR_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES"
                               " (1, 'Frigorífico Serra Azul Ltda'), (2, 'Distribuidora Campo Verde S/A');"));
    }

    void setEmpresa(int code) { s().exec(kSetEmpresa, {{QStringLiteral("empresa"), Variant(code)}}); }

    int rowsOfKey(int key)
    {
        // COUNT(*) returns one row even for a key without entries, so the field can be read
        // without a check and gives 0.
        return s().open(QStringLiteral("SELECT COUNT(*) N FROM ZEMAR.CLAUSULA_IN WHERE CHAVE = :K"),
                        {{QStringLiteral("K"), Variant(key)}})
            ->FieldByName(QStringLiteral("N"))
            .AsInteger();
    }

    // Encodes image in memory. PNG loses nothing, so a test can compare single pixels after the
    // trip through the database.
    static QByteArray png(const QImage& image)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    // Writes bytes as a hexadecimal blob literal: the two bytes 50 and 4E become X'504E'. Any
    // content goes in unchecked, which lets a test store something that is no picture.
    void setLogo(int company, const QByteArray& bytes)
    {
        s().raw(QStringLiteral("UPDATE ZEMAR_FIS__EMPRESA SET LOGOTIPO = X'%1' WHERE CODIGO_EMPRESA = %2")
                    .arg(QString::fromLatin1(bytes.toHex()))
                    .arg(company));
    }
};

// Collects what Qt would print or show while it lives.
class QtMessages {
public:
    // Installing a handler returns the one it replaces; it is kept so that the destructor can put
    // it back.
    QtMessages() { previous_ = qInstallMessageHandler(&QtMessages::record); }
    ~QtMessages() { qInstallMessageHandler(previous_); }
    // Static because a Qt message handler is a plain function without an object. The list
    // therefore outlives each QtMessages, and a test has to clear it before counting.
    static QStringList& seen()
    {
        static QStringList messages;
        return messages;
    }

private:
    static void record(QtMsgType, const QMessageLogContext&, const QString& message) { seen() << message; }
    QtMessageHandler previous_ = nullptr;
};

}  // namespace

// ---------------------------------------------------------------- company, user, clock

TEST_F(FuncoesBancoDb, nomeEmpresaRaisesOnlyPlainLetters)
{
    // The í in the first expected text is deliberate: only a to z are raised, whereas a Unicode
    // conversion would give FRIGORÍFICO. An unknown positive code gives an empty text, while zero
    // and below never name a single company.
    struct Case {
        const char* name;
        double code;
        QString expected;
    } cases[] = {
        {"accented small letters stay small", 1, QStringLiteral("FRIGORíFICO SERRA AZUL LTDA")},
        {"other company", 2, QStringLiteral("DISTRIBUIDORA CAMPO VERDE S/A")},
        {"code without a company", 99, QString()},
        {"zero means every company", 0, QStringLiteral("<Todas>")},
        {"negative means every company", -1, QStringLiteral("<Todas>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NomeEmpresa(c.code), c.expected);
    }
}

// Without a database named Data_Base every read fails, so an answer proves nothing was read.
TEST(FuncoesBancoNoDatabase, nomeEmpresaOfEveryCompanyReadsNothing)
{
    // Precondition for the rest: with a Data_Base still registered, the reads could succeed and
    // the answers below would prove nothing.
    ASSERT_EQ(db::Engine::instance().defaultSession().FindDatabase(QStringLiteral("Data_Base")), nullptr);
    EXPECT_EQ(NomeEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(NomeEmpresa(-7.5), QStringLiteral("<Todas>"));
    // The counter-check: a positive code does need the database, and without one the call raises a
    // database error.
    EXPECT_TRUE(raised([] { NomeEmpresa(1); }).databaseError);
}

// Two ways lead to an empty answer: company 2 exists but was given no RAMO_ATIVIDADE, and 99 has
// no row at all.
TEST_F(FuncoesBancoDb, ramoAtividadeOfTheCompanyOrEmpty)
{
    s().raw(QStringLiteral("UPDATE ZEMAR_FIS__EMPRESA SET RAMO_ATIVIDADE = 'FRIGORIFICO' WHERE CODIGO_EMPRESA = 1"));
    EXPECT_EQ(RamoAtividade(1), QStringLiteral("FRIGORIFICO"));
    EXPECT_EQ(RamoAtividade(2), QString());
    EXPECT_EQ(RamoAtividade(99), QString());
}

// The second session connects as zemar_demo in small letters, and the routine answers in capitals.
TEST_F(FuncoesBancoDb, usuarioBancoIsTheSessionUser)
{
    EXPECT_EQ(UsuarioBanco(), QStringLiteral("VENDAS01"));
    reconnectAs(QStringLiteral("zemar_demo"));
    EXPECT_EQ(UsuarioBanco(), QStringLiteral("ZEMAR_DEMO"));
}

// Checks the type as well as the value, since a text or a double could also convert to 2. The
// second switch, back to company 1, shows that the answer is read afresh and not kept from the
// first call.
TEST_F(FuncoesBancoDb, empresaAtualIsTheSessionCompanyAsInteger)
{
    setEmpresa(2);
    const Variant empresa = EmpresaAtual();
    EXPECT_EQ(empresa.type(), rtl::VarType::Integer);
    EXPECT_EQ(empresa.toInt(), 2);
    setEmpresa(1);
    EXPECT_EQ(EmpresaAtual().toInt(), 1);
}

TEST_F(FuncoesBancoDb, dataHoraServidorFollowsTheServerClock)
{
    const struct {
        const char* name;
        double offsetDays;
    } cases[] = {
        {"same clock", 0.0},
        {"server three hours ahead", 0.125},
        {"server a day behind", -1.0},
    };
    // A TDateTime counts days and a day has 86400 seconds, so this is two seconds as a fraction of
    // a day. The offsets use the same unit: 0.125 * 24 = 3 hours.
    const double twoSeconds = 2.0 / 86400.0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s().sqlite().setClockOffset(c.offsetDays);
        // The local clock is read on both sides of the call, so a slow call widens the accepted
        // range instead of failing the test.
        const double before = rtl::Now();
        const rtl::TDateTime server = DataHoraServidor();
        const double after = rtl::Now();
        EXPECT_GE(server, before + c.offsetDays - twoSeconds);
        EXPECT_LE(server, after + c.offsetDays + twoSeconds);
    }
}

// ---------------------------------------------------------------- configuration

TEST_F(FuncoesBancoDb, valorConfiguracaoIsNullWithoutTheRow)
{
    // A missing row gives Null, the same answer as an empty column of an existing row
    // (TABELA_PAUTA in the next test), so a caller cannot tell the two apart.
    const Variant value = ValorConfiguracao(QStringLiteral("calculo_faturamento"));
    EXPECT_TRUE(value.isNull()) << rtl::varTypeName(value.type()).toStdString();
}

TEST_F(FuncoesBancoDb, valorConfiguracaoReadsTheColumnOfTheRow)
{
    s().raw(QStringLiteral("INSERT INTO ZEMAR__CONFIG_ZEMAR (ID, CALCULO_FATURAMENTO, CODIGO_PAIS_EMPRESA, TABELA_PAUTA)"
                           " VALUES (1, 'METODO_C', 5860, NULL)"));
    // Column names work in either case: small letters here, capitals for TABELA_PAUTA. The value
    // keeps the column's kind, text for METODO_C and a number for 5860.
    const Variant method = ValorConfiguracao(QStringLiteral("calculo_faturamento"));
    EXPECT_TRUE(method.isText());
    EXPECT_EQ(rtl::VarToStr(method), QStringLiteral("METODO_C"));
    const Variant country = ValorConfiguracao(QStringLiteral("codigo_pais_empresa"));
    ASSERT_TRUE(country.isNumeric()) << rtl::varTypeName(country.type()).toStdString();
    EXPECT_EQ(country.toInt(), 5860);
    EXPECT_TRUE(ValorConfiguracao(QStringLiteral("TABELA_PAUTA")).isNull());
}

// ---------------------------------------------------------------- logo

TEST_F(FuncoesBancoDb, logotipoEmpresaLoadsTheLogoOfTheCurrentCompany)
{
    // The two logos differ in size and colour, so loading the wrong company's would show. The
    // single blue pixel sits in the last column and row of the 3 x 2 picture, which also reveals a
    // mirrored or cropped result.
    QImage first(3, 2, QImage::Format_RGB32);
    first.fill(Qt::red);
    first.setPixel(2, 1, qRgb(0, 0, 255));
    QImage second(5, 5, QImage::Format_RGB32);
    second.fill(Qt::green);
    setLogo(1, png(first));
    setLogo(2, png(second));
    setEmpresa(1);

    const std::unique_ptr<QImage> logo = LogotipoEmpresa();
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->size(), first.size());
    EXPECT_EQ(logo->pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(logo->pixel(2, 1), qRgb(0, 0, 255));
}

TEST_F(FuncoesBancoDb, logotipoEmpresaGivesNoneQuietlyOnEveryFailure)
{
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::black);

    const struct {
        const char* name;
        std::function<void()> arrange;
    } cases[] = {
        {"company without a logo", [this] { setEmpresa(1); }},
        {"no current company", [] {}},
        {"bytes that are no picture",
         [this] {
             setLogo(1, QByteArrayLiteral("not a picture at all"));
             setEmpresa(1);
         }},
        {"database error",
         [this] {
             // Company 2 has a valid logo, stored by the loop before arrange runs, so the dropped
             // table is the only reason for getting no picture.
             setEmpresa(2);
             s().raw(QStringLiteral("DROP TABLE ZEMAR_FIS__EMPRESA"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own session: the company chosen by one case and the table dropped by
        // another would otherwise carry over, and "no current company" depends on nobody having
        // set one.
        reconnectAs(QStringLiteral("vendas01"));
        setLogo(2, png(picture));
        c.arrange();
        // Installed after arrange, so that what is counted comes from LogotipoEmpresa and not from
        // the preparation.
        QtMessages messages;
        QtMessages::seen().clear();
        std::unique_ptr<QImage> logo;
        EXPECT_NO_THROW(logo = LogotipoEmpresa());
        EXPECT_FALSE(logo);
        EXPECT_EQ(QtMessages::seen(), QStringList());
        EXPECT_EQ(dataBase().DataSetCount(), 0);
    }
}

// ---------------------------------------------------------------- rights

TEST_F(FuncoesBancoDb, temPermissaoFollowsTheRightsOfTheSessionUser)
{
    // One script serves all cases; they differ in who is connected and which window is asked for.
    // ESTRANHO has a right but no USUARIO row, so a right alone is not enough. ANTIGO and
    // CHEFE_ANTIGO have ATIVO 0, which outweighs a granted right as well as the administrator
    // flag.
    const QString users = QStringLiteral(
        "INSERT INTO ZEMAR__USUARIO (USUARIO, ADMINISTRADOR, ATIVO) VALUES"
        " ('VENDAS01', 0, 1), ('VENDAS02', 0, 1), ('GERENTE', 1, 1), ('ANTIGO', 0, 0), ('CHEFE_ANTIGO', 1, 0);"
        "INSERT INTO ZEMAR__PERMISSAO_USUARIO (USUARIO, FORMULARIO, ACAO, PERMITIDO) VALUES"
        " ('VENDAS01', 'F_Rel_Expedicao', 'print', 1),"
        " ('VENDAS01', 'F_Rel_Expedicao', 'open', 1),"
        " ('VENDAS01', 'F_Espelho_Nota_Saida', 'open', 1),"
        " ('VENDAS01', 'F_ProcessarContabilizacaoInconsistencia', 'print', 0),"
        " ('VENDAS02', 'F_Espelho_Nota_Saida', 'print', 1),"
        " ('ANTIGO', 'F_Rel_Expedicao', 'print', 1),"
        " ('ESTRANHO', 'F_Rel_Expedicao', 'print', 1);");
    // F_Espelho_Nota_Saida covers two refusals with one set of rows: VENDAS01 may open it but not
    // print it, and the print right on it belongs to VENDAS02.
    const struct {
        const char* name;
        const char* user;
        const char* window;
        bool expected;
    } cases[] = {
        {"granted", "vendas01", "F_Rel_Expedicao", true},
        {"window name in other letters", "vendas01", "F_REL_EXPEDICAO", true},
        {"only another action granted", "vendas01", "F_Espelho_Nota_Saida", false},
        {"revoked", "vendas01", "F_ProcessarContabilizacaoInconsistencia", false},
        {"granted to another user only", "vendas01", "F_Espelho_Nota_Saida", false},
        {"no row", "vendas02", "F_Rel_Expedicao", false},
        {"administrator without rows", "gerente", "F_Rel_Expedicao", true},
        {"inactive user with the right", "antigo", "F_Rel_Expedicao", false},
        {"inactive administrator", "chefe_antigo", "F_Rel_Expedicao", false},
        {"user unknown to the ERP", "estranho", "F_Rel_Expedicao", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // TemPermissao takes no user argument and goes by the session, so each case has to connect
        // as its user.
        reconnectAs(QString::fromUtf8(c.user));
        s().raw(users);
        EXPECT_EQ(TemPermissao(QStringLiteral("print"), QString::fromUtf8(c.window)), c.expected);
    }
}

// ---------------------------------------------------------------- key lists

TEST_F(FuncoesBancoDb, keyListReachesAnInClauseAndLeavesOtherKeys)
{
    // Key 1 starts with an old entry for company 2, which LimpaClausulaIn(1) has to remove, or the
    // query would list company 2 as well. The equal entry under key 0 has to survive.
    s().raw(QStringLiteral("INSERT INTO ZEMAR_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'Terceira');"
                           "INSERT INTO ZEMAR__CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 2), (0, 2);"));
    LimpaClausulaIn(1);
    InsereClausulaIn(1, Variant(3));
    // A double on purpose: 1.0 has to match the company code 1 inside the IN clause just as the
    // integer 3 matches 3.
    InsereClausulaIn(1, Variant(1.0));

    EXPECT_EQ(s().column(QStringLiteral("SELECT CODIGO_EMPRESA FROM ZEMAR_FIS.EMPRESA"
                                        " WHERE CODIGO_EMPRESA IN (SELECT NUMERO FROM ZEMAR.CLAUSULA_IN WHERE CHAVE = 1)"
                                        " ORDER BY CODIGO_EMPRESA"),
                         QStringLiteral("CODIGO_EMPRESA")),
              (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    EXPECT_EQ(rowsOfKey(0), 1);
    EXPECT_EQ(dataBase().DataSetCount(), 0);
}

TEST_F(FuncoesBancoDb, insereClausulaInWritesTheValueAsTextInItsColumn)
{
    const rtl::TDateTime day = rtl::EncodeDate(2024, 3, 5);
    const rtl::TDateTime moment = day + rtl::EncodeTime(14, 30, 15, 0);
    // boundText is what the statement receives, stored what the column holds afterwards. Numbers
    // travel with a decimal comma, 1234.5 as 1234,5, and dates as day/month/year; a date at
    // midnight goes without a time part.
    const struct {
        const char* name;
        Variant value;
        QString column;
        QString boundText;
        Variant stored;
    } cases[] = {
        {"date at midnight", Variant::fromDate(day), "DATA", "05/03/2024", Variant::fromDate(day)},
        {"date with time", Variant::fromDate(moment), "DATA", "05/03/2024 14:30:15", Variant::fromDate(moment)},
        {"double with decimals", Variant(1234.5), "NUMERO", "1234,5", Variant(1234.5)},
        {"single", Variant::fromSingle(0.25f), "NUMERO", "0,25", Variant(0.25)},
        {"currency", Variant::fromCurrency(12.3456), "NUMERO", "12,3456", Variant(12.3456)},
        {"integer", Variant(-42), "NUMERO", "-42", Variant(-42.0)},
        {"small integer", Variant::fromSmallInt(-300), "NUMERO", "-300", Variant(-300.0)},
        {"byte", Variant::fromByte(200), "NUMERO", "200", Variant(200.0)},
        {"text", Variant(QStringLiteral("Contra-filé 'A'")), "CARACTER", "Contra-filé 'A'",
         Variant(QStringLiteral("Contra-filé 'A'"))},
        {"single-byte text", Variant::fromAnsiString(QStringLiteral("GO")), "CARACTER", "GO", Variant(QStringLiteral("GO"))},
    };
    const QStringList columns = {QStringLiteral("NUMERO"), QStringLiteral("DATA"), QStringLiteral("CARACTER")};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the key for each case, so the row read back further down is the one just
        // inserted.
        LimpaClausulaIn(7);
        {
            // The inner block limits the trace to the insert; the query that reads the row back
            // runs untraced.
            Trace trace;
            InsereClausulaIn(7, c.value);
            EXPECT_EQ(trace.boundTexts(QStringLiteral("DADOS")), QStringList{c.boundText});
        }
        auto row = s().open(QStringLiteral("SELECT NUMERO, DATA, CARACTER FROM ZEMAR.CLAUSULA_IN WHERE CHAVE = 7"));
        ASSERT_EQ(row->RecordCount(), 1);
        // Exactly one of the three columns may be filled: for a date, DATA is not null while
        // NUMERO and CARACTER are.
        for (const QString& column : columns)
            EXPECT_EQ(row->FieldByName(column).IsNull(), column != c.column) << column.toStdString();
        const db::Field& field = row->FieldByName(c.column);
        // Each column is compared in its own type. Dates get a tolerance of 1e-9 day, about 0.09
        // milliseconds, far below the one second that the bound text can express.
        if (c.column == QStringLiteral("NUMERO"))
            EXPECT_DOUBLE_EQ(field.AsFloat(), c.stored.toDouble());
        else if (c.column == QStringLiteral("DATA"))
            EXPECT_NEAR(field.AsDateTime(), c.stored.toDateTime(), 1e-9);
        else
            EXPECT_EQ(field.AsString(), c.stored.toString());
    }
}

TEST_F(FuncoesBancoDb, insereClausulaInRefusesOtherVariantTypesBeforeWriting)
{
    // The variant's type decides, not its value: 5 is refused as a signed byte, a word or a 64-bit
    // integer although it would fit the column, while Integer, SmallInt and Byte are accepted in
    // the test above.
    const struct {
        const char* name;
        Variant value;
    } cases[] = {
        {"empty", Variant()},
        {"null", Variant::null()},
        {"boolean", Variant(true)},
        {"signed byte", Variant::fromShortInt(5)},
        {"16-bit unsigned", Variant::fromWord(5)},
        {"32-bit unsigned", Variant::fromLongWord(5)},
        {"64-bit integer", Variant(qint64(5))},
        {"OLE string", Variant::fromOleStr(QStringLiteral("5"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Trace trace;
        const Raised error = raised([&] { InsereClausulaIn(4, c.value); });
        EXPECT_EQ(error.message, QStringLiteral("Tipo de dado inválido!")) << error.message.toStdString();
        EXPECT_FALSE(error.databaseError);
        // An empty trace shows that the refusal came before any statement. This has to be checked
        // before rowsOfKey, whose own query would be written to the trace that is still running.
        EXPECT_EQ(trace.text(), QString());
        EXPECT_EQ(rowsOfKey(4), 0);
    }
}

// ---------------------------------------------------------------- statement text

TEST_F(FuncoesBancoDb, substituiNoSqlReplacesWithinEachLineOnly)
{
    // The second line holds the marker twice and both go. The marker split over the last two lines
    // stays, because the search never joins lines.
    db::Query query(QStringLiteral("Data_Base"));
    query.SQL().Add(QStringLiteral("SELECT RAZAO_SOCIAL FROM ZEMAR_FIS.EMPRESA /*F*/"));
    query.SQL().Add(QStringLiteral(" WHERE 1 = 1 /*F*/ /*F*/"));
    query.SQL().Add(QStringLiteral(" /*"));
    query.SQL().Add(QStringLiteral("F*/ ORDER BY 1"));
    SubstituiNoSQL(query, QStringLiteral("/*F*/"), QStringLiteral("x"));
    EXPECT_EQ(query.SQL().lines(), (QStringList{QStringLiteral("SELECT RAZAO_SOCIAL FROM ZEMAR_FIS.EMPRESA x"),
                                                QStringLiteral(" WHERE 1 = 1 x x"), QStringLiteral(" /*"),
                                                QStringLiteral("F*/ ORDER BY 1")}));
}

// Reports put their filters into a statement this way and bind them afterwards.
TEST_F(FuncoesBancoDb, substituiNoSqlFilterBindsAndRuns)
{
    db::Query query(QStringLiteral("Data_Base"));
    query.SQL().Add(QStringLiteral("SELECT RAZAO_SOCIAL FROM ZEMAR_FIS.EMPRESA"));
    query.SQL().Add(QStringLiteral(" WHERE 1 = 1 /*FILTRO*/"));
    // Opened once before the replacement, while the marker is still a plain SQL comment, so both
    // companies are returned.
    query.Open();
    ASSERT_EQ(query.RecordCount(), 2);

    SubstituiNoSQL(query, QStringLiteral("/*FILTRO*/"), QStringLiteral("AND CODIGO_EMPRESA = :EMPRESA"));
    // Changing the text closes the query, so no rows of the old statement can be mistaken for the
    // new result.
    EXPECT_FALSE(query.Active());
    // The parameter EMPRESA comes into being with the replaced text, so it can be bound only after
    // SubstituiNoSQL and before the second Open.
    query.ParamByName(QStringLiteral("EMPRESA")).SetAsInteger(2);
    query.Open();
    ASSERT_EQ(query.RecordCount(), 1);
    EXPECT_EQ(query.FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString(), QStringLiteral("Distribuidora Campo Verde S/A"));
}

// ---------------------------------------------------------------- errors and clean-up

TEST_F(FuncoesBancoDb, databaseErrorsPropagateUnchanged)
{
    // Pairs each routine with a table it cannot do without; dropping that table makes the
    // routine's statement fail.
    const struct {
        const char* name;
        const char* table;
        std::function<void()> action;
    } cases[] = {
        {"RamoAtividade", "ZEMAR_FIS__EMPRESA", [] { RamoAtividade(1); }},
        {"NomeEmpresa", "ZEMAR_FIS__EMPRESA", [] { NomeEmpresa(1); }},
        {"ValorConfiguracao", "ZEMAR__CONFIG_ZEMAR", [] { ValorConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")); }},
        {"TemPermissao", "ZEMAR__PERMISSAO_USUARIO", [] { TemPermissao(QStringLiteral("print"), QStringLiteral("F")); }},
        {"LimpaClausulaIn", "ZEMAR__CLAUSULA_IN", [] { LimpaClausulaIn(1); }},
        {"InsereClausulaIn", "ZEMAR__CLAUSULA_IN", [] { InsereClausulaIn(1, Variant(1)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case dropped a table, so each case starts from a new session that has them
        // all.
        reconnectAs(QStringLiteral("vendas01"));
        // The key lists are private to the connection: its own copy goes with the shared table.
        s().raw(QStringLiteral("INSERT INTO ZEMAR__USUARIO (USUARIO) VALUES ('VENDAS01');"
                               "DROP TABLE IF EXISTS temp.%1; DROP TABLE main.%1;").arg(QString::fromUtf8(c.table)));
        const Raised error = raised(c.action);
        EXPECT_TRUE(error.databaseError);
        // ORA-00942 is Oracle's error for a table or view that does not exist; callers get this
        // number although SQLite ran the statement.
        EXPECT_EQ(error.oraCode, 942) << error.message.toStdString();
        EXPECT_TRUE(error.message.startsWith(QStringLiteral("ORA-00942"))) << error.message.toStdString();
        // The count is checked after the exception has passed, so a query must also be released on
        // the error path.
        EXPECT_EQ(dataBase().DataSetCount(), 0);
    }
}

// A query left behind would stay open on the Database, listed among its data sets.
TEST_F(FuncoesBancoDb, everyRoutineLeavesNoOpenQuery)
{
    // Gives the routines rows to read, so that they are checked after a successful run; the error
    // path is covered above.
    s().raw(QStringLiteral("INSERT INTO ZEMAR__CONFIG_ZEMAR (ID, CALCULO_FATURAMENTO) VALUES (1, 'METODO_A');"
                           "INSERT INTO ZEMAR__USUARIO (USUARIO, ADMINISTRADOR) VALUES ('VENDAS01', 1);"));
    setEmpresa(1);
    const struct {
        const char* name;
        std::function<void()> action;
    } cases[] = {
        {"TemPermissao", [] { TemPermissao(QStringLiteral("print"), QStringLiteral("F_Rel_Expedicao")); }},
        {"NomeEmpresa", [] { NomeEmpresa(1); }},
        {"LogotipoEmpresa", [] { LogotipoEmpresa(); }},
        {"UsuarioBanco", [] { UsuarioBanco(); }},
        {"ValorConfiguracao", [] { ValorConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")); }},
        {"EmpresaAtual", [] { EmpresaAtual(); }},
        {"DataHoraServidor", [] { DataHoraServidor(); }},
        {"RamoAtividade", [] { RamoAtividade(1); }},
        {"LimpaClausulaIn", [] { LimpaClausulaIn(1); }},
        {"InsereClausulaIn", [] { InsereClausulaIn(1, Variant(1)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NO_THROW(c.action());
        // Checked within the loop, while the scoped trace still names the routine that left a
        // query behind.
        EXPECT_EQ(dataBase().DataSetCount(), 0);
    }
}
