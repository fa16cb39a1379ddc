// The library's statement texts, as kept in the translator's and the schema's case files, run on
// a generated demo database through the engine, with the parameters a user's session would bind:
// the company, the week up to the demo's anchor day, loads and invoices found in the data. A
// statement that comes back empty here would print an empty report on a fresh installation.
// Built twice: on the embedded database, and (ZEMAR_DEMO_ON_SERVER) on a private PostgreSQL
// server filled by the server's demo-db, where the library's statements go through the server's
// translation.

#include "TestPaths.h"
#include "../erp/CaseStatement.h"
#include "db/Database.h"
#include "db/DatabaseHandle.h"
#include "db/Engine.h"
#include "db/Query.h"
#include "db/sqlite/SqliteConnection.h"
#include "erp/ErpRoutineProvider.h"
#include "erp/demo/DemoDatabase.h"
#include "erp/server/ServerDemo.h"
#include "../support/PrivatePostgres.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#ifndef ZEMAR_DEMO_ON_SERVER
#define ZEMAR_DEMO_ON_SERVER 0
#endif
// The server's build names its suites apart, so that each build's cases keep names of their own.
#if ZEMAR_DEMO_ON_SERVER
#define DemoDatabase ServerDemoDatabase
#define DemoStatement ServerDemoStatement
#define DemoStatementList ServerDemoStatementList
#endif

namespace {

constexpr bool kOnServer = ZEMAR_DEMO_ON_SERVER;

// ---------------------------------------------------------------------------------------------
// Statement texts from the case files. Both formats open a case with "== title"; the
// translator's files follow the Oracle text with "----" and the expected translation, the
// schema's files interleave "# columns:" lines. Only the Oracle text is kept.

const char* const kStatementFiles[] = {
    SRCDIR "/../translator/cases/frame.cases",   SRCDIR "/../translator/cases/manifest.cases",
    SRCDIR "/../translator/cases/summaries.cases", SRCDIR "/../translator/cases/mirror.cases",
    SRCDIR "/../erp/schema_cases/manifest_full.cases", SRCDIR "/../erp/schema_cases/mirror_host.cases",
    SRCDIR "/../erp/schema_cases/shipping_summary.cases", SRCDIR "/../erp/schema_cases/load_summaries.cases",
};

QString caseName(const QString& file, const QString& title)
{
    QString name = file + u'_' + title;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    return name;
}

// Case name -> Oracle text, for every case of the files above.
const std::map<QString, QString>& statementTexts()
{
    static const std::map<QString, QString> texts = [] {
        std::map<QString, QString> result;
        for (const char* path : kStatementFiles) {
            QFile f(QString::fromUtf8(path));
            if (!f.open(QIODevice::ReadOnly))
                throw std::runtime_error(std::string("cannot read ") + path);
            const QString stem = QFileInfo(f.fileName()).completeBaseName();
            QString name;
            QStringList lines;
            bool inText = false;
            auto finish = [&] {
                while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
                    lines.removeLast();
                if (!name.isEmpty())
                    result[name] = lines.join(u'\n');
            };
            for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
                if (line.startsWith(QLatin1String("== "))) {
                    finish();
                    name = caseName(stem, line.mid(3).trimmed());
                    lines.clear();
                    inText = true;
                } else if (!inText || line.startsWith(u'#')) {
                    continue;
                } else if (line == u"----") {
                    inText = false;
                } else {
                    lines << caseStatementLines(line);
                }
            }
            finish();
        }
        return result;
    }();
    return texts;
}

QString statement(const QString& name)
{
    const auto it = statementTexts().find(name);
    if (it == statementTexts().end())
        throw std::runtime_error("no statement named " + name.toStdString() + " in the case files");
    return it->second;
}

// ---------------------------------------------------------------------------------------------
// Parameters, bound by name with the types the library gives them.

struct Binding {
    QString name;
    std::function<void(db::Param&)> set;
};
using Bindings = std::vector<Binding>;

Binding number(const QString& name, double value)
{
    return {name, [value](db::Param& p) { p.SetAsFloat(value); }};
}
Binding integer(const QString& name, qint64 value)
{
    return {name, [value](db::Param& p) { p.SetAsInteger(value); }};
}
Binding text(const QString& name, const QString& value)
{
    return {name, [value](db::Param& p) { p.SetAsString(value); }};
}
Binding date(const QString& name, const QDate& value)
{
    return {name, [value](db::Param& p) { p.SetAsDateTime(rtl::fromQDate(value)); }};
}

// What the demo data offer to the statements, found in the data themselves.
struct DemoFacts {
    QDate firstDay;                 // the week up to the anchor day
    QDate lastDay;
    qint64 company = 0;             // has sealed and open loads and invoices in that week
    QList<qint64> loads;            // the company's loads of the week, as a user selects them
    qint64 loadWithLots = 0;        // one of them whose items were read into lots
    qint64 slaughterLoad = 0;       // a load with lots of the company whose slaughter summary prints
    qint64 loadingPlace = 0;        // of an item of loadWithLots
    QString packing;                //   and its packing type
    qint64 summaryLoad = 0;         // with lots, of the week
    qint64 summaryPlace = 0;        // of one of its shipped items with lots
    QString summaryPacking;         //   and its packing type
    qint64 invoice = 0;             // billed from orders, of the company in the week
    qint64 handInvoice = 0;         // typed at the billing office
    QList<qint64> invoices;         // every invoice of the company in the week
    qint64 invoiceFreightType = 0;
    qint64 product = 0;             // an item of the invoice
    qint64 clientLineWithRefusals = 0;

    QString loadList() const
    {
        QStringList numbers;
        for (qint64 n : loads)
            numbers << QString::number(n);
        return numbers.join(u',');
    }
};

// ---------------------------------------------------------------------------------------------
// One demo database for the whole program, opened as the host opens it and lent to the
// "Data_Base" component that the library's queries name.

class DemoDatabase : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        dir_ = new QTemporaryDir;
        ASSERT_TRUE(dir_->isValid());
        erp::DemoOptions options;
        options.scale = 1;
        options.seed = 7;
        options.anchor = anchor();
        options.rolePassword = QStringLiteral("demo-role-password");
        if (kOnServer) {
            server_ = new PrivatePostgres;
            if (!server_->Running())
                GTEST_SKIP() << "no private PostgreSQL server: " << server_->Error().toStdString();
            ASSERT_TRUE(server_->Execute(QStringLiteral("CREATE DATABASE demo"))) << server_->Error().toStdString();
            target_ = QStringLiteral("host=%1 port=%2 dbname=demo").arg(server_->SocketFolder()).arg(server_->Port());
            erp::generateServerDemoDatabase(target_ + QStringLiteral(" user=zemar"), options);
            // The users the demo data give rights to, as clerks of the server: the statements run
            // with a clerk's rights. Their password reaches libpq from the environment, as it
            // would from a password file.
            ASSERT_TRUE(server_->Execute(QStringLiteral(
                "CREATE ROLE zemar_demo LOGIN PASSWORD 'senha-demo' IN ROLE zemar_erp;"
                "CREATE ROLE zemar_vendas LOGIN PASSWORD 'senha-demo' IN ROLE zemar_erp")))
                << server_->Error().toStdString();
            qputenv("PGPASSWORD", "senha-demo");
            // What the tests read to find their facts and check effects, beyond what the
            // library reads, the installer reads.
            installerHandle_ = db::Engine::instance().OpenDatabase(
                QStringLiteral("ORACLE"), {QStringLiteral("SERVER NAME=") + target_ + QStringLiteral(" user=zemar")});
            installer_ = new db::Database;
            installer_->SetDatabaseName(QStringLiteral("Installer_Base"));
            installer_->SetDriverName(QStringLiteral("ORACLE"));
            installer_->SetHandle(installerHandle_);
        } else {
            target_ = dir_->filePath(QStringLiteral("demo.db"));
            erp::generateDemoDatabase(target_, options);
            erp::provideRoutines();
        }

        handle_ = openAs(erp::demoUserName());
        database_ = new db::Database;
        database_->SetDatabaseName(QStringLiteral("Data_Base"));
        database_->SetDriverName(QStringLiteral("ORACLE"));
        database_->SetHandle(handle_);

        // The session as the library leaves it after adopting the host's handle; on the server
        // the host enabled the ERP's role first.
        if (kOnServer)
            exec(QStringLiteral("SET ROLE ZEMAR_USER IDENTIFIED BY \"%1\"").arg(options.rolePassword));
        exec(statement(QStringLiteral("frame_session_formats_block")));
        {
            const InstallerReads reads;
            facts_ = new DemoFacts(findFacts());
        }
        setCompany(facts_->company);
    }

    static void TearDownTestSuite()
    {
        delete facts_;
        facts_ = nullptr;
        if (database_)
            database_->SetHandle(nullptr);
        delete database_;
        database_ = nullptr;
        if (handle_)
            db::Engine::instance().CloseDatabase(handle_);
        handle_ = nullptr;
        if (installer_)
            installer_->SetHandle(nullptr);
        delete installer_;
        installer_ = nullptr;
        if (installerHandle_)
            db::Engine::instance().CloseDatabase(installerHandle_);
        installerHandle_ = nullptr;
        delete server_;
        server_ = nullptr;
        delete dir_;
        dir_ = nullptr;
    }

    // Fixed, so that the same rows come out on every run and every day.
    static QDate anchor() { return QDate(2026, 3, 4); }

    static db::DatabaseHandle* openAs(const QString& user)
    {
        return db::Engine::instance().OpenDatabase(
            QStringLiteral("ORACLE"), {QStringLiteral("SERVER NAME=") + target_, QStringLiteral("USER NAME=") + user});
    }

    // While one lives, the tests' own reads go to the installer's session on the server (the
    // ERP's tables are the same on every session; the session's own rows are not).
    struct InstallerReads {
        InstallerReads() { installerReads_ = kOnServer; }
        ~InstallerReads() { installerReads_ = false; }
    };

    static std::unique_ptr<db::Query> query(const QString& sql, const Bindings& params = {},
                                            const QString& databaseName = QStringLiteral("Data_Base"))
    {
        auto q = std::make_unique<db::Query>(installerReads_ ? QStringLiteral("Installer_Base") : databaseName);
        q->SQL().SetText(sql);
        for (const Binding& b : params)
            b.set(q->ParamByName(b.name));
        return q;
    }
    static std::unique_ptr<db::Query> open(const QString& sql, const Bindings& params = {})
    {
        auto q = query(sql, params);
        q->Open();
        return q;
    }
    static int exec(const QString& sql, const Bindings& params = {})
    {
        auto q = query(sql, params);
        q->ExecSQL();
        return q->RowsAffected();
    }
    static QList<qint64> integers(const QString& sql, const Bindings& params = {})
    {
        QList<qint64> values;
        for (auto q = open(sql, params); !q->Eof(); q->Next())
            values << qint64(q->Fields(0).AsFloat());
        return values;
    }
    static qint64 firstInteger(const QString& sql, const Bindings& params = {})
    {
        const QList<qint64> values = integers(sql, params);
        return values.isEmpty() ? 0 : values.front();
    }

    // The library's own steps, through the statement texts it uses for them.
    static void setCompany(qint64 company)
    {
        exec(statement(QStringLiteral("frame_current_company_set_in_a_block")), {number(QStringLiteral("empresa"), company)});
    }
    static void fillKeyList(int key, const QList<qint64>& numbers)
    {
        exec(statement(QStringLiteral("frame_key_list_cleared")), {integer(QStringLiteral("Chave"), key)});
        for (qint64 n : numbers)
            exec(statement(QStringLiteral("frame_key_list_number_as_text_converted_by_the_session_format")),
                 {integer(QStringLiteral("CHAVE"), key), text(QStringLiteral("DADOS"), QString::number(n))});
    }
    // The print of the manifest: the selected loads under key 0, then the stock procedure for
    // the company and the dates of the window.
    static void prepareManifest(const QList<qint64>& loads)
    {
        fillKeyList(0, loads);
        exec(statement(QStringLiteral("manifest_shipping_stock_procedure_with_five_parameters")),
             {number(QStringLiteral("P_CODIGO_EMPRESA"), facts().company),
              date(QStringLiteral("P_DATA_INICIAL"), facts().firstDay), date(QStringLiteral("P_DATA_FINAL"), facts().lastDay),
              number(QStringLiteral("P_SEQUENCIAL_PEDIDO"), 0), number(QStringLiteral("P_SEQUENCIAL_PRODUTO"), 0)});
    }
    static void prepareInvoices()
    {
        setCompany(facts().company);
        fillKeyList(1, facts().invoices);
    }
    static void writeSessionRows()
    {
        const QString insert = statement(QStringLiteral("manifest_full_session_row_of_the_host"));
        exec(insert, {text(QStringLiteral("NOME"), QStringLiteral("USER NAME")),
                      text(QStringLiteral("VALOR"), erp::demoUserName()), number(QStringLiteral("ORDEM"), 1)});
        exec(insert, {text(QStringLiteral("NOME"), QStringLiteral("DEFAULT COMPANY")),
                      text(QStringLiteral("VALOR"), QString::number(facts().company)), number(QStringLiteral("ORDEM"), 2)});
    }
    static void recordInconsistencies()
    {
        setCompany(facts().company);
        exec(statement(QStringLiteral("frame_accounting_inconsistencies_cleared_by_two_statements")));
        exec(statement(QStringLiteral("frame_accounting_inconsistencies_recorded")));
    }

    static const DemoFacts& facts() { return *facts_; }
    // What the ERP's packages keep for the session, as the embedded routines store it.
    static db::sqlite::RoutineContext& sessionState() { return handle_->sqlite()->context(); }

private:
    static DemoFacts findFacts()
    {
        DemoFacts f;
        f.firstDay = anchor().addDays(-6);
        f.lastDay = anchor();
        const Bindings week = {date(QStringLiteral("INICIO"), f.firstDay), date(QStringLiteral("FIM"), f.lastDay)};
        f.company = firstInteger(QStringLiteral(
            "SELECT E.CODIGO_EMPRESA FROM ZEMAR_FIS.EMPRESA E"
            " WHERE EXISTS (SELECT 1 FROM ZEMAR_VEN.ROMANEIO R WHERE R.CODIGO_EMPRESA = E.CODIGO_EMPRESA"
            "                  AND R.NUMERO_LACRE IS NULL AND TRUNC(R.DATA) BETWEEN :INICIO AND :FIM)"
            "   AND EXISTS (SELECT 1 FROM ZEMAR_VEN.ROMANEIO R WHERE R.CODIGO_EMPRESA = E.CODIGO_EMPRESA"
            "                  AND R.NUMERO_LACRE IS NOT NULL AND TRUNC(R.DATA) BETWEEN :INICIO AND :FIM)"
            "   AND EXISTS (SELECT 1 FROM ZEMAR_MAT.NOTA_SAIDA NS WHERE NS.CODIGO_EMPRESA = E.CODIGO_EMPRESA"
            "                  AND NS.DATA_EMISSAO BETWEEN :INICIO AND :FIM)"
            " ORDER BY E.CODIGO_EMPRESA"), week);
        Bindings ofCompany = week;
        ofCompany.push_back(number(QStringLiteral("EMPRESA"), f.company));
        f.loads = integers(QStringLiteral(
            "SELECT R.SEQUENCIAL_ROMANEIO FROM ZEMAR_VEN.ROMANEIO R"
            " WHERE R.CODIGO_EMPRESA = :EMPRESA AND TRUNC(R.DATA) BETWEEN :INICIO AND :FIM"
            "   AND EXISTS (SELECT 1 FROM ZEMAR_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)"
            " ORDER BY R.SEQUENCIAL_ROMANEIO"), ofCompany);
        f.loadWithLots = firstInteger(QStringLiteral(
            "SELECT P.SEQUENCIAL_ROMANEIO FROM ZEMAR_VEN.PEDIDO P, ZEMAR_VEN.ITEM_PEDIDO I, ZEMAR_VEN.ITEM_PEDIDO_LOTE IL"
            " WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND IL.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO"
            "   AND P.SEQUENCIAL_ROMANEIO IN (SELECT R.SEQUENCIAL_ROMANEIO FROM ZEMAR_VEN.ROMANEIO R"
            "                                  WHERE R.CODIGO_EMPRESA = :EMPRESA AND TRUNC(R.DATA) BETWEEN :INICIO AND :FIM)"
            " GROUP BY P.SEQUENCIAL_ROMANEIO ORDER BY COUNT(*) DESC, P.SEQUENCIAL_ROMANEIO"), ofCompany);
        f.slaughterLoad = firstInteger(QStringLiteral(
            "SELECT MAX(P.SEQUENCIAL_ROMANEIO) FROM ZEMAR_VEN.PEDIDO P, ZEMAR_VEN.ITEM_PEDIDO I,"
            "       ZEMAR_VEN.ITEM_PEDIDO_LOTE IL, ZEMAR_FIS.EMPRESA E, ZEMAR.CONFIG_ZEMAR C"
            " WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND IL.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO"
            "   AND E.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND E.CODIGO_PAIS = C.CODIGO_PAIS_EMPRESA"));
        {
            auto q = open(QStringLiteral(
                "SELECT NVL(L.LOCAL_EMBARQUE,0) LOCAL_EMBARQUE, NVL(EM.TIPO,'Outros') TIPO"
                "  FROM ZEMAR_VEN.PEDIDO P, ZEMAR_VEN.ITEM_PEDIDO I, ZEMAR_VEN.LINHA L, ZEMAR_VEN.PRODUTO PR,"
                "       ZEMAR_VEN.EMBALAGEM EM"
                " WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
                "   AND L.SEQUENCIAL_LINHA = PR.SEQUENCIAL_LINHA AND PR.ID_EMBALAGEM = EM.ID_EMBALAGEM(+)"
                "   AND P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND I.ROTULO IS NULL AND P.SITUACAO NOT IN ('E','C')"
                " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"),
                {number(QStringLiteral("ROMANEIO"), f.loadWithLots)});
            if (!q->Eof()) {
                f.loadingPlace = qint64(q->FieldByName(QStringLiteral("LOCAL_EMBARQUE")).AsFloat());
                f.packing = q->FieldByName(QStringLiteral("TIPO")).AsString();
            }
        }
        // The summaries take the shipped quantity only where lots were read or the load is partly
        // shipped: a load with lots, partly shipped when the week has one.
        f.summaryLoad = firstInteger(QStringLiteral(
            "SELECT P.SEQUENCIAL_ROMANEIO FROM ZEMAR_VEN.PEDIDO P, ZEMAR_VEN.ITEM_PEDIDO I, ZEMAR_VEN.ROMANEIO R"
            " WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"
            "   AND R.CODIGO_EMPRESA = :EMPRESA AND TRUNC(R.DATA) BETWEEN :INICIO AND :FIM"
            "   AND I.ROTULO IS NULL AND P.SITUACAO NOT IN ('E','C')"
            " GROUP BY P.SEQUENCIAL_ROMANEIO"
            " HAVING MAX((SELECT COUNT(*) FROM ZEMAR_VEN.ITEM_PEDIDO_LOTE IL"
            "              WHERE IL.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)) > 0"
            " ORDER BY MIN(I.EXPEDIDO), P.SEQUENCIAL_ROMANEIO"), ofCompany);
        {
            // A shipped item with lots, so that the boxes of the production-date summary meet it.
            auto q = open(QStringLiteral(
                "SELECT NVL(L.LOCAL_EMBARQUE,0) LOCAL_EMBARQUE, NVL(EM.TIPO,'Outros') TIPO"
                "  FROM ZEMAR_VEN.PEDIDO P, ZEMAR_VEN.ITEM_PEDIDO I, ZEMAR_VEN.LINHA L, ZEMAR_VEN.PRODUTO PR,"
                "       ZEMAR_VEN.EMBALAGEM EM"
                " WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
                "   AND L.SEQUENCIAL_LINHA = PR.SEQUENCIAL_LINHA AND PR.ID_EMBALAGEM = EM.ID_EMBALAGEM(+)"
                "   AND P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND I.ROTULO IS NULL AND P.SITUACAO NOT IN ('E','C')"
                "   AND I.EXPEDIDO = 1"
                "   AND EXISTS (SELECT 1 FROM ZEMAR_VEN.ITEM_PEDIDO_LOTE IL"
                "                WHERE IL.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)"
                " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"),
                {number(QStringLiteral("ROMANEIO"), f.summaryLoad)});
            if (!q->Eof()) {
                f.summaryPlace = qint64(q->FieldByName(QStringLiteral("LOCAL_EMBARQUE")).AsFloat());
                f.summaryPacking = q->FieldByName(QStringLiteral("TIPO")).AsString();
            }
        }
        const QString invoiceOfOrigin = QStringLiteral(
            "SELECT NS.SEQUENCIAL_NOTA_SAIDA FROM ZEMAR_MAT.NOTA_SAIDA NS"
            " WHERE NS.CODIGO_EMPRESA = :EMPRESA AND NS.DATA_EMISSAO BETWEEN :INICIO AND :FIM"
            "   AND NS.SITUACAO = 'N' AND NS.ORIGEM = :ORIGEM"
            " ORDER BY NS.NOTA_SAIDA");
        Bindings billed = ofCompany;
        billed.push_back(text(QStringLiteral("ORIGEM"), QStringLiteral("A")));
        f.invoice = firstInteger(invoiceOfOrigin, billed);
        Bindings typed = ofCompany;
        typed.push_back(text(QStringLiteral("ORIGEM"), QStringLiteral("M")));
        f.handInvoice = firstInteger(invoiceOfOrigin, typed);
        f.invoices = integers(QStringLiteral(
            "SELECT NS.SEQUENCIAL_NOTA_SAIDA FROM ZEMAR_MAT.NOTA_SAIDA NS"
            " WHERE NS.CODIGO_EMPRESA = :EMPRESA AND NS.DATA_EMISSAO BETWEEN :INICIO AND :FIM"
            " ORDER BY NS.NOTA_SAIDA"), ofCompany);
        const Bindings ofInvoice = {number(QStringLiteral("NOTA"), f.invoice)};
        f.invoiceFreightType = firstInteger(QStringLiteral(
            "SELECT TIPO_FRETE FROM ZEMAR_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"), ofInvoice);
        f.product = firstInteger(QStringLiteral(
            "SELECT SEQUENCIAL_PRODUTO FROM ZEMAR_VEN.ITEM_SAIDA_PRODUTO"
            " WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA AND SEQUENCIAL_PRODUTO IS NOT NULL ORDER BY NUMERO_ITEM"), ofInvoice);
        f.clientLineWithRefusals = firstInteger(QStringLiteral(
            "SELECT MIN(S.ID_LINHA_CLIENTE) FROM ZEMAR_FIN.CLIENTE_SIF_BLOQUEADO S, ZEMAR_VEN.LINHA_CLIENTE LC,"
            "       ZEMAR_VEN.PEDIDO P, ZEMAR_VEN.ROMANEIO R"
            " WHERE LC.ID_LINHA_CLIENTE = S.ID_LINHA_CLIENTE AND P.CODIGO_CLIENTE = LC.CODIGO_CLIENTE"
            "   AND R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"
            "   AND R.CODIGO_EMPRESA = :EMPRESA AND TRUNC(R.DATA) BETWEEN :INICIO AND :FIM"), ofCompany);
        return f;
    }

    static inline QTemporaryDir* dir_ = nullptr;
    static inline PrivatePostgres* server_ = nullptr;
    static inline QString target_;  // the demo database's file, or the server's connection string
    static inline db::DatabaseHandle* handle_ = nullptr;
    static inline db::Database* database_ = nullptr;
    static inline db::DatabaseHandle* installerHandle_ = nullptr;
    static inline db::Database* installer_ = nullptr;
    static inline bool installerReads_ = false;
    static inline DemoFacts* facts_ = nullptr;
};

// The facts the statements lean on must be there, or every later failure is a wrong lead.
TEST_F(DemoDatabase, offersTheRowsTheStatementsAreRunWith)
{
    const DemoFacts& f = facts();
    EXPECT_NE(0, f.company) << "no company with sealed and open loads and invoices in the week";
    EXPECT_GE(f.loads.size(), 2) << "the shipping summary needs two loads or more";
    EXPECT_NE(0, f.loadWithLots);
    EXPECT_NE(0, f.slaughterLoad);
    EXPECT_NE(0, f.invoice);
    EXPECT_NE(0, f.handInvoice);
    EXPECT_NE(0, f.product);
    EXPECT_FALSE(f.packing.isEmpty());
    EXPECT_NE(0, f.summaryLoad) << "no load of the week with lots";
    EXPECT_FALSE(f.summaryPacking.isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Every statement of the case files, run with the data's values.

enum class Expect {
    Rows,      // a select with at least one row
    Positive,  // a count or total whose first value is above 0
    Writes,    // DML that changes at least one row
    Effect,    // a block: it runs, and its effect is what the run's check finds afterwards
};

struct StatementRun {
    const char* name;  // case name: file stem and title, as the translator's test names it
    Expect expect;
    std::function<Bindings(const DemoFacts&)> params = {};
    std::function<void()> prepare = {};
    // The shipping summary writes the selected load numbers into its text: in place of its
    // marker line, or of the numbers a shortened text carries.
    bool writesLoadNumbers = false;
    // For Expect::Effect: what the block must have changed, checked after it ran.
    std::function<void(const DemoFacts&)> effect = {};
    // The ERP's own statement behind one of its routines, not the library's: on the server it
    // runs with the ERP's rights (the routine's), never a clerk's.
    bool erpSide = false;
};

void PrintTo(const StatementRun& run, std::ostream* os)
{
    *os << run.name;
}

QString loadNumbersWritten(QString sql, const DemoFacts& f)
{
    // As the summary page does: every branch's marker becomes the condition on the loads.
    const QString marker = QStringLiteral("/*FILTRO*/");
    if (sql.contains(marker))
        return sql.replace(marker, QStringLiteral("AND P.SEQUENCIAL_ROMANEIO IN (") + f.loadList() + u')');
    const QString stored = QStringLiteral("P.SEQUENCIAL_ROMANEIO IN (12,13)");
    if (!sql.contains(stored))
        throw std::runtime_error("the shipping summary text carries neither its marker nor its load numbers");
    return sql.replace(stored, QStringLiteral("P.SEQUENCIAL_ROMANEIO IN (") + f.loadList() + u')');
}

Bindings companyAndWeek(const DemoFacts& f)
{
    return {number(QStringLiteral("CODIGO_EMPRESA"), f.company), date(QStringLiteral("DATA_INICIAL"), f.firstDay),
            date(QStringLiteral("DATA_FINAL"), f.lastDay)};
}
Bindings ofLoad(const QString& name, qint64 load)
{
    return {number(name, load)};
}
Bindings ofInvoice(const QString& name, qint64 invoice)
{
    return {number(name, invoice)};
}

void manifestOfAllLoads()
{
    DemoDatabase::prepareManifest(DemoDatabase::facts().loads);
}
void companyIsCurrent()
{
    DemoDatabase::setCompany(DemoDatabase::facts().company);
}

// ---------------------------------------------------------------------------------------------
// What the blocks do, checked apart from the statement that did it. Each block's prepare step
// first takes away what an earlier run may have left, so that the check sees this run's work.

const QStringList kNlsSettings = {QStringLiteral("NLS_LANGUAGE"), QStringLiteral("NLS_TERRITORY"),
                                  QStringLiteral("NLS_DATE_FORMAT"), QStringLiteral("NLS_NUMERIC_CHARACTERS")};

void sessionFormatsForgotten()
{
    if (kOnServer)
        return;  // a new server session starts with the server's formats
    for (const QString& name : kNlsSettings)
        DemoDatabase::sessionState().setValue(name, rtl::Variant());
}

// The Brazilian formats the library's conversions are written for: recorded by the embedded
// routine; on the server, a date typed without a format is read day first.
void sessionFormatsAreBrazilian(const DemoFacts&)
{
    if (kOnServer) {
        auto q = DemoDatabase::open(QStringLiteral("SELECT TO_CHAR(TO_DATE('05/03/2026'), 'YYYY-MM-DD') D FROM DUAL"));
        EXPECT_EQ(q->FieldByName(QStringLiteral("D")).AsString(), QStringLiteral("2026-03-05"));
        return;
    }
    const QStringList expected = {QStringLiteral("BRAZILIAN PORTUGUESE"), QStringLiteral("BRAZIL"),
                                  QStringLiteral("DD/MM/YYYY"), QStringLiteral(",.")};
    for (qsizetype i = 0; i < kNlsSettings.size(); ++i)
        EXPECT_EQ(rtl::VarToStr(DemoDatabase::sessionState().value(kNlsSettings[i])), expected[i]) << kNlsSettings[i].toStdString();
}

// Another company than the one the other statements run for, so that setting it shows.
qint64 otherCompany(const DemoFacts& f)
{
    return DemoDatabase::firstInteger(QStringLiteral(
        "SELECT CODIGO_EMPRESA FROM ZEMAR_FIS.EMPRESA WHERE CODIGO_EMPRESA <> :EMPRESA ORDER BY CODIGO_EMPRESA"),
        {number(QStringLiteral("EMPRESA"), f.company)});
}

void otherCompanyIsCurrent(const DemoFacts& f)
{
    const qint64 other = otherCompany(f);
    ASSERT_NE(0, other) << "the demo data have a single company";
    const qint64 current = DemoDatabase::firstInteger(QStringLiteral("SELECT ZEMAR.PKG_ZEMAR.GET_EMPRESA FROM DUAL"));
    companyIsCurrent();
    EXPECT_EQ(other, current);
}

qint64 rowCount(const QString& sql, const Bindings& params = {})
{
    return DemoDatabase::firstInteger(sql, params);
}

const QString kInconsistencies = QStringLiteral("SELECT COUNT(*) FROM ZEMAR_FIS.INCONSISTENCIA_CONTABILIZACAO");

void noInconsistencyRecorded()
{
    companyIsCurrent();
    DemoDatabase::exec(QStringLiteral("DELETE FROM ZEMAR_FIS.INCONSISTENCIA_CONTABILIZACAO"));
}

// Every unresolved pending posting of the company, and nothing of another company.
void pendingPostingsOfTheCompanyRecorded(const DemoFacts& f)
{
    const Bindings ofCompany = {number(QStringLiteral("EMPRESA"), f.company)};
    const DemoDatabase::InstallerReads reads;
    const qint64 pending = rowCount(QStringLiteral(
        "SELECT COUNT(*) FROM ZEMAR_FIS.CONTABILIZACAO_PENDENTE WHERE RESOLVIDA = 0 AND CODIGO_EMPRESA = :EMPRESA"),
        ofCompany);
    EXPECT_GT(pending, 0) << "the company has no pending posting in the demo data";
    EXPECT_EQ(pending, rowCount(kInconsistencies + QStringLiteral(" WHERE CODIGO_EMPRESA = :EMPRESA"), ofCompany));
    EXPECT_EQ(pending, rowCount(kInconsistencies));
}

void inconsistenciesRecorded()
{
    DemoDatabase::recordInconsistencies();
    ASSERT_GT(rowCount(kInconsistencies), 0) << "nothing recorded to clear";
}

void noInconsistencyLeft(const DemoFacts&)
{
    EXPECT_EQ(0, rowCount(kInconsistencies));
}

const QString kDemands = QStringLiteral(
    "SELECT COUNT(*) FROM ZEMAR_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");

void noShippingStockCalculated()
{
    // A clerk may not clear them on the server; the routine replaces the company's rows itself.
    if (kOnServer)
        return;
    DemoDatabase::exec(QStringLiteral("DELETE FROM ZEMAR_VEN.ESTOQUE_ALOCADO_EMBARQUE_TMP"));
    DemoDatabase::exec(QStringLiteral("DELETE FROM ZEMAR_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP"));
    DemoDatabase::exec(QStringLiteral("DELETE FROM ZEMAR_VEN.ESTOQUE_PRODUTO_PEDIDO_TMP"));
}

// One demand per item still to be loaded in the week's loads of the company, the cold store's
// stock of those products, and boxes set aside for them.
void shippingStockCalculated(const DemoFacts& f)
{
    const Bindings ofCompany = {number(QStringLiteral("CODIGO_EMPRESA"), f.company)};
    const qint64 unshipped = rowCount(QStringLiteral(
        "SELECT COUNT(*) FROM ZEMAR_VEN.ROMANEIO R, ZEMAR_VEN.PEDIDO P, ZEMAR_VEN.ITEM_PEDIDO I"
        " WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA AND TRUNC(R.DATA) BETWEEN :DATA_INICIAL AND :DATA_FINAL"
        "   AND P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND P.SITUACAO NOT IN ('E','C')"
        "   AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND I.EXPEDIDO = 0"), companyAndWeek(f));
    EXPECT_GT(unshipped, 0) << "no item to load in the week";
    EXPECT_EQ(unshipped, rowCount(kDemands, ofCompany));
    EXPECT_GT(rowCount(QStringLiteral(
        "SELECT COUNT(*) FROM ZEMAR_VEN.ESTOQUE_PRODUTO_PEDIDO_TMP WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"), ofCompany), 0);
    EXPECT_GT(rowCount(QStringLiteral("SELECT COUNT(*) FROM ZEMAR_VEN.ESTOQUE_ALOCADO_EMBARQUE_TMP")), 0);
}

const std::vector<StatementRun>& statementRuns()
{
    static const std::vector<StatementRun> runs = {
        // Session adoption and the shared routines.
        {"frame_session_rows_of_the_host", Expect::Rows, {}, DemoDatabase::writeSessionRows},
        {"frame_session_rows_deleted_without_FROM", Expect::Writes, {}, DemoDatabase::writeSessionRows},
        {"manifest_full_session_row_of_the_host", Expect::Writes,
         [](const DemoFacts&) {
             return Bindings{text(QStringLiteral("NOME"), QStringLiteral("SERVER NAME")),
                             text(QStringLiteral("VALOR"), QStringLiteral("demo.db")), number(QStringLiteral("ORDEM"), 3)};
         }},
        {"frame_session_formats_block", Expect::Effect, {}, sessionFormatsForgotten, false, sessionFormatsAreBrazilian},
        {"frame_current_company_set_in_a_block", Expect::Effect,
         [](const DemoFacts& f) { return Bindings{number(QStringLiteral("empresa"), otherCompany(f))}; }, companyIsCurrent,
         false, otherCompanyIsCurrent},
        {"frame_company_name_with_alias_without_AS", Expect::Rows,
         [](const DemoFacts& f) { return Bindings{number(QStringLiteral("empresa"), f.company)}; }},
        {"frame_company_logo_with_package_function_without_parentheses", Expect::Rows, {}, companyIsCurrent},
        {"frame_database_user_under_a_quoted_alias", Expect::Rows},
        {"frame_configuration_value", Expect::Rows},
        {"frame_current_company_in_the_select_list", Expect::Positive, {}, companyIsCurrent},
        {"frame_server_clock_keeps_the_quoted_alias_case", Expect::Rows},
        {"frame_activity_branch_over_two_lines", Expect::Rows,
         [](const DemoFacts& f) { return Bindings{number(QStringLiteral("CODIGO_EMPRESA"), f.company)}; }},
        {"frame_key_list_cleared", Expect::Writes,
         [](const DemoFacts&) { return Bindings{integer(QStringLiteral("Chave"), 0)}; }, manifestOfAllLoads},
        {"frame_key_list_number_as_text_converted_by_the_session_format", Expect::Writes,
         [](const DemoFacts& f) {
             return Bindings{integer(QStringLiteral("CHAVE"), 0), text(QStringLiteral("DADOS"), QString::number(f.loads.front()))};
         }},
        {"frame_key_list_date_as_text", Expect::Writes,
         [](const DemoFacts& f) {
             return Bindings{integer(QStringLiteral("CHAVE"), 2),
                             text(QStringLiteral("DADOS"), f.lastDay.toString(QStringLiteral("dd/MM/yyyy")))};
         }},
        {"frame_key_list_text", Expect::Writes,
         [](const DemoFacts&) {
             return Bindings{integer(QStringLiteral("CHAVE"), 3), text(QStringLiteral("DADOS"), QStringLiteral("GO"))};
         }},
        {"frame_error_message_of_the_ERP_with_a_numbered_parameter", Expect::Rows,
         [](const DemoFacts&) {
             return Bindings{text(QStringLiteral("1"),
                                  QStringLiteral("ORA-00001: unique constraint (ZEMAR_VEN.PK_PEDIDO) violated"))};
         }},
        {"manifest_full_rights_of_the_user_on_a_window_TemPermissao_", Expect::Positive,
         [](const DemoFacts&) {
             return Bindings{text(QStringLiteral("FORMULARIO"), QStringLiteral("F_Rel_Expedicao")),
                             text(QStringLiteral("ACAO"), QStringLiteral("print"))};
         }},
        {"manifest_full_companies_of_the_user_PERMISSAO_EMPRESA_", Expect::Positive,
         [](const DemoFacts& f) { return Bindings{number(QStringLiteral("CODIGO_EMPRESA"), f.company)}; }, {}, false, {},
         true},
        {"manifest_full_role_password_of_the_database", Expect::Rows, {}, {}, false, {}, true},

        // The accounting inconsistency listing.
        {"frame_accounting_inconsistencies_recorded", Expect::Effect, {}, noInconsistencyRecorded, false,
         pendingPostingsOfTheCompanyRecorded},
        {"frame_accounting_inconsistencies_cleared_by_two_statements", Expect::Effect, {}, inconsistenciesRecorded, false,
         noInconsistencyLeft},
        {"manifest_full_pending_accounting_problems_copied_into_the_inconsistency_table", Expect::Writes, {},
         companyIsCurrent, false, {}, true},
        {"frame_inconsistency_listing", Expect::Rows, {}, DemoDatabase::recordInconsistencies},

        // The manifest window and its report.
        {"manifest_company_list_of_the_manifest_window", Expect::Rows},
        {"manifest_load_list_with_the_unshipped_filter", Expect::Rows, companyAndWeek},
        {"manifest_seal_condition_turned_into_a_comment", Expect::Rows, companyAndWeek},
        {"manifest_full_sealed_loads_of_the_load_list", Expect::Rows, companyAndWeek},
        {"manifest_product_lines_needing_the_preference_columns", Expect::Positive},
        {"manifest_shipping_stock_procedure_with_five_parameters", Expect::Effect,
         [](const DemoFacts& f) {
             return Bindings{number(QStringLiteral("P_CODIGO_EMPRESA"), f.company),
                             date(QStringLiteral("P_DATA_INICIAL"), f.firstDay), date(QStringLiteral("P_DATA_FINAL"), f.lastDay),
                             number(QStringLiteral("P_SEQUENCIAL_PEDIDO"), 0), number(QStringLiteral("P_SEQUENCIAL_PRODUTO"), 0)};
         },
         noShippingStockCalculated, false, shippingStockCalculated},
        {"summaries_manifest_query", Expect::Rows, {}, manifestOfAllLoads},
        {"manifest_lot_rows_and_shipped_items_of_a_load", Expect::Positive,
         [](const DemoFacts& f) { return ofLoad(QStringLiteral("SEQUENCIAL_ROMANEIO"), f.loadWithLots); }},
        {"manifest_full_refused_inspection_services_of_a_client_line", Expect::Rows,
         [](const DemoFacts& f) { return Bindings{number(QStringLiteral("ID_LINHA_CLIENTE"), f.clientLineWithRefusals)}; },
         {}, false, {}, true},

        // The load product summaries.
        {"summaries_loading_place_summary_with_all_packing_types_when_the_parameter_is_empty", Expect::Rows,
         [](const DemoFacts& f) {
             return Bindings{number(QStringLiteral("SEQUENCIAL_ROMANEIO"), f.loadWithLots),
                             number(QStringLiteral("LOCAL_EMBARQUE"), f.loadingPlace),
                             text(QStringLiteral("TIPO_EMBALAGEM"), QString()), number(QStringLiteral("ORDENAR_CODIGO"), 1)};
         }},
        {"manifest_full_production_date_summary_item_rows_with_conservation_type_and_packing_parameter", Expect::Rows,
         [](const DemoFacts& f) {
             return Bindings{number(QStringLiteral("SEQUENCIAL_ROMANEIO"), f.loadWithLots),
                             number(QStringLiteral("LOCAL_EMBARQUE"), f.loadingPlace),
                             text(QStringLiteral("TIPO_EMBALAGEM"), f.packing)};
         }},
        {"summaries_production_date_summary_through_a_table_function", Expect::Rows,
         [](const DemoFacts& f) {
             return Bindings{number(QStringLiteral("SEQUENCIAL_ROMANEIO"), f.loadWithLots),
                             number(QStringLiteral("ORDENAR_CODIGO"), 0)};
         }},
        {"load_summaries_Q_ResumoLocalEmbarque_products_of_a_loading_place_and_packing_type", Expect::Rows,
         [](const DemoFacts& f) {
             return Bindings{number(QStringLiteral("SEQUENCIAL_ROMANEIO"), f.summaryLoad),
                             number(QStringLiteral("LOCAL_EMBARQUE"), f.summaryPlace),
                             text(QStringLiteral("TIPO_EMBALAGEM"), f.summaryPacking),
                             number(QStringLiteral("ORDENAR_CODIGO"), 1)};
         }},
        {"load_summaries_Q_ResumoDataProducao_products_of_the_load_by_production_date", Expect::Rows,
         [](const DemoFacts& f) {
             return Bindings{number(QStringLiteral("SEQUENCIAL_ROMANEIO"), f.summaryLoad),
                             number(QStringLiteral("LOCAL_EMBARQUE"), f.summaryPlace),
                             text(QStringLiteral("TIPO_EMBALAGEM"), f.summaryPacking),
                             number(QStringLiteral("ORDENAR_CODIGO"), 0)};
         }},
        {"manifest_full_boxes_of_a_load_per_product_and_production_date_PPL_CAIXA_EXPEDIDA_", Expect::Rows,
         [](const DemoFacts& f) { return ofLoad(QStringLiteral("SEQUENCIAL_ROMANEIO"), f.loadWithLots); }},
        {"manifest_slaughter_lots_with_analytic_validity_range", Expect::Rows,
         [](const DemoFacts& f) { return ofLoad(QStringLiteral("seq_romaneio"), f.slaughterLoad); }},

        // The shipping summary, after the stock procedure.
        {"summaries_shipping_summary_boxes_with_the_load_numbers_written_in", Expect::Rows, {}, manifestOfAllLoads, true},
        {"manifest_full_shipping_summary_boxes_by_product_with_the_restriction_columns_and_work_tables", Expect::Rows, {},
         manifestOfAllLoads, true},
        {"manifest_full_shipping_summary_pieces_by_product_line_weight_branch", Expect::Rows, {}, manifestOfAllLoads,
         true},
        {"shipping_summary_Q_ProdutoCaixa_boxes_by_product", Expect::Rows, {}, manifestOfAllLoads, true},
        {"shipping_summary_Q_ProdutoPeca_pieces_by_product", Expect::Rows, {}, manifestOfAllLoads, true},
        {"shipping_summary_Q_LinhaCaixa_boxes_by_product_line", Expect::Rows, {}, manifestOfAllLoads, true},
        {"shipping_summary_Q_LinhaPeca_pieces_by_product_line", Expect::Rows, {}, manifestOfAllLoads, true},

        // Prices, classifications and the route of the invoice mirrors.
        {"mirror_fiscal_price_table_number", Expect::Positive},
        {"mirror_fiscal_price_of_a_product", Expect::Rows,
         [](const DemoFacts& f) {
             const qint64 table = DemoDatabase::firstInteger(statement(QStringLiteral("mirror_fiscal_price_table_number")));
             return Bindings{number(QStringLiteral("sequencial_produto"), f.product),
                             number(QStringLiteral("sequencial_tabela_preco"), table)};
         }},
        {"mirror_classification_list_with_mixed_case_schema", Expect::Rows,
         [](const DemoFacts& f) { return ofInvoice(QStringLiteral("SEQ_NOTA"), f.invoice); }},
        {"mirror_driver_of_the_route", Expect::Rows,
         [](const DemoFacts& f) { return ofLoad(QStringLiteral("SEQUENCIAL_ROMANEIO"), f.loads.front()); }},
        {"mirror_search_dialog_wrap_with_upper_case_condition_and_quoted_order", Expect::Rows},
        {"mirror_multi_select_search_with_the_active_flag_appended", Expect::Rows},

        // The invoice mirrors: the host's list, key 1, and the per-invoice queries.
        {"mirror_host_invoice_list_of_the_host_s_mirror_window", Expect::Rows,
         [](const DemoFacts& f) {
             // No client filter: the window's list as it opens.
             Bindings b = companyAndWeek(f);
             b.push_back({QStringLiteral("CLIENTE"), [](db::Param& p) { p.Clear(); }});
             return b;
         }},
        {"manifest_full_invoices_listed_by_the_host_under_key_1", Expect::Writes,
         [](const DemoFacts& f) { return ofInvoice(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), f.invoice); }},
        {"mirror_invoice_query_completed_with_the_key_list_and_order", Expect::Rows, {}, DemoDatabase::prepareInvoices},
        {"mirror_host_Q_Imprime_Nota_SQLNotaBase_completed_with_the_key_list_and_the_order", Expect::Rows, {},
         DemoDatabase::prepareInvoices},
        {"mirror_host_Q_VerificaMarchant_marchant_clients_among_the_listed_invoices", Expect::Positive, {},
         DemoDatabase::prepareInvoices},
        {"mirror_host_Q_VerificaDistribuicao_distribution_clients_among_the_listed_invoices", Expect::Positive, {},
         DemoDatabase::prepareInvoices},
        {"mirror_host_DadosTipoFrete_freight_type_code_F_for_freight_paid_by_the_customer", Expect::Rows, {},
         DemoDatabase::prepareInvoices},
        {"mirror_host_Q_Item_Nota_MetodoC_items_of_an_invoice_billed_from_orders", Expect::Rows,
         [](const DemoFacts& f) { return ofInvoice(QStringLiteral("sequencial_nota_saida"), f.invoice); }},
        {"mirror_host_Q_Item_Nota_Servico_items_of_a_hand_typed_invoice", Expect::Rows,
         [](const DemoFacts& f) { return ofInvoice(QStringLiteral("sequencial_nota_saida"), f.handInvoice); }},
        {"mirror_host_Q_Observacao_MetodoC_group_observations_of_the_invoice_s_products", Expect::Rows,
         [](const DemoFacts& f) { return ofInvoice(QStringLiteral("sequencial_nota_saida"), f.invoice); }},
        {"mirror_host_Q_ObservacaoMarchant_observations_of_marchant_and_distribution_sales", Expect::Rows,
         [](const DemoFacts& f) { return ofInvoice(QStringLiteral("sequencial_nota_saida"), f.invoice); }},
        {"mirror_host_Q_Parametros_sales_parameters_of_the_company", Expect::Rows,
         [](const DemoFacts& f) { return Bindings{number(QStringLiteral("CODIGO_EMPRESA"), f.company)}; }},
        {"mirror_host_Q_Frete_freight_table_row_of_the_invoice", Expect::Rows,
         [](const DemoFacts& f) {
             return Bindings{number(QStringLiteral("sequencial_nota_saida"), f.invoice),
                             text(QStringLiteral("TIPO_FRETE"), QString::number(f.invoiceFreightType))};
         }},
        {"mirror_host_Q_Resumo_ICMS_summary_of_the_invoice", Expect::Rows,
         [](const DemoFacts& f) { return ofInvoice(QStringLiteral("Sequencial_nota_saida"), f.invoice); }},
        {"mirror_host_Q_PesoNota_weighed_net_weight_of_the_invoice", Expect::Positive,
         [](const DemoFacts& f) { return ofInvoice(QStringLiteral("sequencial_nota_saida"), f.invoice); }},
        {"mirror_host_Q_PesquisaEmpresa_states_of_the_company_and_of_the_invoice", Expect::Rows,
         [](const DemoFacts& f) {
             return Bindings{number(QStringLiteral("codigo_empresa"), f.company),
                             number(QStringLiteral("sequencial_nota_saida"), f.invoice)};
         }},
        {"mirror_host_Q_Nota_Farinha_state_of_the_invoice", Expect::Rows,
         [](const DemoFacts& f) { return ofInvoice(QStringLiteral("sequencial_nota_saida"), f.invoice); }},
    };
    return runs;
}

class DemoStatement : public DemoDatabase, public ::testing::WithParamInterface<StatementRun> {};

TEST_P(DemoStatement, runsWithRowsOnTheDemoData)
{
    const StatementRun& run = GetParam();
    const DemoFacts& f = facts();
    if (run.prepare)
        run.prepare();
    // It counts the grants of the database user (USER): on the server the routine reads them
    // with the ERP's rights for the clerk who calls it (tested on both backends with the
    // routine), and neither the clerk nor the installer may run this read as that clerk.
    if (kOnServer && run.erpSide && std::string(run.name) == "manifest_full_companies_of_the_user_PERMISSAO_EMPRESA_")
        GTEST_SKIP() << "the users' grants are read only by the ERP's routine on the server";
    std::optional<InstallerReads> asErp;
    if (run.erpSide) {
        asErp.emplace();
        setCompany(f.company);
    }
    QString sql = statement(QString::fromUtf8(run.name));
    if (run.writesLoadNumbers)
        sql = loadNumbersWritten(sql, f);
    const Bindings params = run.params ? run.params(f) : Bindings{};
    auto q = query(sql, params);
    switch (run.expect) {
    case Expect::Rows:
        q->Open();
        EXPECT_GT(q->RecordCount(), 0) << "no rows";
        break;
    case Expect::Positive:
        q->Open();
        ASSERT_GT(q->RecordCount(), 0) << "no rows";
        EXPECT_GT(q->Fields(0).AsFloat(), 0.0) << q->Fields(0).FieldName().toStdString() << " is "
                                                << q->Fields(0).AsString().toStdString();
        break;
    case Expect::Writes:
        q->ExecSQL();
        EXPECT_GT(q->RowsAffected(), 0) << "no row written";
        break;
    case Expect::Effect:
        ASSERT_TRUE(run.effect) << "a block without a check of its effect";
        q->ExecSQL();
        run.effect(f);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DemoStatement, ::testing::ValuesIn(statementRuns()),
                         [](const ::testing::TestParamInfo<StatementRun>& info) { return std::string(info.param.name); });

// A statement added to the case files is run here too, or this fails until it is.
TEST(DemoStatementList, coversEveryStatementOfTheCaseFiles)
{
    QSet<QString> listed;
    for (const StatementRun& run : statementRuns())
        listed.insert(QString::fromUtf8(run.name));
    for (const auto& [name, sql] : statementTexts())
        EXPECT_TRUE(listed.contains(name)) << name.toStdString() << " is not run on the demo database";
    for (const QString& name : listed)
        EXPECT_TRUE(statementTexts().count(name)) << name.toStdString() << " is not in the case files";
}

// ---------------------------------------------------------------------------------------------
// Values worth reading by hand.

QList<qint64> column(db::Query& q, const QString& field)
{
    QList<qint64> values;
    for (q.First(); !q.Eof(); q.Next())
        values << qint64(q.FieldByName(field).AsFloat());
    return values;
}

TEST_F(DemoDatabase, manifestHoldsOnlyTheLoadsListedUnderKeyZero)
{
    const DemoFacts& f = facts();
    prepareManifest(f.loads);
    auto all = open(statement(QStringLiteral("summaries_manifest_query")));
    const QList<qint64> allLoads = column(*all, QStringLiteral("SEQUENCIAL_ROMANEIO"));
    ASSERT_FALSE(allLoads.isEmpty());
    for (qint64 load : allLoads)
        EXPECT_TRUE(f.loads.contains(load)) << load;
    EXPECT_TRUE(std::is_sorted(allLoads.begin(), allLoads.end())) << "not ordered by load";

    // One load selected: its rows and nothing else; fewer than with all of them.
    const qint64 one = allLoads.back();
    prepareManifest({one});
    auto single = open(statement(QStringLiteral("summaries_manifest_query")));
    const QList<qint64> singleLoads = column(*single, QStringLiteral("SEQUENCIAL_ROMANEIO"));
    EXPECT_EQ(allLoads.count(one), singleLoads.size());
    EXPECT_EQ(singleLoads.size(), singleLoads.count(one));
}

TEST_F(DemoDatabase, loadListKeepsToTheCompanyTheDatesAndTheFilter)
{
    const DemoFacts& f = facts();
    struct Variant {
        const char* name;
        std::optional<bool> sealed;  // nothing: both kinds
        bool unshippedFilter;
    };
    for (const Variant& v : {Variant{"manifest_load_list_with_the_unshipped_filter", false, true},
                             Variant{"manifest_seal_condition_turned_into_a_comment", std::nullopt, false},
                             Variant{"manifest_full_sealed_loads_of_the_load_list", true, false}}) {
        SCOPED_TRACE(v.name);
        auto q = open(statement(QString::fromUtf8(v.name)), companyAndWeek(f));
        ASSERT_GT(q->RecordCount(), 0);
        for (; !q->Eof(); q->Next()) {
            const qint64 load = qint64(q->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).AsFloat());
            EXPECT_EQ(f.company, qint64(q->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat())) << load;
            const QDate day = rtl::toQDate(q->FieldByName(QStringLiteral("DATA")).AsDateTime());
            EXPECT_TRUE(day >= f.firstDay && day <= f.lastDay) << load << " " << day.toString().toStdString();
            if (v.sealed) {
                EXPECT_EQ(*v.sealed, !q->FieldByName(QStringLiteral("NUMERO_LACRE")).IsNull()) << load;
            }
            if (v.unshippedFilter) {
                const int orders = q->FieldByName(QStringLiteral("PEDIDOS")).AsInteger();
                const int shipped = q->FieldByName(QStringLiteral("EXPEDIDOS")).AsInteger();
                EXPECT_EQ(0, q->FieldByName(QStringLiteral("TEM_ITEM_LOTE")).AsInteger()) << load;
                EXPECT_TRUE(shipped == 0 || shipped == orders) << load;
            }
        }
    }
    // Both kinds together are more than the open loads alone.
    auto open_ = open(statement(QStringLiteral("manifest_load_list_with_the_unshipped_filter")), companyAndWeek(f));
    auto both = open(statement(QStringLiteral("manifest_seal_condition_turned_into_a_comment")), companyAndWeek(f));
    EXPECT_LT(open_->RecordCount(), both->RecordCount());
}

// The company list shows what each database user may see: the demo user every company given to
// it, the regional seller only its own.
TEST_F(DemoDatabase, companyListShowsOnlyTheCompaniesOfTheUser)
{
    const QString list = statement(QStringLiteral("manifest_company_list_of_the_manifest_window"));
    const QString given = QStringLiteral(
        "SELECT CODIGO_EMPRESA FROM ZEMAR.USUARIO_EMPRESA WHERE USUARIO = :USUARIO ORDER BY CODIGO_EMPRESA");
    const QList<qint64> everyCompany = integers(QStringLiteral("SELECT CODIGO_EMPRESA FROM ZEMAR_FIS.EMPRESA"));
    for (const QString& user : {erp::demoUserName(), QStringLiteral("ZEMAR_VENDAS")}) {
        SCOPED_TRACE(user.toStdString());
        QList<qint64> expected;
        {
            const InstallerReads reads;
            expected = integers(given, {text(QStringLiteral("USUARIO"), user)});
        }
        ASSERT_FALSE(expected.isEmpty());

        db::DatabaseHandle* handle = openAs(user);
        QList<qint64> shown;
        {
            db::Database other;
            other.SetDatabaseName(QStringLiteral("User_Base"));
            other.SetDriverName(QStringLiteral("ORACLE"));
            other.SetHandle(handle);
            auto q = query(list, {}, QStringLiteral("User_Base"));
            q->Open();
            shown = column(*q, QStringLiteral("CODIGO_EMPRESA"));
            q.reset();
            other.SetHandle(nullptr);
        }
        db::Engine::instance().CloseDatabase(handle);
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(expected, shown);
        if (user != erp::demoUserName()) {
            EXPECT_LT(shown.size(), everyCompany.size()) << "the seller sees every company";
        }
    }
}

// The summary's totals column repeats the sum of its rows on every row.
TEST_F(DemoDatabase, shippingSummaryTotalsAreTheSumOfItsRows)
{
    const DemoFacts& f = facts();
    prepareManifest(f.loads);
    for (const char* name : {"summaries_shipping_summary_boxes_with_the_load_numbers_written_in",
                             "manifest_full_shipping_summary_boxes_by_product_with_the_restriction_columns_and_work_tables",
                             "shipping_summary_Q_ProdutoCaixa_boxes_by_product", "shipping_summary_Q_ProdutoPeca_pieces_by_product",
                             "shipping_summary_Q_LinhaCaixa_boxes_by_product_line",
                             "shipping_summary_Q_LinhaPeca_pieces_by_product_line"}) {
        SCOPED_TRACE(name);
        auto q = open(loadNumbersWritten(statement(QString::fromUtf8(name)), f));
        ASSERT_GT(q->RecordCount(), 0);
        double quantity = 0, weight = 0;
        for (; !q->Eof(); q->Next()) {
            quantity += q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
            weight += q->FieldByName(QStringLiteral("PESO")).AsFloat();
        }
        q->First();
        EXPECT_NEAR(quantity, q->FieldByName(QStringLiteral("QUANTIDADE_ACUMULADA")).AsFloat(), 1e-6);
        EXPECT_NEAR(weight, q->FieldByName(QStringLiteral("PESO_ACUMULADO")).AsFloat(), 1e-6);
        EXPECT_GT(weight, 0.0);
    }
}

// The host's rows in the session table come back in their order and go after reading.
TEST_F(DemoDatabase, sessionRowsAreReadInOrderAndDeleted)
{
    const QString select = statement(QStringLiteral("frame_session_rows_of_the_host"));
    exec(statement(QStringLiteral("frame_session_rows_deleted_without_FROM")));
    writeSessionRows();
    {
        auto q = open(select);
        QStringList names;
        for (; !q->Eof(); q->Next())
            names << q->FieldByName(QStringLiteral("NAME")).AsString();
        EXPECT_EQ((QStringList{QStringLiteral("*BDE*USER NAME"), QStringLiteral("*BDE*DEFAULT COMPANY")}), names);
    }
    EXPECT_EQ(2, exec(statement(QStringLiteral("frame_session_rows_deleted_without_FROM"))));
    EXPECT_EQ(0, open(select)->RecordCount());
}

}  // namespace
