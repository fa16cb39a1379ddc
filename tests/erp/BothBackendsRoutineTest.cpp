// The ERP's stored routines on both backends, with the same fixtures, the same Oracle statements
// as the library writes them and the same expected results: the C++ routines of the embedded
// database and the PL/pgSQL ones of the server, reached through the server's translation.
#include "BackendSession.h"

#include "erp/server/ServerLink.h"
#include "erp/server/ServerSchema.h"
#include "rtl/DateTime.h"


namespace {

using rtl::Variant;
using Row = std::vector<Variant>;

// The whole part of count is the calendar day and the fraction the time of day, so 45376 is
// 25/03/2024 and 45376.5 is noon of that day.
Variant day(double count)
{
    return Variant::fromDate(count);
}

// Every test of this fixture runs once per backend name and gets a session of its own, so nothing
// a test writes, nor the current company it sets, reaches the next one. The tests talk to the
// session alone and rarely ask which backend is behind it.
class BothBackends : public ::testing::TestWithParam<const char*> {
protected:
    // Leaves an open session over an installed schema with companies 1 and 2 and no current
    // company. The two branches differ because the one-argument BackendSession installs the schema
    // and routines itself, while the two-argument one expects to find them in the database.
    void SetUp() override
    {
        // The parameter is a C string; turning one side into std::string makes this a comparison
        // of the text and not of two pointers.
        if (GetParam() == std::string("server")) {
            // GTEST_SKIP returns from this function at once, so session stays null. A derived
            // fixture that goes on after this call has to ask IsSkipped() first.
            if (!PrivateServer::instance().Running())
                GTEST_SKIP() << "no private PostgreSQL server: " << PrivateServer::instance().Error().toStdString();
            // The connection string names a database created for this test alone, so tests cannot
            // collide on keys although they share one server process.
            serverName = PrivateServer::newDatabase();
            erp::ServerLink link(serverName);
            // This has to come before the session is opened: for a server the BackendSession
            // constructor installs nothing, and the inserts below need the tables.
            erp::installServerSchema(link);
            session = std::make_unique<BackendSession>(serverName, QStringLiteral("zemar"));
        } else {
            session = std::make_unique<BackendSession>(QStringLiteral("zemar"));
        }
        // The tests rely on these two rows: 1 and 2 can be made current, while a number such as 99
        // or 42 is refused for want of a row.
        insert(QStringLiteral("ZEMAR_FIS.EMPRESA"), {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("RAZAO_SOCIAL")},
               {{Variant(1), Variant(QStringLiteral("Frigorífico Serra Azul Ltda"))},
                {Variant(2), Variant(QStringLiteral("Distribuidora Campo Verde S/A"))}});
    }

    // Dereferences session without a check, so it may be called only once SetUp has created it,
    // which it does not do for a skipped test.
    BackendSession& s() { return *session; }

    // Fixture rows through the components with bound values: the same text serves both backends.
    void insert(const QString& table, const QStringList& columns, const std::vector<Row>& rows)
    {
        // Each column also names its own parameter, so a column may appear only once in the list.
        QStringList binds;
        for (const QString& column : columns)
            binds << u':' + column;
        // For EMPRESA with its two columns this gives INSERT INTO ZEMAR_FIS.EMPRESA
        // (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (:CODIGO_EMPRESA, :RAZAO_SOCIAL).
        const QString text = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(table, columns.join(QStringLiteral(", ")), binds.join(QStringLiteral(", ")));
        for (const Row& row : rows) {
            Binds values;
            // Values are matched to columns by position alone. A row must have as many values as
            // there are columns: a longer one would index past the list, and a shorter one would
            // leave parameters without a value.
            for (size_t c = 0; c < row.size(); ++c)
                values.emplace_back(columns[qsizetype(c)], row[c]);
            // One statement runs per row, and a refusal by the database leaves this function as an
            // exception, which ends the test unless the caller catches it.
            s().exec(text, values);
        }
    }

    // Passes the value on as it is, null included, so the checks and their ORA- texts are the
    // routine's own. A refusal arrives as an exception, which the tests turn into text with
    // failure().
    void setEmpresa(const Variant& company)
    {
        s().exec(QStringLiteral("BEGIN ZEMAR.PKG_ZEMAR.SET_EMPRESA(:empresa); END;"),
                 {{QStringLiteral("empresa"), company}});
    }
    // The select from dual gives one row even when no company is set, so that state reads as a
    // list with one empty text and not as an empty list.
    QStringList empresaAtual()
    {
        return s().rows(QStringLiteral("select ZEMAR.PKG_ZEMAR.Get_Empresa EMPRESA from dual"));
    }

    // Stays empty on the embedded backend. On the server it is kept so that a test can open a
    // second connection to the same database beside the session.
    QString serverName;
    // Null until SetUp gets past the skip. Its destruction with the fixture closes the database
    // handle.
    std::unique_ptr<BackendSession> session;
};

// The generator makes the backend's name the suffix of each test's name, so a failure report tells
// which of the two broke.
INSTANTIATE_TEST_SUITE_P(Backends, BothBackends, ::testing::Values("embedded", "server"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// ---- PKG_ZEMAR, PERMISSAO_EMPRESA, SET_NLS_PARAMETERS, the role ----

TEST_P(BothBackends, currentCompanyFollowsEachSetAndARefusalKeepsIt)
{
    // A session that has set no company answers with null, which reads as empty text, and raises
    // no error.
    EXPECT_EQ(empresaAtual(), QStringList{QString()});
    // The company is bound as a floating-point number and must still come back as "2", without
    // decimals.
    setEmpresa(Variant(2.0));
    EXPECT_EQ(empresaAtual(), QStringList{QStringLiteral("2")});
    // Company 1 is now the value that both refusals below have to leave in place.
    setEmpresa(Variant(1.0));
    struct Case {
        const char* name;
        Variant company;
        QString error;
    };
    // The two refusals carry different codes: 99 is a number without a row in EMPRESA, while null
    // is turned down as not informed.
    const Case cases[] = {
        {"company without a row", Variant(99.0), QStringLiteral("ORA-20002: Empresa 99 não cadastrada.")},
        {"no company at all", Variant::null(), QStringLiteral("ORA-20001: Código da empresa não informado.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // failure() runs the call and gives back the text of what it threw. The next line then
        // reads the company again, since a routine that stored the value before checking it would
        // leave 99 or null behind.
        EXPECT_EQ(failure([&] { setEmpresa(c.company); }), c.error);
        EXPECT_EQ(empresaAtual(), QStringList{QStringLiteral("1")});
    }
    // Reading the name back through a bound key also shows that its accented letter survives the
    // trip in and out of either backend.
    EXPECT_EQ(s().rows(QStringLiteral("SELECT RAZAO_SOCIAL FROM ZEMAR_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E"),
                       {{QStringLiteral("E"), Variant(1)}}),
              QStringList{QStringLiteral("Frigorífico Serra Azul Ltda")});
}

TEST_P(BothBackends, companyPermissionFollowsTheUsersRowsAndGrants)
{
    // With a third company the list covers three situations at once: 2 is granted to the user, 3
    // to another user and 1 to nobody.
    insert(QStringLiteral("ZEMAR_FIS.EMPRESA"), {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("RAZAO_SOCIAL")},
           {{Variant(3), Variant(QStringLiteral("C Curtume"))}});
    // The function is called once per candidate row with the table's bare name as qualifier, as
    // application statements write it. The order by makes the lists comparable.
    const QString permitidas = QStringLiteral("select codigo_empresa from zemar_fis.empresa where ZEMAR.PERMISSAO_EMPRESA( empresa.codigo_empresa) = 1"
        " order by codigo_empresa");
    struct Case {
        const char* name;
        int administrador;
        int ativo;
        QStringList companies;
    };
    // The session's user is ZEMAR; company 2 is granted to him, company 3 to somebody else.
    const Case cases[] = {
        {"administrator sees every company", 1, 1, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
        {"user sees the companies granted to him", 0, 1, {QStringLiteral("2")}},
        {"inactive user sees none despite his grants", 0, 0, {}},
    };
    // The grants go in before any row of USUARIO exists, so the first check shows that a grant by
    // itself permits nothing: the user must also be registered.
    insert(QStringLiteral("ZEMAR.USUARIO_EMPRESA"), {QStringLiteral("USUARIO"), QStringLiteral("CODIGO_EMPRESA")},
           {{Variant(QStringLiteral("ZEMAR")), Variant(2)}, {Variant(QStringLiteral("OUTRO")), Variant(3)}});
    EXPECT_EQ(s().rows(permitidas), QStringList{}) << "unknown user";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the table leaves one row for the user in each case. The grants stay, so the
        // differences in the result come from the two flags alone.
        s().exec(QStringLiteral("DELETE FROM ZEMAR.USUARIO"));
        insert(QStringLiteral("ZEMAR.USUARIO"), {QStringLiteral("USUARIO"), QStringLiteral("ADMINISTRADOR"), QStringLiteral("ATIVO")},
               {{Variant(QStringLiteral("ZEMAR")), Variant(c.administrador), Variant(c.ativo)}});
        EXPECT_EQ(s().rows(permitidas), c.companies);
    }
    // A null company must give the number 0. A null answer would read as empty text here.
    EXPECT_EQ(s().rows(QStringLiteral("SELECT ZEMAR.PERMISSAO_EMPRESA(NULL) NENHUMA FROM DUAL")),
              QStringList{QStringLiteral("0")});
}

TEST_P(BothBackends, roleIsEnabledOnlyByThePasswordOfTheDatabaseSetting)
{
    // Role and password are part of the statement's text because SET ROLE takes them as words and
    // not as bound values.
    const auto setRole = [&](const QString& role, const QString& password) {
        s().exec(QStringLiteral("SET ROLE %1 IDENTIFIED BY %2").arg(role, password));
    };
    // While the setting has no row the role counts as not granted, whatever password is offered.
    // The answer is therefore ORA-01924 and not the wrong-password code.
    EXPECT_EQ(failure([&] { setRole(QStringLiteral("ZEMAR_USER"), QStringLiteral("qualquer")); }),
              QStringLiteral("ORA-01924: role 'ZEMAR_USER' not granted or does not exist"));
    insert(QStringLiteral("ZEMAR.PARAMETRO_BANCO"), {QStringLiteral("NOME"), QStringLiteral("VALOR")},
           {{Variant(QStringLiteral("SENHA_ROLE_ZEMAR_USER")), Variant(QStringLiteral("Frio2024"))}});
    // Has to stand between the insert and the cases. Without it the embedded backend would still
    // hold the state of the first check and refuse the right password too.
    s().rereadRoutines();
    struct Case {
        const char* name;
        QString role;
        QString password;
        QString error;
    };
    // The wrong password differs from the right one in the case of its first letter alone, so
    // passwords are compared exactly, while the last case shows that the role's name is accepted
    // in lower case. "no error" is the text failure() gives when nothing was thrown.
    const Case cases[] = {
        {"other password", QStringLiteral("ZEMAR_USER"), QStringLiteral("frio2024"),
         QStringLiteral("ORA-01979: missing or invalid password for role 'ZEMAR_USER'")},
        {"other role", QStringLiteral("DBA"), QStringLiteral("Frio2024"),
         QStringLiteral("ORA-01924: role 'DBA' not granted or does not exist")},
        {"the setting's password", QStringLiteral("zemar_user"), QStringLiteral("Frio2024"), QStringLiteral("no error")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failure([&] { setRole(c.role, c.password); }), c.error);
    }
}

// The key lists are written as the library's InsereClausulaIn writes them: every value bound as
// text in the formats SET_NLS_PARAMETERS gives the session.
TEST_P(BothBackends, keyListTextsAreReadInTheSessionsFormats)
{
    // Must run before the cases: the texts bound below have a decimal comma and the day before the
    // month, and are read by the session's formats.
    s().exec(QStringLiteral("BEGIN ZEMAR.SET_NLS_PARAMETERS; END;"));
    struct Case {
        const char* column;
        QString text;
        QString stored;
    };
    // Each column text brings the parenthesis that closes the column list opened in the insert
    // below. The stored text is key, number, date and characters joined by "|", so "1|1234,5||" is
    // key 1 with a number and two nulls. A date at midnight reads back without a time, one at
    // 10:30 with it.
    const Case cases[] = {
        {"NUMERO ) ", QStringLiteral("1234,5"), QStringLiteral("1|1234,5||")},
        {"DATA )", QStringLiteral("15/03/2024"), QStringLiteral("1||15/03/2024|")},
        {"DATA )", QStringLiteral("15/03/2024 10:30:00"), QStringLiteral("1||15/03/2024 10:30:00|")},
        {"CARACTER ) ", QStringLiteral("Frigorífico"), QStringLiteral("1|||Frigorífico")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Removes the row of the case before, because the select at the end of the loop has no
        // condition and must find a single row. DELETE without FROM and the mixed-case parameter
        // name are Oracle spellings that both backends have to accept.
        s().exec(QStringLiteral("DELETE ZEMAR.CLAUSULA_IN WHERE CHAVE = :Chave"), {{QStringLiteral("Chave"), Variant(1)}});
        auto q = s().query(QStringLiteral("INSERT INTO ZEMAR.CLAUSULA_IN ( CHAVE , \n%1\nVALUES ( :CHAVE , :DADOS )")
                               .arg(QString::fromLatin1(c.column)));
        q->ParamByName(QStringLiteral("CHAVE")).SetAsInteger(1);
        // The value is bound as text for all three columns. Turning "1234,5" into a number or
        // "15/03/2024" into a date is thus left to the backend, which is what this test is about.
        q->ParamByName(QStringLiteral("DADOS")).SetAsString(c.text);
        q->ExecSQL();
        EXPECT_EQ(s().rows(QStringLiteral("SELECT CHAVE, NUMERO, DATA, CARACTER FROM ZEMAR.CLAUSULA_IN")), QStringList{c.stored});
    }
}

// ---- PKG_ERRO ----

TEST_P(BothBackends, errorTextsBecomeTheUsersMessage)
{
    // These four messages are each shared by several cases. The cases whose message depends on the
    // error, such as a column's name, spell it out in the table.
    const QString kDuplicado = QStringLiteral("Registro duplicado: já existe um cadastro com estes dados.");
    const QString kObjeto = QStringLiteral("Objeto não encontrado no banco de dados. Entre em contato com o suporte.");
    const QString kConexao = QStringLiteral("A conexão com o banco de dados foi perdida. Feche o sistema e entre novamente.");
    const QString kGenerico = QStringLiteral(
        "Ocorreu um erro no banco de dados. Copie as informações técnicas e entre em contato com o suporte.");
    struct Case {
        const char* name;
        QString error;
        QString message;
    };
    // The cases fix these rules: the code is found even when another line stands before it; the
    // column is the last quoted name in the parentheses; a text raised under a code such as 20002
    // or 20150 is shown without the code and without the stack lines around it; a text with no
    // code is trimmed and passed on; and with no text left the general message is used.
    const Case cases[] = {
        {"duplicate key", QStringLiteral("ORA-00001: unique constraint (ZEMAR_VEN.PK_PEDIDO) violated"), kDuplicado},
        {"duplicate behind the driver's own line", QStringLiteral("General SQL error.\nORA-00001: unique constraint (X) violated"), kDuplicado},
        {"missing value names its column",
         QStringLiteral("ORA-01400: cannot insert NULL into (\"ZEMAR_VEN\".\"PEDIDO\".\"CODIGO_CLIENTE\")"),
         QStringLiteral("Campo obrigatório não informado: CODIGO_CLIENTE.")},
        {"value made null names its column",
         QStringLiteral("ORA-01407: cannot update (\"ZEMAR_FIN\".\"CLIENTE\".\"RAZAO_SOCIAL\") to NULL"),
         QStringLiteral("Campo obrigatório não informado: RAZAO_SOCIAL.")},
        {"missing value without a column", QStringLiteral("ORA-01400: cannot insert NULL"), QStringLiteral("Campo obrigatório não informado.")},
        {"unknown table", QStringLiteral("ORA-00942: table or view does not exist"), kObjeto},
        {"unknown column", QStringLiteral("ORA-00904: \"X\".\"Y\": invalid identifier"), kObjeto},
        {"unknown object", QStringLiteral("ORA-04043: object ZEMAR.PKG_NADA does not exist"), kObjeto},
        {"session ended", QStringLiteral("ORA-03113: end-of-file on communication channel"), kConexao},
        {"not connected", QStringLiteral("ORA-03114: not connected to ORACLE"), kConexao},
        {"no listener", QStringLiteral("ORA-12541: TNS:no listener"), kConexao},
        {"any other code", QStringLiteral("ORA-01722: invalid number"), kGenerico},
        {"raised on purpose, without the call stack",
         QStringLiteral("ORA-20002: Empresa 99 não cadastrada.\nORA-06512: at \"ZEMAR.PKG_ZEMAR\", line 12\nORA-06512: at line 1"),
         QStringLiteral("Empresa 99 não cadastrada.")},
        {"raised on purpose under a stack line",
         QStringLiteral("ORA-06510: PL/SQL: unhandled user-defined exception\nORA-20150: Cliente bloqueado para faturamento."),
         QStringLiteral("Cliente bloqueado para faturamento.")},
        {"the program's own text", QStringLiteral("  Tipo de dado inválido!\n"), QStringLiteral("Tipo de dado inválido!")},
        {"raised on purpose without a text", QStringLiteral("ORA-20001: "), kGenerico},
        {"nothing at all", QString(), kGenerico},
    };
    // The parameter's name is the digit 1, so it is looked up below by the text "1" and not by
    // position.
    const QString mensagem = QStringLiteral("select zemar.pkg_erro.mensagem_erro(:1) mensagem from dual");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto q = s().query(mensagem);
        q->ParamByName(QStringLiteral("1")).SetAsString(c.error);
        q->Open();
        // The alias is looked up in lower case, as the statement writes it.
        EXPECT_EQ(q->FieldByName(QStringLiteral("mensagem")).AsString(), c.message);
    }
}

// The database's own refusals, as each backend words them, get the same message.
TEST_P(BothBackends, refusalsOfThisDatabaseBecomeTheUsersMessage)
{
    // Unlike the table of the test above, this one holds actions and no error text, because the
    // two databases word a refusal differently and just the final message has to agree.
    struct Case {
        const char* name;
        std::function<void()> failing;
        QString message;
    };
    // The first case depends on company 1 from SetUp, and the second leaves out a required column,
    // so both are refused by the tables themselves. The last one is refused by a routine. The
    // lambdas run inside the loop below, one per case.
    const Case cases[] = {
        {"company inserted twice",
         [&] { s().exec(QStringLiteral("INSERT INTO ZEMAR_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'X')")); },
         QStringLiteral("Registro duplicado: já existe um cadastro com estes dados.")},
        {"company without its name",
         [&] { s().exec(QStringLiteral("INSERT INTO ZEMAR_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (7)")); },
         QStringLiteral("Campo obrigatório não informado: RAZAO_SOCIAL.")},
        {"table of no schema", [&] { s().rows(QStringLiteral("SELECT * FROM ZEMAR_VEN.NAO_EXISTE")); },
         QStringLiteral("Objeto não encontrado no banco de dados. Entre em contato com o suporte.")},
        {"unknown company", [&] { setEmpresa(Variant(42.0)); }, QStringLiteral("Empresa 42 não cadastrada.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text is taken as the library delivers it on this backend and handed back unchanged
        // to the message routine, which is the path an application's error takes.
        const QString error = failure(c.failing);
        // A statement that unexpectedly succeeds gives "no error" and stops the test here, before
        // the message routine could hide it behind its general text.
        ASSERT_TRUE(error.startsWith(QLatin1String("ORA-"))) << error.toStdString();
        auto q = s().query(QStringLiteral("select zemar.pkg_erro.mensagem_erro(:1) mensagem from dual"));
        q->ParamByName(QStringLiteral("1")).SetAsString(error);
        q->Open();
        EXPECT_EQ(q->FieldByName(QStringLiteral("mensagem")).AsString(), c.message) << error.toStdString();
    }
}

// ---- PKG_ROMANEIO, PKG_CLIENTE ----

// Loads 10 to 12 of company 1 on 25/03/2024 (day 45376), with orders of several kinds.
TEST_P(BothBackends, agentsAndRemarksOfALoad)
{
    const Variant none = Variant::null();
    // The codes are inserted out of order so that the sorting shows: by number 7 comes before 12,
    // while sorted as text it would come after. Number 30 has no short name, so its full name has
    // to take that place.
    insert(QStringLiteral("ZEMAR_FIN.REPRESENTANTE"),
           {QStringLiteral("CODIGO_REPRESENTANTE"), QStringLiteral("NOME"), QStringLiteral("NOME_FANTAZIA")},
           {{Variant(12), Variant(QStringLiteral("Carlos Eduardo Prates")), Variant(QStringLiteral("Carlos"))},
            {Variant(7), Variant(QStringLiteral("Ana Paula Nogueira")), Variant(QStringLiteral("Ana Paula"))},
            {Variant(30), Variant(QStringLiteral("Representações Oeste Ltda")), none},
            {Variant(40), Variant(QStringLiteral("Bruno Lacerda")), Variant(QStringLiteral("Bruno"))}});
    // The three remarks are a text with blanks around it, a null and blanks alone. The first must
    // come out trimmed; the other two must add nothing, not even an empty line.
    insert(QStringLiteral("ZEMAR_VEN.ROMANEIO"),
           {QStringLiteral("SEQUENCIAL_ROMANEIO"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("DATA"), QStringLiteral("OBSERVACOES")},
           {{Variant(10), Variant(1), day(45376), Variant(QStringLiteral("  Carregar câmara 2 primeiro  "))},
            {Variant(11), Variant(1), day(45376), none},
            {Variant(12), Variant(1), day(45376), Variant(QStringLiteral("   "))}});
    // Builds one order row of company 1, with its values in the column order of the insert below;
    // the two must change together. A representative of 0 and a null remark pointer become
    // database nulls. The client is the last two digits of the id, 101 giving 1.
    const auto pedido = [&](int id, const Variant& numero, int representante, int romaneio, const char* situacao, int ordem,
                            const char* observacao) {
        return Row{Variant(id), Variant(1), numero, Variant(id % 100),
                   representante ? Variant(representante) : none, Variant(romaneio), Variant(QString::fromUtf8(situacao)),
                   Variant(ordem), observacao ? Variant(QString::fromUtf8(observacao)) : none};
    };
    // The loading positions differ from the order of the ids: 102 is first, 103 second and 101
    // third. Order 102 has no remark, so the remarks of load 10 start with its own and go on with
    // 103.
    insert(QStringLiteral("ZEMAR_VEN.PEDIDO"),
           {QStringLiteral("SEQUENCIAL_PEDIDO"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("NUMERO_PEDIDO"),
            QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("CODIGO_REPRESENTANTE"), QStringLiteral("SEQUENCIAL_ROMANEIO"),
            QStringLiteral("SITUACAO"), QStringLiteral("ORDEM_CARREGAMENTO"), QStringLiteral("OBSERVACAO")},
           {pedido(101, Variant(5001), 12, 10, "A", 3, "Entregar pela manhã"), pedido(102, Variant(5002), 12, 10, "A", 1, nullptr),
            pedido(103, Variant(5003), 7, 10, "A", 2, "Paletizar"), pedido(104, Variant(5004), 30, 10, "F", 4, "  "),
            pedido(105, Variant(5005), 40, 10, "C", 5, "Cancelado pelo cliente"), pedido(106, none, 0, 10, "A", 6, "Retirar no balcão"),
            pedido(111, Variant(5011), 40, 11, "E", 1, "Excluído")});
    // The two calls spell schema, package and function in different letter cases, so name lookup
    // in both backends must ignore case.
    const QString agente = QStringLiteral("SELECT ZEMAR_VEN.PKG_ROMANEIO.concatena_agente(:R) A FROM DUAL");
    const QString observacao = QStringLiteral("SELECT Zemar_Ven.PKG_Romaneio.CONCATENA_OBSERVACAO_TODAS(:R) A FROM DUAL");
    struct Case {
        Variant load;
        QString agents;
        QString remarks;
    };
    // Carlos once for his two orders; the cancelled order's Bruno and the order without a
    // representative add nothing; order 103 loads second, 101 third; 104's blank remark,
    // cancelled 105 and deleted 111 are left out; 106 has no number and is named by its own.
    const Case cases[] = {
        {Variant(10.0), QStringLiteral("7 - Ana Paula, 12 - Carlos, 30 - Representações Oeste Ltda"),
         QStringLiteral("Carregar câmara 2 primeiro\nPedido 5003: Paletizar\nPedido 5001: Entregar pela manhã\n"
                        "Pedido 106: Retirar no balcão")},
        {Variant(11.0), QString(), QString()},
        {Variant(12.0), QString(), QString()},
        {Variant::null(), QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(rtl::VarToStr(c.load).toStdString());
        // Each function gives one row with one text. Load 12 has no order and load 11 just a
        // deleted one, and like a null load they answer with an empty text and not with an absent
        // row.
        EXPECT_EQ(s().rows(agente, {{QStringLiteral("R"), c.load}}), QStringList{c.agents});
        EXPECT_EQ(s().rows(observacao, {{QStringLiteral("R"), c.load}}), QStringList{c.remarks});
    }
}

TEST_P(BothBackends, refusedInspectionServicesOfAClientLine)
{
    insert(QStringLiteral("ZEMAR_FIN.CLIENTE_SIF_BLOQUEADO"), {QStringLiteral("ID_LINHA_CLIENTE"), QStringLiteral("CODIGO_SIF")},
           {{Variant(1), Variant(QStringLiteral("4507"))}, {Variant(1), Variant(QStringLiteral("1234 "))},
            {Variant(1), Variant(QStringLiteral("2890"))}, {Variant(3), Variant(QStringLiteral("77"))}});
    const QString sif = QStringLiteral("SELECT ZEMAR_FIN.PKG_CLIENTE.SIF_BLOQUEADO(:ID) S FROM DUAL");
    EXPECT_EQ(s().rows(sif, {{QStringLiteral("ID"), Variant(1)}}), QStringList{QStringLiteral("1234,2890,4507")});
    // A client line without refused codes and a null line both give an empty text, so a caller
    // needs no special case for either.
    EXPECT_EQ(s().rows(sif, {{QStringLiteral("ID"), Variant(2)}}), QStringList{QString()});
    EXPECT_EQ(s().rows(sif, {{QStringLiteral("ID"), Variant::null()}}), QStringList{QString()});
}

// ---- PKG_INCONSISTENCIA_CONTABIL ----

TEST_P(BothBackends, inconsistenciesOfTheCurrentCompanyOrOfAllAreRecordedOnceAndCleared)
{
    // Builds one pending entry in the column order of the insert below. The last argument is the
    // resolved flag: 0 is still open, 1 is settled and must not be recorded.
    const auto pendente = [](int empresa, double data, int chave, const char* especie, const char* documento, int resolvida) {
        return Row{Variant(empresa), day(data), Variant(chave), Variant(QString::fromUtf8(especie)),
                   Variant(QString::fromUtf8(documento)), Variant(QStringLiteral("Conta não cadastrada")), Variant(resolvida)};
    };
    // Days 45366 and 45367 are 15/03/2024 and 16/03/2024.
    insert(QStringLiteral("ZEMAR_FIS.CONTABILIZACAO_PENDENTE"),
           {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("DATA"), QStringLiteral("CHAVE"), QStringLiteral("ESPECIE"),
            QStringLiteral("DOCUMENTO"), QStringLiteral("DESCRICAO_ERRO"), QStringLiteral("RESOLVIDA")},
           {pendente(1, 45367, 501, "NOTA SAIDA", "NF 1201", 0), pendente(1, 45366, 502, "NOTA SAIDA", "NF 1188", 0),
            pendente(1, 45366, 503, "DUPLICATA", "DP 77/1", 0), pendente(1, 45360, 400, "NOTA SAIDA", "NF 1100", 1),
            pendente(2, 45366, 601, "NOTA SAIDA", "NF 30", 0)});
    const QString grava = QStringLiteral("BEGIN  ZEMAR_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    const QString zera = QStringLiteral("BEGIN ZEMAR_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia; END;");
    // Sorting by kind within a date puts DP 77/1 before NF 1188 on 15/03/2024, because DUPLICATA
    // precedes NOTA SAIDA. The expected list follows that order and not that of the keys.
    const QString listagem = QStringLiteral(
        "SELECT CODIGO_EMPRESA, DATA, CHAVE, DOCUMENTO FROM ZEMAR_FIS.INCONSISTENCIA_CONTABILIZACAO"
        " ORDER BY DATA, ESPECIE, DOCUMENTO");
    const QStringList daEmpresa1{QStringLiteral("1|15/03/2024|503|DP 77/1"), QStringLiteral("1|15/03/2024|502|NF 1188"),
                                 QStringLiteral("1|16/03/2024|501|NF 1201")};

    // No company is set yet, so this records the open entries of both: 501, 502 and 503 of company
    // 1 and 601 of company 2, four in all. Entry 400 is resolved and stays out.
    s().exec(grava);
    EXPECT_EQ(s().rows(listagem).size(), 4) << "without a company, every company's";
    // Still without a company, so clearing reaches the rows of both companies and the list becomes
    // empty.
    s().exec(zera);
    EXPECT_TRUE(s().rows(listagem).isEmpty());
    setEmpresa(Variant(1.0));
    // The second pass records the same entries over those of the first. The list must still have
    // three rows, not six.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        s().exec(grava);
        EXPECT_EQ(s().rows(listagem), daEmpresa1);
    }
    // Recording for company 2 adds entry 601 to the three already there, and clearing then removes
    // that one alone. Company 1's rows prove that neither step touches another company's.
    setEmpresa(Variant(2.0));
    s().exec(grava);
    s().exec(zera);
    EXPECT_EQ(s().rows(listagem), daEmpresa1);
}

// ---- PKG_LOTE_ENTRADA, CALCULA_ESTOQUE_EMBARQUE ----

// Company 1 ships load 1 on 25/03/2024 (day 45376). Product 1001 (line 1, first in first out
// by production date, 10 kg boxes) has three groups in the cold store:
//   2 boxes of 01/03 (SIF 100), 3 of 10/03 (SIF 200), 6 of 20/03 (SIF 100);
// product 2001 (line 2, first in first out by validity) one box of 01/03 valid until 30/06
// and one of 05/03 valid until 30/04. Client 2 takes goods at most 10 days old (line 1);
// client 3 refuses SIF 200 (line 1). Load 4 has items already read.
class Shipping : public BothBackends {
protected:
    // Adds the cold store, loads and orders on top of the base fixture's companies. No computation
    // is run here, so the work tables are still empty when a test begins.
    void SetUp() override
    {
        BothBackends::SetUp();
        // A skip in the base SetUp returns from that function only. Without this check the inserts
        // below would go through a null session.
        if (IsSkipped())
            return;
        const Variant none = Variant::null();
        const auto v = [](int i) { return Variant(i); };
        const auto t = [](const char* text) { return Variant(QString::fromUtf8(text)); };
        insert(QStringLiteral("ZEMAR_VEN.LINHA"),
               {QStringLiteral("SEQUENCIAL_LINHA"), QStringLiteral("CODIGO_LINHA"), QStringLiteral("DESCRICAO"), QStringLiteral("HABILITA_PEPS")},
               {{v(1), v(10), t("Bovinos"), v(1)}, {v(2), v(20), t("Miúdos"), v(2)}});
        // The net weight turns an order given in kilograms into boxes: 25 kg of the 10 kg product
        // become three boxes, rounded up.
        insert(QStringLiteral("ZEMAR_VEN.PRODUTO"),
               {QStringLiteral("SEQUENCIAL_PRODUTO"), QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("DESCRICAO_PRODUTO"),
                QStringLiteral("SEQUENCIAL_LINHA"), QStringLiteral("PESO_LIQUIDO"), QStringLiteral("ESPECIE_VOLUME")},
               {{v(1), v(1001), t("Acém Bovino"), v(1), Variant(10.0), t("CX")},
                {v(2), v(2001), t("Fígado Bovino"), v(2), Variant(5.0), t("CX")}});
        // Client 1 has no row here and so no restriction. The 0 of client 3 sets no age limit: run
        // alone, its order gets boxes that are 24 days old.
        insert(QStringLiteral("ZEMAR_VEN.LINHA_CLIENTE"),
               {QStringLiteral("ID_LINHA_CLIENTE"), QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("SEQUENCIAL_LINHA"),
                QStringLiteral("LIMITE_DATA_PRODUCAO")},
               {{v(1), v(2), v(1), v(10)}, {v(2), v(3), v(1), v(0)}});
        // The key is that of the client's line row, not of the client: 2 is the row of client 3.
        insert(QStringLiteral("ZEMAR_FIN.CLIENTE_SIF_BLOQUEADO"), {QStringLiteral("ID_LINHA_CLIENTE"), QStringLiteral("CODIGO_SIF")},
               {{v(2), t("200")}});
        // Load 1 leaves at noon while the tests pass 25/03/2024 without a time as the end of the
        // period, so the last day has to count as a whole. Load 2 (18/04) and load 4 (29/03) lie
        // outside the period, and load 3 is company 2's.
        insert(QStringLiteral("ZEMAR_VEN.ROMANEIO"),
               {QStringLiteral("SEQUENCIAL_ROMANEIO"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("DATA")},
               {{v(1), v(1), day(45376.5)}, {v(2), v(1), day(45400)}, {v(3), v(2), day(45376)}, {v(4), v(1), day(45380)}});
        // Orders 11, 12, 13 and 15 compete for the stock of load 1. Order 14 is cancelled, 21 and
        // 41 belong to loads outside the period and 31 to the other company, so none of these may
        // take a box in company 1's run.
        insert(QStringLiteral("ZEMAR_VEN.PEDIDO"),
               {QStringLiteral("SEQUENCIAL_PEDIDO"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("CODIGO_CLIENTE"),
                QStringLiteral("SEQUENCIAL_ROMANEIO"), QStringLiteral("SITUACAO")},
               {{v(11), v(1), v(1), v(1), t("A")}, {v(12), v(1), v(2), v(1), t("A")}, {v(13), v(1), v(3), v(1), t("A")},
                {v(14), v(1), v(1), v(1), t("C")}, {v(15), v(1), v(1), v(1), t("A")}, {v(21), v(1), v(1), v(2), t("A")},
                {v(31), v(2), v(1), v(3), t("A")}, {v(41), v(1), v(1), v(4), t("A")}});
        // The unit is "U" for boxes and "P" for kilograms. Items 152 and 411 are marked as shipped
        // and take no new stock. The quantities of items 141 and 211, 10 and 50 boxes, are large
        // enough to change the result visibly if one of them were counted by mistake.
        insert(QStringLiteral("ZEMAR_VEN.ITEM_PEDIDO"),
               {QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), QStringLiteral("SEQUENCIAL_PEDIDO"), QStringLiteral("SEQUENCIAL_PRODUTO"),
                QStringLiteral("QUANTIDADE"), QStringLiteral("TIPO_UNIDADE_MEDIDA"), QStringLiteral("EXPEDIDO")},
               {{v(111), v(11), v(1), Variant(3.0), t("U"), v(0)}, {v(121), v(12), v(1), Variant(5.0), t("U"), v(0)},
                {v(131), v(13), v(1), Variant(2.0), t("U"), v(0)}, {v(141), v(14), v(1), Variant(10.0), t("U"), v(0)},
                {v(151), v(15), v(1), Variant(25.0), t("P"), v(0)}, {v(152), v(15), v(1), Variant(4.0), t("U"), v(1)},
                {v(153), v(15), v(2), Variant(1.0), t("U"), v(0)}, {v(211), v(21), v(1), Variant(50.0), t("U"), v(0)},
                {v(311), v(31), v(1), Variant(1.0), t("U"), v(0)}, {v(411), v(41), v(2), Variant(2.0), t("U"), v(1)}});
        // Lots 1 and 2 tie boxes already read to items 152 and 411. The boxes below that carry
        // those ids belong to loads 1 and 4 through them.
        insert(QStringLiteral("ZEMAR_VEN.ITEM_PEDIDO_LOTE"), {QStringLiteral("ID_ITEM_PEDIDO_LOTE"), QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")},
               {{v(1), v(152)}, {v(2), v(411)}});
        // Days: 45323 01/02, 45352 01/03, 45356 05/03, 45361 10/03, 45371 20/03, 45412 30/04, 45473 30/06.
        std::vector<Row> boxes;
        // Appends count equal rows, one per physical box. A box with neither a lot nor an exit
        // date is in stock; either value being set in the rows below means it has left.
        const auto box = [&](int empresa, int produto, double peso, const char* sif, double producao, double validade,
                             Variant lote, Variant saida, int count) {
            for (int i = 0; i < count; ++i)
                boxes.push_back({v(empresa), v(produto), Variant(peso), t(sif), day(producao), day(validade), lote, saida});
        };
        box(1, 1, 10, "100", 45352, 45442, none, none, 2);
        box(1, 1, 10, "200", 45361, 45451, none, none, 3);
        box(1, 1, 10, "100", 45371, 45461, none, none, 6);
        // The box read for item 152, out on the day of the load. It is the oldest of product 1001,
        // so it would be allocated first if boxes that have left were still counted as stock.
        box(1, 1, 10, "100", 45323, 45413, v(1), day(45376), 1);
        // This box left on 19/03 without a lot, so it belongs neither to the stock nor to any
        // load.
        box(1, 1, 10, "100", 45323, 45413, none, day(45370), 1);
        // Of product 2001's two boxes this one is older but valid longer, so sorting by production
        // date and sorting by validity choose different boxes.
        box(1, 2, 5, "100", 45352, 45473, none, none, 1);
        box(1, 2, 5, "100", 45356, 45412, none, none, 1);
        // The other company's single box. Company 1 must not be given it, and order 31 gets it
        // when company 2 is computed.
        box(2, 1, 10, "300", 45352, 45442, none, none, 1);
        // The two boxes of load 4 weigh 5.25 and 4.75 kg, not the product's nominal 5, and must be
        // added up to 10 kg in one group.
        box(1, 2, 5.25, "100", 45352, 45473, v(2), day(45380), 1);
        box(1, 2, 4.75, "100", 45352, 45473, v(2), day(45380), 1);
        insert(QStringLiteral("ZEMAR_PCP.LOTE_ENTRADA"),
               {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("SEQUENCIAL_PRODUTO"), QStringLiteral("PESO"),
                QStringLiteral("CODIGO_SIF"), QStringLiteral("DATA_PRODUCAO"), QStringLiteral("DATA_VALIDADE"),
                QStringLiteral("ID_ITEM_PEDIDO_LOTE"), QStringLiteral("DATA_MOVIMENTACAO_SAIDA")},
               boxes);
    }

    // Runs the computation for the single day 25/03/2024. A 0 for order or product means no
    // narrowing. The product is its internal key, so 2 selects the one whose code is 2001.
    void calcula(const Variant& company, const Variant& order = Variant(0.0), const Variant& product = Variant(0.0))
    {
        auto q = s().query(QStringLiteral("BEGIN \n"
                                "  ZEMAR_VEN.CALCULA_ESTOQUE_EMBARQUE(:P_CODIGO_EMPRESA, \n"
                                "                                     :P_DATA_INICIAL, \n"
                                "                                     :P_DATA_FINAL, \n"
                                "                                     :P_SEQUENCIAL_PEDIDO, \n"
                                "                                     :P_SEQUENCIAL_PRODUTO); \n"
                                "END; "),
                           {{QStringLiteral("P_CODIGO_EMPRESA"), company},
                            {QStringLiteral("P_SEQUENCIAL_PEDIDO"), order},
                            {QStringLiteral("P_SEQUENCIAL_PRODUTO"), product}});
        // The dates are set apart from the other parameters so that they are bound as date and
        // time values.
        q->ParamByName(QStringLiteral("P_DATA_INICIAL")).SetAsDateTime(rtl::EncodeDate(2024, 3, 25));
        q->ParamByName(QStringLiteral("P_DATA_FINAL")).SetAsDateTime(rtl::EncodeDate(2024, 3, 25));
        q->ExecSQL();
    }
    // What each order line got, from which production date: order, product, date, boxes, kg,
    // restricted.
    QStringList alocacoes()
    {
        // Joins each allocation to its order line and its stock group by their ids. There is no
        // condition on the company, so the results of another company's run show up as well.
        return s().rows(QStringLiteral(
            "SELECT EMB.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO, ESTOQUE.DATA_PRODUCAO, EA.QUANTIDADE_ALOCADA,"
            "       EA.PESO_ALOCADO, EA.RESTRICAO"
            "  FROM ZEMAR_VEN.ESTOQUE_ALOCADO_EMBARQUE_TMP EA, ZEMAR_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP EMB,"
            "       ZEMAR_VEN.ESTOQUE_PRODUTO_PEDIDO_TMP ESTOQUE, ZEMAR_VEN.PRODUTO PR"
            " WHERE EA.ID_EMBARQUE_PEDIDOS_REST = EMB.ID_EMBARQUE_PEDIDOS_REST"
            "   AND EA.ID_ESTOQUE_PRODUTO_PEDIDO = ESTOQUE.ID_ESTOQUE_PRODUTO_PEDIDO"
            "   AND PR.SEQUENCIAL_PRODUTO = ESTOQUE.SEQUENCIAL_PRODUTO"
            " ORDER BY EMB.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO, ESTOQUE.DATA_PRODUCAO"));
    }
    QStringList caixas(const Variant& load)
    {
        // Reads the function as a table. A load without boxes gives no row at all, unlike the text
        // functions of the packages above, which give one empty text.
        return s().rows(QStringLiteral("SELECT T.* FROM TABLE(ZEMAR_PCP.PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA(:R)) T"),
                        {{QStringLiteral("R"), load}});
    }
};

// Parameters are bound to one fixture class. The instantiation for BothBackends does not extend to
// a class derived from it, so these tests need their own.
INSTANTIATE_TEST_SUITE_P(Backends, Shipping, ::testing::Values("embedded", "server"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST_P(Shipping, oldestStockGoesToTheEarliestOrdersWithinEachClientsLimits)
{
    // Company 2 goes first so that the runs for company 1 have foreign rows in the work tables,
    // which they must leave alone.
    calcula(Variant(2.0));
    // The second run must replace company 1's rows: adding to them would double the list, and
    // starting from the reduced balances would leave nothing to allocate.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        calcula(Variant(1.0));
        // Orders are served by ascending number, each from what the earlier ones left. For product
        // 1001 that is 2+1+5+1+2 = 11 boxes, the whole stock of 2+3+6, so order 13 stays one box
        // short and order 15 too. The last field is 1 for the orders of clients 2 and 3, which
        // have restrictions.
        EXPECT_EQ(alocacoes(), (QStringList{
            // Order 11 empties 01/03 and takes one of 10/03.
            QStringLiteral("11|1001|01/03/2024|2|20|0"), QStringLiteral("11|1001|10/03/2024|1|10|0"),
            // Client 2 takes nothing older than 15/03.
            QStringLiteral("12|1001|20/03/2024|5|50|1"),
            // Client 3 refuses the SIF 200 boxes left of 10/03: one box of 20/03 is all there is.
            QStringLiteral("13|1001|20/03/2024|1|10|1"),
            // 25 kg of 10 kg boxes are three boxes; only the two refused by client 3 remain.
            QStringLiteral("15|1001|10/03/2024|2|20|0"),
            // By validity, the box of 05/03 (valid until 30/04) leaves before the one of 01/03.
            QStringLiteral("15|2001|05/03/2024|1|5|0"),
            // Company 2's run of its own load stays.
            QStringLiteral("31|1001|01/03/2024|1|10|0")}));
    }
    // The order lines as the computation took them: 151 shows its 25 kg as three boxes, and the
    // cancelled 141 and the shipped 152 are absent. Client 1's lines have empty limits because it
    // has no restriction row, while client 3's shows the 0 from its own. The load's noon is gone
    // from the date.
    EXPECT_EQ(s().rows(QStringLiteral(
                  "SELECT SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_PEDIDA, LIMITE_DATA_PRODUCAO, SIF_BLOQUEADO, DATA_ROMANEIO"
                  "  FROM ZEMAR_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP WHERE CODIGO_EMPRESA = 1 ORDER BY SEQUENCIAL_ITEM_PEDIDO")),
              (QStringList{QStringLiteral("111|3|||25/03/2024"), QStringLiteral("121|5|10||25/03/2024"),
                           QStringLiteral("131|2|0|200|25/03/2024"), QStringLiteral("151|3|||25/03/2024"),
                           QStringLiteral("153|1|||25/03/2024")}));
    // The stock groups keep their original quantity beside the balance left. Everything of product
    // 1001 went out, and of 2001 the box of 01/03 remains. The boxes that had left before the run
    // form no group.
    EXPECT_EQ(s().rows(QStringLiteral(
                  "SELECT PR.CODIGO_PRODUTO, E.DATA_PRODUCAO, E.CODIGO_SIF, E.QUANTIDADE_ESTOQUE, E.PESO_ESTOQUE,"
                  "       E.QUANTIDADE_SALDO"
                  "  FROM ZEMAR_VEN.ESTOQUE_PRODUTO_PEDIDO_TMP E, ZEMAR_VEN.PRODUTO PR"
                  " WHERE PR.SEQUENCIAL_PRODUTO = E.SEQUENCIAL_PRODUTO AND E.CODIGO_EMPRESA = 1"
                  " ORDER BY PR.CODIGO_PRODUTO, E.DATA_PRODUCAO")),
              (QStringList{QStringLiteral("1001|01/03/2024|100|2|20|0"), QStringLiteral("1001|10/03/2024|200|3|30|0"),
                           QStringLiteral("1001|20/03/2024|100|6|60|0"), QStringLiteral("2001|01/03/2024|100|1|5|1"),
                           QStringLiteral("2001|05/03/2024|100|1|5|0")}));
}

TEST_P(Shipping, anOrderOrAProductNarrowsTheRun)
{
    struct Case {
        const char* name;
        double order;
        double product;
        QStringList allocations;
    };
    // Each case starts again from the full stock, as the run before it is replaced. Order 15 alone
    // therefore gets its three boxes as two of 01/03 and one of 10/03, where in the full run it
    // had to take two of 10/03.
    const Case cases[] = {
        // Alone, client 3 gets the oldest boxes it accepts.
        {"order 13", 13, 0, {QStringLiteral("13|1001|01/03/2024|2|20|1")}},
        {"product 2001", 0, 2, {QStringLiteral("15|2001|05/03/2024|1|5|0")}},
        {"order 15 and product 1001", 15, 1,
         {QStringLiteral("15|1001|01/03/2024|2|20|0"), QStringLiteral("15|1001|10/03/2024|1|10|0")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calcula(Variant(1.0), Variant(c.order), Variant(c.product));
        EXPECT_EQ(alocacoes(), c.allocations);
    }
}

TEST_P(Shipping, missingCompanyOrPeriodFailsAndLeavesThePreviousResult)
{
    calcula(Variant(1.0));
    const QStringList before = alocacoes();
    // Orders 11 and 15 have two allocations each for product 1001 or across products, and 12 and
    // 13 one each, six in all. Without this check an empty result before and after would pass as
    // unchanged.
    ASSERT_EQ(before.size(), 6);
    EXPECT_EQ(failure([&] { calcula(Variant::null()); }),
              QStringLiteral("ORA-20003: Empresa não informada para o cálculo do estoque de embarque."));
    EXPECT_EQ(failure([&] {
                  // The company is given here so that the check of the period is reached. One
                  // missing end is enough for the refusal, as the final date is the current one.
                  s().exec(QStringLiteral("BEGIN ZEMAR_VEN.CALCULA_ESTOQUE_EMBARQUE(1, NULL, SYSDATE, 0, 0); END;"));
              }),
              QStringLiteral("ORA-20004: Período não informado para o cálculo do estoque de embarque."));
    // Both refusals have to come before the old result is cleared, or be undone with it.
    EXPECT_EQ(alocacoes(), before);
}

// A failure halfway (here a refusal by the database while order 13 gets its box) must leave
// the previous result whole, not an emptied or half-filled set of work tables.
TEST_P(Shipping, failureHalfwayLeavesThePreviousResult)
{
    // The first run has no obstacle and gives the result that must survive. The trigger is created
    // after it, so it affects the second run alone.
    calcula(Variant(1.0));
    const QStringList before = alocacoes();
    ASSERT_EQ(before.size(), 6);
    // Both triggers refuse the allocation for order 13. By then orders 11 and 12 have already
    // received theirs, so the run fails with part of its work written.
    if (s().server()) {
        // A second connection creates the trigger directly in PostgreSQL's own language. It is
        // attached to the table in zemar_sessao whose name joins schema and table with two
        // underscores.
        erp::ServerLink(serverName).execute(QStringLiteral(
            "CREATE FUNCTION zemar_sessao.recusa_alocacao() RETURNS trigger LANGUAGE plpgsql AS $$\n"
            "BEGIN\n"
            "  IF (SELECT sequencial_pedido FROM zemar_ven.embarque_pedidos_restricao_tmp\n"
            "       WHERE id_embarque_pedidos_rest = NEW.id_embarque_pedidos_rest) = 13 THEN\n"
            "    RAISE EXCEPTION 'ORA-20999: alocação recusada';\n"
            "  END IF;\n"
            "  RETURN NEW;\n"
            "END $$;\n"
            "CREATE TRIGGER recusa_alocacao BEFORE INSERT ON zemar_sessao.zemar_ven__estoque_alocado_embarque_tmp\n"
            "  FOR EACH ROW EXECUTE FUNCTION zemar_sessao.recusa_alocacao()"));
    } else {
        // The statement goes straight to SQLite, where a table's schema is also part of its name.
        // RAISE(ABORT) undoes just the insert that hit it, so the deletions and inserts the
        // routine made before must be undone by other means for the checks below to hold.
        s().sqlite()->executeRaw(QStringLiteral(
            "CREATE TRIGGER RECUSA_ALOCACAO BEFORE INSERT ON ZEMAR_VEN__ESTOQUE_ALOCADO_EMBARQUE_TMP"
            " WHEN (SELECT SEQUENCIAL_PEDIDO FROM ZEMAR_VEN__EMBARQUE_PEDIDOS_RESTRICAO_TMP"
            "        WHERE ID_EMBARQUE_PEDIDOS_REST = NEW.ID_EMBARQUE_PEDIDOS_REST) = 13"
            " BEGIN SELECT RAISE(ABORT, 'ORA-20999: alocação recusada'); END;"));
    }
    // The text must arrive the same from both triggers, without additions by the server or the
    // driver.
    EXPECT_EQ(failure([&] { calcula(Variant(1.0)); }), QStringLiteral("ORA-20999: alocação recusada"));
    EXPECT_EQ(alocacoes(), before);
    // Looks at a second work table, since intact allocations alone would not show that the order
    // lines survived. The five are items 111, 121, 131, 151 and 153.
    EXPECT_EQ(s().rows(QStringLiteral("SELECT COUNT(*) N FROM ZEMAR_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP")),
              QStringList{QStringLiteral("5")});
}

// Product, production and validity dates, boxes, kilograms per product and production date.
TEST_P(Shipping, boxesOfALoadAreTheReadOnesAndThoseSetAsideForItemsNotRead)
{
    // Before any computation load 4 already has its two read boxes, grouped into one row because
    // product and both dates are equal.
    EXPECT_EQ(caixas(Variant(4.0)), QStringList{QStringLiteral("2001|01/03/2024|30/06/2024|2|10")});
    // The box of 01/02 read for item 152. It has to be present both before and after the
    // computation.
    const QString lido = QStringLiteral("1001|01/02/2024|01/05/2024|1|10");
    EXPECT_EQ(caixas(Variant(1.0)), QStringList{lido});
    // From here on the answer for load 1 combines read boxes with allocations. Its groups run
    // across orders: the three boxes of 10/03 are one of order 11 and two of order 15, and the six
    // of 20/03 are five of order 12 and one of order 13.
    calcula(Variant(1.0));
    // Beside the box read for the shipped item 152, the boxes the computation set aside for the
    // load's items with nothing read (the cancelled order's excluded); load 4 stays as it was.
    EXPECT_EQ(caixas(Variant(1.0)),
              (QStringList{lido, QStringLiteral("1001|01/03/2024|30/05/2024|2|20"), QStringLiteral("1001|10/03/2024|08/06/2024|3|30"),
                           QStringLiteral("1001|20/03/2024|18/06/2024|6|60"), QStringLiteral("2001|05/03/2024|30/04/2024|1|5")}));
    EXPECT_EQ(caixas(Variant(4.0)), QStringList{QStringLiteral("2001|01/03/2024|30/06/2024|2|10")});
    // An unknown load and a null one give no rows and raise no error.
    EXPECT_TRUE(caixas(Variant(99.0)).isEmpty());
    EXPECT_TRUE(caixas(Variant::null()).isEmpty());
}

}  // namespace
