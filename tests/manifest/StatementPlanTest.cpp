// The plans SQLite chooses for the manifest's and the shipping summary's statements on a demo
// database as demo-db makes it. On a large plant a plan that walks the items of a whole product
// (the product index) where one order's items would do costs minutes instead of seconds; these
// cases catch such a plan without timing anything.
#include "data/Recursos.h"
#include "db/sqlite/SqliteConnection.h"
#include "db/sqlite/Translator.h"
#include "erp/ErpRoutineProvider.h"
#include "erp/demo/DemoDatabase.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

namespace {

class StatementPlanTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        const QString file = dir->filePath(QStringLiteral("demo.db"));
        erp::DemoOptions options;
        options.anchor = QDate(2026, 12, 15);
        options.rolePassword = QStringLiteral("plan");
        erp::generateDemoDatabase(file, options);
        static const erp::ErpRoutineProvider routines;
        connection = new db::sqlite::SqliteConnection(
            {QStringLiteral("SERVER NAME=") + file, QStringLiteral("USER NAME=") + erp::demoUserName()}, &routines);
    }
    static void TearDownTestSuite()
    {
        delete connection;
        delete dir;
    }

    // The plan's lines (SQLite's "detail" column) of the statement of file as the library runs
    // it, its marker replaced by the shipping summary's filter of two loads.
    static QStringList plan(const QString& file)
    {
        QString text = TextoSQL(QStringLiteral("manifest/sql/") + file);
        text.replace(QStringLiteral("/*FILTRO*/"), QStringLiteral("AND P.SEQUENCIAL_ROMANEIO IN (1,2)"));
        const QByteArray sql =
            "EXPLAIN QUERY PLAN " + db::sqlite::Translator(*connection).translate(text).statements.at(0).toUtf8();
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(connection->handle(), sql.constData(), -1, &stmt, nullptr), SQLITE_OK)
            << sqlite3_errmsg(connection->handle());
        QStringList lines;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
        sqlite3_finalize(stmt);
        return lines;
    }

    static QStringList matching(const QStringList& lines, const QString& pattern)
    {
        return lines.filter(QRegularExpression(pattern));
    }

    static inline QTemporaryDir* dir = nullptr;
    static inline db::sqlite::SqliteConnection* connection = nullptr;
};

// demo-db hands the database over analyzed: the planner knows how many items an order and a
// product have.
TEST_F(StatementPlanTest, theDemoDatabaseIsAnalyzed)
{
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(connection->handle(),
                                 "SELECT COUNT(*) FROM sqlite_stat1 WHERE idx = 'ZEMAR_VEN__ITEM_PEDIDO_PEDIDO'", -1,
                                 &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 1);
    sqlite3_finalize(stmt);
}

// The first open item of a product in an order (the restriction columns) is searched by order
// and product together, wherever the statement looks for it; no item is searched through the
// product index.
TEST_F(StatementPlanTest, shippingSummaryFindsAnOrdersItemsOfAProductThroughTheOrderIndex)
{
    for (const QString& file : {QStringLiteral("Q_ProdutoCaixa.sql"), QStringLiteral("Q_ProdutoPeca.sql")}) {
        SCOPED_TRACE(file.toStdString());
        const QStringList lines = plan(file);
        const QStringList searches = matching(lines, QStringLiteral("^(SEARCH|SCAN) I2\\b"));
        EXPECT_FALSE(searches.isEmpty()) << lines.join(u'\n').toStdString();
        EXPECT_EQ(matching(searches, QStringLiteral("^SEARCH I2 USING (COVERING )?INDEX ZEMAR_VEN__ITEM_PEDIDO_PEDIDO "
                                                    "\\(SEQUENCIAL_PEDIDO=\\? AND SEQUENCIAL_PRODUTO=\\?\\)$")),
                  searches)
            << lines.join(u'\n').toStdString();
        EXPECT_EQ(matching(lines, QStringLiteral("ITEM_PEDIDO_PRODUTO|^SCAN I\\b")), QStringList())
            << lines.join(u'\n').toStdString();
    }
}

// The manifest and its loading-place summary read the items of the loads' orders through the
// order index, never by a walk of every item.
TEST_F(StatementPlanTest, manifestStatementsReadTheLoadsItemsThroughTheOrderIndex)
{
    for (const QString& file : {QStringLiteral("Q_Relatorio.sql"), QStringLiteral("Q_ResumoLocalEmbarque.sql")}) {
        SCOPED_TRACE(file.toStdString());
        const QStringList lines = plan(file);
        EXPECT_FALSE(matching(lines, QStringLiteral("^SEARCH I USING INDEX ZEMAR_VEN__ITEM_PEDIDO_PEDIDO "
                                                    "\\(SEQUENCIAL_PEDIDO=\\?\\)"))
                         .isEmpty())
            << lines.join(u'\n').toStdString();
        EXPECT_EQ(matching(lines, QStringLiteral("ITEM_PEDIDO_PRODUTO|^SCAN I\\b")), QStringList())
            << lines.join(u'\n').toStdString();
    }
}

}  // namespace
