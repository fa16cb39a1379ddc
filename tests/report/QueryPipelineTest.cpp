// The pipeline over a database query: the report walks the query itself, so a handler that
// reads the query sees the row being printed, and a group footer sees its group's last row.
#include "../db/DbFixture.h"

#include "report/Label.h"
#include "report/Layout.h"
#include "report/QueryPipeline.h"
#include "report/Report.h"
#include "report/TextMetrics.h"

using namespace report;

TEST_F(DbFixture, ReportWalksTheQueryAndFootersReadTheGroupsLastRow)
{
    sqlite().executeRaw(QStringLiteral("CREATE TABLE R (ID INTEGER, CARGA VARCHAR2(10));"
                                       "INSERT INTO R VALUES (1, 'A'), (2, 'A'), (3, 'B');"));
    db::Query query(QStringLiteral("Data_Base"));
    query.SQL().Add(QStringLiteral("select ID, CARGA from R order by ID"));
    query.Open();
    QueryPipeline pipeline(query);

    Report report;
    report.DataPipeline = &pipeline;
    Group& load = report.addGroup("Load", "CARGA");
    Band& detail = report.addDetail("Detail", 5);
    QStringList seen;
    auto record = [&](const QString& what) {
        return [&, what](Band&) { seen << what + QString::number(query.FieldByName("ID").AsInteger()); };
    };
    load.Header().BeforePrint = record("header ");
    detail.BeforePrint = record("detail ");
    load.Footer().BeforePrint = record("footer ");

    TextMetrics metrics;
    Layout layout(report, metrics, 0);
    layout.run();
    EXPECT_EQ(seen, QStringList({"header 1", "detail 1", "detail 2", "footer 2", "header 3", "detail 3", "footer 3"}));
}

TEST_F(DbFixture, ClosedOrEmptyQueryPrintsNoPage)
{
    db::Query query(QStringLiteral("Data_Base"));
    query.SQL().Add(QStringLiteral("select 1 N from dual where 1 = 0"));
    QueryPipeline pipeline(query);
    Report report;
    report.DataPipeline = &pipeline;
    report.addDetail("Detail", 5).add<Label>("L", {0, 0, 10, 5}).Caption = "x";
    TextMetrics metrics;
    EXPECT_TRUE(Layout(report, metrics, 0).run().empty()) << "closed";
    query.Open();
    EXPECT_TRUE(Layout(report, metrics, 0).run().empty()) << "no rows";
}
