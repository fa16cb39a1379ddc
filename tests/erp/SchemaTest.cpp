// The ERP schema (erp/schema/*.sql, erp::installSchema): it installs on an empty database, and
// every statement text of the library and the host, as the translator's case files and our own case files give
// them, translates and prepares against it, so every table and column the statements name is
// there. The ERP's routines are replaced by stubs here (their tests are the routines' own): a
// statement only has to find them. A few spot checks run the views on a tiny fixture.

#include "TestPaths.h"
#include "CaseStatement.h"
#include "erp/ErpSchema.h"

#include "db/DatabaseError.h"
#include "db/sqlite/SqliteConnection.h"
#include "db/sqlite/Translator.h"
#include "rtl/DateTime.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

// Lets GoogleTest print texts readably in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

using db::sqlite::SqliteConnection;

std::unique_ptr<SqliteConnection> openConnection()
{
    return std::make_unique<SqliteConnection>(
        rtl::StringList{QStringLiteral("SERVER NAME=:memory:"), QStringLiteral("USER NAME=joao")});
}

// Every routine the statements call, as a stub that returns null (a table
// function returns no row): the schema test asks only that the names resolve.
void registerStubRoutines(SqliteConnection& c)
{
    auto& r = c.routines();
    const auto none = [](db::sqlite::RoutineContext&, const std::vector<rtl::Variant>&) { return rtl::Variant::null(); };
    for (const char* f : {"ZEMAR.PKG_ZEMAR.GET_EMPRESA", "ZEMAR.PERMISSAO_EMPRESA", "ZEMAR.PKG_ERRO.MENSAGEM_ERRO",
                          "ZEMAR_VEN.PKG_ROMANEIO.CONCATENA_AGENTE", "ZEMAR_VEN.PKG_ROMANEIO.CONCATENA_OBSERVACAO_TODAS",
                          "ZEMAR_FIN.PKG_CLIENTE.SIF_BLOQUEADO"})
        r.addFunction(QLatin1String(f), none);
    for (const char* p : {"ZEMAR.PKG_ZEMAR.SET_EMPRESA", "ZEMAR.SET_NLS_PARAMETERS",
                          "ZEMAR_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA",
                          "ZEMAR_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA",
                          "ZEMAR_VEN.CALCULA_ESTOQUE_EMBARQUE"})
        r.addProcedure(QLatin1String(p), none);
    r.addTableFunction(QStringLiteral("ZEMAR_PCP.PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA"),
                       {QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("DATA_PRODUCAO DATE"),
                        QStringLiteral("DATA_VALIDADE DATE"), QStringLiteral("TOTAL_CAIXAS"),
                        QStringLiteral("PESO_DATA_PRODUCAO")},
                       [](db::sqlite::RoutineContext&, const std::vector<rtl::Variant>&) { return db::sqlite::TableRows{}; });
}

QStringList userTables(sqlite3* db, const char* type)
{
    QStringList names;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = ?1 AND name NOT LIKE 'sqlite_%' ORDER BY name",
                       -1, &st, nullptr);
    sqlite3_bind_text(st, 1, type, -1, SQLITE_STATIC);
    while (sqlite3_step(st) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return names;
}

// ------------------------------------------------------------------------------------------
// Installation

TEST(ErpSchema, installCreatesEveryTableAndView)
{
    auto c = openConnection();
    erp::installSchema(*c);
    const QStringList tables = userTables(c->handle(), "table");
    const QStringList views = userTables(c->handle(), "view");
    // One table per object the statements name, sampled across the seven schemas, plus the two views.
    for (const char* t : {"ZEMAR__ZEMAR_SESSION", "ZEMAR__CLAUSULA_IN", "ZEMAR__CONFIG_ZEMAR", "ZEMAR__PERMISSAO_USUARIO",
                          "ZEMAR__USUARIO_EMPRESA", "ZEMAR__PARAMETRO_BANCO", "ZEMAR_FIS__EMPRESA",
                          "ZEMAR_FIS__INCONSISTENCIA_CONTABILIZACAO", "ZEMAR_FIS__CLASSIFICACAO_FISCAL",
                          "ZEMAR_FIS__NATUREZA_OPERACAO", "ZEMAR_FIS__RESUMO_ICMS_NOTA_SAIDA", "ZEMAR_VEN__ROMANEIO",
                          "ZEMAR_VEN__PEDIDO", "ZEMAR_VEN__ITEM_PEDIDO", "ZEMAR_VEN__ITEM_PEDIDO_LOTE", "ZEMAR_VEN__PRODUTO",
                          "ZEMAR_VEN__LINHA", "ZEMAR_VEN__LINHA_CLIENTE", "ZEMAR_VEN__EMBALAGEM", "ZEMAR_VEN__TIPO_CONSERVACAO",
                          "ZEMAR_VEN__CONTAINER", "ZEMAR_VEN__INVOICE", "ZEMAR_VEN__ORDEM_VENDA",
                          "ZEMAR_VEN__EQUIPE_VENDA_USUARIO", "ZEMAR_VEN__CAMPANHA_FIFO", "ZEMAR_VEN__CAMPANHA_FIFO_ITEM",
                          "ZEMAR_VEN__EMBARQUE_PEDIDOS_RESTRICAO_TMP", "ZEMAR_VEN__ESTOQUE_ALOCADO_EMBARQUE_TMP",
                          "ZEMAR_VEN__ESTOQUE_PRODUTO_PEDIDO_TMP", "ZEMAR_VEN__ITEM_PRECO", "ZEMAR_VEN__ITEM_SAIDA_PRODUTO",
                          "ZEMAR_VEN__PARAMETRO_VENDA", "ZEMAR_VEN__TABELA_FRETE", "ZEMAR_FIN__CLIENTE",
                          "ZEMAR_FIN__REPRESENTANTE", "ZEMAR_FIN__REGIAO_USUARIO", "ZEMAR_FIN__TRANSPORTADORA",
                          "ZEMAR_MAT__NOTA_SAIDA", "ZEMAR_MAT__PESO_NOTA_SAIDA", "ZEMAR_RH__FUNCIONARIO",
                          "ZEMAR_PCP__LOTE_ENTRADA", "ZEMAR_PCP__LOTE_ABATE"})
        EXPECT_TRUE(tables.contains(QLatin1String(t))) << t;
    EXPECT_EQ(views, (QStringList{QStringLiteral("ZEMAR_VEN__V_LOTE_ABATE_ROMANEIO"), QStringLiteral("ZEMAR_VEN__V_ROMANEIO")}));
    // Every table belongs to one of the seven schemas (S__T naming).
    for (const QString& t : tables)
        EXPECT_TRUE(t.startsWith(u"ZEMAR__") || t.startsWith(u"ZEMAR_FIS__") || t.startsWith(u"ZEMAR_VEN__")
                    || t.startsWith(u"ZEMAR_FIN__") || t.startsWith(u"ZEMAR_MAT__") || t.startsWith(u"ZEMAR_RH__")
                    || t.startsWith(u"ZEMAR_PCP__"))
            << t.toStdString();
    // The catalog sees the new tables at once (installSchema called schemaChanged).
    EXPECT_TRUE(c->hasTable(QStringLiteral("ZEMAR_VEN__V_ROMANEIO")));
    EXPECT_EQ(c->columnType(QStringLiteral("ZEMAR_VEN__V_LOTE_ABATE_ROMANEIO"), QStringLiteral("DATA_ABATE_LOTE_ENTRADA")),
              db::sqlite::ColumnType::Date);
}

// Installing twice is refused (the schema is not idempotent) with an ORA text, and the first
// installation stays whole.
TEST(ErpSchema, secondInstallFailsClearlyAndChangesNothing)
{
    auto c = openConnection();
    erp::installSchema(*c);
    const int before = int(userTables(c->handle(), "table").size());
    try {
        erp::installSchema(*c);
        FAIL() << "second install accepted";
    } catch (const db::EDatabaseError& e) {
        EXPECT_TRUE(e.message().startsWith(u"ORA-00955: name is already used by an existing object")) << e.what();
        EXPECT_EQ(e.oraCode(), 955);
    }
    EXPECT_EQ(int(userTables(c->handle(), "table").size()), before);
}

// A database that holds one stray object of the ERP's names is not half-installed over: a
// failing statement rolls every table of the run back.
TEST(ErpSchema, failedInstallLeavesNothingBehind)
{
    auto c = openConnection();
    c->executeRaw(QStringLiteral("CREATE TABLE ZEMAR_MAT__PESO_NOTA_SAIDA (X)"));
    EXPECT_THROW(erp::installSchema(*c), db::EDatabaseError);
    EXPECT_EQ(userTables(c->handle(), "table"), QStringList{QStringLiteral("ZEMAR_MAT__PESO_NOTA_SAIDA")});
}

TEST(ErpSchema, scriptsAreEmbedded)
{
    const QStringList scripts = erp::schemaScripts();
    ASSERT_EQ(scripts.size(), 8);
    EXPECT_EQ(scripts.last(), QStringLiteral(":/erp/schema/views.sql"));
    for (const QString& s : scripts)
        EXPECT_TRUE(erp::schemaScriptText(s).contains(u"CREATE ")) << s.toStdString();
}

// ------------------------------------------------------------------------------------------
// Every statement of the library prepares on the schema.

struct Statement {
    std::string name;  ///< file: case name
    QString oracle;
    QStringList columns;  ///< "# columns:" of our own cases: result columns the statement must give
};

// Case files: "== name", the Oracle text, then either "----" and the translator's expected text
// (ignored here) or, in our own files, "# columns: A, B" lines. Comment lines before the first
// case start with "#". A text line "@path" brings in a statement file of the repository.
std::vector<Statement> loadStatements(const QString& folder, const QStringList& skipFiles)
{
    std::vector<Statement> out;
    const QDir dir(folder);
    for (const QString& fileName : dir.entryList({QStringLiteral("*.cases")}, QDir::Files, QDir::Name)) {
        if (skipFiles.contains(fileName))
            continue;
        QFile f(dir.filePath(fileName));
        // A file left out would let its statements go unchecked while the test passes.
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read the case file " + f.fileName().toStdString());
        Statement* cur = nullptr;
        bool inOracle = false;
        QStringList text;
        auto finish = [&] {
            if (cur)
                cur->oracle = text.join(u'\n');
            text.clear();
        };
        for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
            if (line.startsWith(QLatin1String("== "))) {
                finish();
                out.push_back(Statement{(fileName + QStringLiteral(": ") + line.mid(3).trimmed()).toStdString(), {}, {}});
                cur = &out.back();
                inOracle = true;
            } else if (cur && line == QLatin1String("----")) {
                inOracle = false;
            } else if (cur && line.startsWith(QLatin1String("# columns:"))) {
                for (const QString& col : line.mid(10).split(u',', Qt::SkipEmptyParts))
                    cur->columns << col.trimmed().toUpper();
            } else if (cur && inOracle) {
                text << caseStatementLines(line);
            }
        }
        finish();
    }
    return out;
}

class StatementsPrepare : public ::testing::Test {
protected:
    void SetUp() override
    {
        c_ = openConnection();
        registerStubRoutines(*c_);
        erp::installSchema(*c_);
    }

    // Translates and prepares every statement of the translation; a SELECT is also run once
    // on the empty schema with its parameters null. Returns the failures, one line each.
    QStringList check(const Statement& s)
    {
        QStringList failures;
        db::sqlite::Translation t;
        try {
            db::sqlite::Translator translator(*c_);
            t = translator.translateUncached(s.oracle);
        } catch (const std::exception& e) {
            return {QStringLiteral("translation: ") + QString::fromUtf8(e.what())};
        }
        for (const QString& sql : t.statements) {
            sqlite3_stmt* st = nullptr;
            const QByteArray utf8 = sql.toUtf8();
            if (sqlite3_prepare_v2(c_->handle(), utf8.constData(), -1, &st, nullptr) != SQLITE_OK) {
                failures << QString::fromUtf8(sqlite3_errmsg(c_->handle())) + QStringLiteral(" in: ") + sql;
                sqlite3_finalize(st);
                continue;
            }
            if (t.kind == db::sqlite::Translation::Kind::Select) {
                QStringList given;
                for (int i = 0; i < sqlite3_column_count(st); ++i)
                    given << QString::fromUtf8(sqlite3_column_name(st, i)).toUpper();
                for (const QString& col : s.columns)
                    if (!given.contains(col))
                        failures << QStringLiteral("result lacks column ") + col;
                const int rc = sqlite3_step(st);
                if (rc != SQLITE_ROW && rc != SQLITE_DONE)
                    failures << QStringLiteral("run: ") + QString::fromUtf8(sqlite3_errmsg(c_->handle()));
            }
            sqlite3_finalize(st);
        }
        return failures;
    }

    void checkAll(const std::vector<Statement>& statements)
    {
        ASSERT_FALSE(statements.empty());
        int failed = 0;
        for (const Statement& s : statements) {
            const QStringList failures = check(s);
            if (!failures.isEmpty()) {
                ++failed;
                ADD_FAILURE() << s.name << "\n  " << failures.join(QStringLiteral("\n  ")).toStdString();
            }
        }
        std::cout << statements.size() << " statements, " << failed << " failing\n";
    }

    std::unique_ptr<SqliteConnection> c_;
};

// The library's statements as the translator's case files hold them.
// errors.cases holds statements that are invalid on purpose.
TEST_F(StatementsPrepare, translatorCases)
{
    checkAll(loadStatements(QStringLiteral(SRCDIR "/../translator/cases"), {QStringLiteral("errors.cases")}));
}

// Statements the translator's cases leave out or shorten (the full summaries with the shipping
// work tables, the rights and company checks) and the host's invoice statements: the columns
// that each mirror query must deliver come from the schema's tables.
TEST_F(StatementsPrepare, schemaCasesOfTheErp)
{
    checkAll(loadStatements(QStringLiteral(SRCDIR "/schema_cases"), {}));
}

// ------------------------------------------------------------------------------------------
// Views on a tiny fixture: one company, one load with two orders, one item each; the first
// item shipped with two boxes from one slaughter lot.

class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        c_ = openConnection();
        registerStubRoutines(*c_);
        erp::installSchema(*c_);
        const double d = rtl::EncodeDate(2024, 3, 15);
        c_->executeRaw(QStringLiteral(R"(
INSERT INTO ZEMAR_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (1, 'FRIGORIFICO TESTE LTDA', 'MS');
INSERT INTO ZEMAR_FIN__REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, DESCRICAO) VALUES (7, 'GRANDE SAO PAULO');
INSERT INTO ZEMAR_RH__FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, VISUALIZAR_REGIOES, MOTORISTA)
     VALUES (30, 'JOSE MOTORISTA', NULL, 0, 1), (31, 'JOAO EXPEDICAO', 'JOAO', 1, 0);
INSERT INTO ZEMAR_FIN__TRANSPORTADORA (CODIGO_TRANSPORTADORA, RAZAO_SOCIAL) VALUES (5, 'TRANSPORTES RAPIDO LTDA');
INSERT INTO ZEMAR_VEN__ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, NUMERO_LACRE, OBSERVACOES,
       SEQUENCIAL_REGIAO_VENDA, PLACA_VEICULO, UF_PLACA, CODIGO_MOTORISTA, CODIGO_TRANSPORTADORA)
     VALUES (10, 1, %1 + 0.25, NULL, 'ENTREGAR CEDO', 7, 'ABC1D23', 'MS', 30, 5),
            (11, 1, %1, 'L-99', NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO ZEMAR_VEN__LINHA (SEQUENCIAL_LINHA, CODIGO_LINHA, DESCRICAO, LOCAL_EMBARQUE, HABILITA_PEPS)
     VALUES (1, 10, 'BOVINOS CONGELADOS', 1, 1);
INSERT INTO ZEMAR_VEN__PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_PRODUTO, SEQUENCIAL_LINHA,
       PESO_LIQUIDO, ESPECIE_VOLUME) VALUES (100, 2001, 'CONTRA FILE CONG', 1, 20, 'CX');
INSERT INTO ZEMAR_FIN__CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, CIDADE) VALUES (500, 'MERCADO A LTDA', 'MERCADO A', 'CAMPINAS');
INSERT INTO ZEMAR_VEN__PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SITUACAO, ORDEM_CARREGAMENTO)
     VALUES (1000, 1, 500, 10, 'A', 1), (1001, 1, 500, 10, 'C', 2);
INSERT INTO ZEMAR_VEN__ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,
       QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, TIPO_UNIDADE_MEDIDA, EXPEDIDO)
     VALUES (1, 1000, 100, 2, 2, 40.5, 'U', 1), (2, 1001, 100, 3, NULL, NULL, 'U', 0);
INSERT INTO ZEMAR_VEN__ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE, PESO) VALUES (900, 1, 2, 40.5);
INSERT INTO ZEMAR_PCP__LOTE_ABATE (ID_LOTE_ABATE, CODIGO_EMPRESA, NUMERO_LOTE, DATA_ABATE, ORIGEM)
     VALUES (77, 1, 4512, %1 - 3, 'FAZENDA BOA VISTA');
INSERT INTO ZEMAR_PCP__LOTE_ENTRADA (ID_LOTE_ENTRADA, CODIGO_EMPRESA, SEQUENCIAL_PRODUTO, ID_LOTE_ABATE, PESO,
       CODIGO_SIF, DATA_PRODUCAO, DATA_VALIDADE, ID_ITEM_PEDIDO_LOTE, SITUACAO)
     VALUES (1, 1, 100, 77, 20.1, '1234', %1 - 2, %1 + 363, 900, 'S'),
            (2, 1, 100, 77, 20.4, '1234', %1 - 2, %1 + 363, 900, 'S'),
            (3, 1, 100, 77, 20.0, '1234', %1 - 1, %1 + 364, NULL, 'E');
)").arg(d, 0, 'f', 2));
    }

    // Rows of a plain SQLite query as "a|b|c" texts.
    QStringList rows(const char* sql)
    {
        QStringList out;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(c_->handle(), sql, -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(c_->handle());
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList cols;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                cols << (sqlite3_column_type(st, i) == SQLITE_NULL
                             ? QStringLiteral("null")
                             : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
            out << cols.join(u'|');
        }
        sqlite3_finalize(st);
        return out;
    }

    std::unique_ptr<SqliteConnection> c_;
};

// The load view gives every load once, with the names of its region, driver and carrier; a
// load without them still appears (outer joins).
TEST_F(ViewFixture, loadViewNamesRegionDriverAndCarrier)
{
    EXPECT_EQ(rows("SELECT SEQUENCIAL_ROMANEIO, REGIAO_NOME, NOME_MOTORISTA, NOME_TRANSPORTADORA, NUMERO_LACRE, "
                   "PLACA_VEICULO FROM ZEMAR_VEN__V_ROMANEIO ORDER BY 1"),
              (QStringList{QStringLiteral("10|GRANDE SAO PAULO|JOSE MOTORISTA|TRANSPORTES RAPIDO LTDA|null|ABC1D23"),
                           QStringLiteral("11|null|null|null|L-99|null")}));
}

// The slaughter view gives one row per box shipped on the load (two boxes of lot 4512, both
// from the active order); the box still in stock and the cancelled order give none. Its dates
// are the boxes' production and validity dates and the lot's slaughter date.
TEST_F(ViewFixture, slaughterViewGivesTheShippedBoxesOfTheLoad)
{
    const double d = rtl::EncodeDate(2024, 3, 15);
    // Whole day counts: a DATE column (numeric affinity) keeps them as integers.
    const QString expected = QStringLiteral("10|4512|FAZENDA BOA VISTA|%1|%2|%3")
                                 .arg(qint64(d) - 2).arg(qint64(d) - 3).arg(qint64(d) + 363);
    EXPECT_EQ(rows("SELECT SEQUENCIAL_ROMANEIO, NUMERO_LOTE, ORIGEM, DATA_IMPRESSA, DATA_ABATE_LOTE_ENTRADA, "
                   "DATA_VALIDADE FROM ZEMAR_VEN__V_LOTE_ABATE_ROMANEIO ORDER BY ID_LOTE_ENTRADA"),
              (QStringList{expected, expected}));
    EXPECT_TRUE(rows("SELECT 1 FROM ZEMAR_VEN__V_LOTE_ABATE_ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 11").isEmpty());
}

// The slaughter-lot summary of the manifest, through the translator, on the view:
// one group row, with its dates reported as dates.
TEST_F(ViewFixture, slaughterSummaryRunsOnTheView)
{
    db::sqlite::Translator translator(*c_);
    const db::sqlite::Translation t = translator.translateUncached(QStringLiteral(
        "SELECT v.data_impressa data_producao, v.data_abate_lote_entrada data_abate, v.numero_lote, v.origem,\n"
        "       MIN(v.data_validade) OVER() menor_data_validade, MAX(v.data_validade) OVER() maior_data_validade\n"
        "  FROM zemar_ven.v_lote_abate_romaneio v\n"
        " WHERE v.sequencial_romaneio = :seq_romaneio\n"
        " GROUP BY v.data_impressa, v.data_abate_lote_entrada, v.numero_lote, v.origem, v.data_validade\n"
        " ORDER BY v.data_abate_lote_entrada, v.numero_lote"));
    ASSERT_EQ(t.statements.size(), 1u);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(c_->handle(), t.statements[0].toUtf8().constData(), -1, &st, nullptr), SQLITE_OK);
    sqlite3_bind_int(st, 1, 10);
    int n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++n;
        EXPECT_EQ(sqlite3_column_int(st, 2), 4512);
    }
    sqlite3_finalize(st);
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(t.dateColumns.contains(QStringLiteral("MENOR_DATA_VALIDADE")));
    EXPECT_TRUE(t.dateColumns.contains(QStringLiteral("MAIOR_DATA_VALIDADE")));
}

// The load list of the manifest window on the view: the user JOAO sees every region;
// "Não Expedidos" keeps unsealed loads whose orders are all or none shipped and that have no
// lots. Load 10 has a lot, load 11 is sealed: nothing is listed; without the lot rule load 10
// returns.
TEST_F(ViewFixture, loadListRunsOnTheView)
{
    const QString loadList = QStringLiteral(
        "SELECT V.* FROM (SELECT R.*, SUBSTR(R.OBSERVACOES, 1, 250) OBSERVACAO,\n"
        " (SELECT COUNT(*) FROM ZEMAR_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) PEDIDOS,\n"
        " (SELECT COUNT(*) FROM ZEMAR_VEN.PEDIDO P, ZEMAR_VEN.ITEM_PEDIDO I, ZEMAR_VEN.ITEM_PEDIDO_LOTE IL\n"
        "   WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
        "     AND IL.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO) TEM_ITEM_LOTE\n"
        "  FROM ZEMAR_VEN.V_ROMANEIO R, ZEMAR_RH.FUNCIONARIO F\n"
        " WHERE R.CODIGO_EMPRESA = 1 AND R.NUMERO_LACRE IS NULL AND F.USERNAME LIKE USER\n"
        "   AND (F.VISUALIZAR_REGIOES = 1 OR (F.VISUALIZAR_REGIOES = 0 AND EXISTS (SELECT 1 FROM ZEMAR_FIN.REGIAO_USUARIO U\n"
        "        WHERE U.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA AND U.USUARIO LIKE USER)))\n"
        " ORDER BY R.SEQUENCIAL_ROMANEIO DESC) V");
    db::sqlite::Translator translator(*c_);
    const auto run = [&](const QString& oracle) {
        const db::sqlite::Translation t = translator.translateUncached(oracle);
        QStringList out;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(c_->handle(), t.statements[0].toUtf8().constData(), -1, &st, nullptr), SQLITE_OK)
            << sqlite3_errmsg(c_->handle());
        while (sqlite3_step(st) == SQLITE_ROW)
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(sqlite3_column_int(st, 0))
                       .arg(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 7))))
                       .arg(sqlite3_column_int(st, sqlite3_column_count(st) - 2))
                       .arg(sqlite3_column_int(st, sqlite3_column_count(st) - 1));
        sqlite3_finalize(st);
        return out;
    };
    // Columns: SEQUENCIAL_ROMANEIO (0), REGIAO_NOME (7), PEDIDOS, TEM_ITEM_LOTE (the last two).
    EXPECT_EQ(run(loadList), QStringList{QStringLiteral("10 GRANDE SAO PAULO 2 1")});
    EXPECT_TRUE(run(loadList + QStringLiteral("\n WHERE V.TEM_ITEM_LOTE = 0")).isEmpty());
}

}  // namespace
