// Translation cases from the data files of cases/ (see CaseFile.h).
// Round trip: SQLite parses every printed statement again on the fixture schema, and what it
// reads there (result columns, parameters) is what the Oracle statement has.

#include "CaseFile.h"
#include "TestCatalog.h"

#include "db/DatabaseError.h"
#include "db/oracle/OracleParser.h"
#include "db/sqlite/Translator.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace db::sqlite::test {
namespace {

class TranslationCase : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { db_ = openFixture(&catalog_); }
    void TearDown() override
    {
        sqlite3_close(db_);
        delete catalog_;
    }
    sqlite3* db_ = nullptr;
    TestCatalog* catalog_ = nullptr;
};

// The result names of a query as the parser reads the Oracle text, or nothing when a star
// leaves them to the tables.
QStringList resultNames(const QString& oracle)
{
    OracleParser parser(oracle);
    const ast::StatementPtr statement = parser.parse();
    QStringList names;
    if (statement->kind != ast::Statement::Kind::Select)
        return names;
    for (const ast::SelectItem& it : statement->query->selects.front().items) {
        if (it.expr->kind == ast::ExprKind::Star)
            return {};
        names << it.resultName;
    }
    return names;
}

TEST_P(TranslationCase, translatesAsExpected)
{
    const Case& c = GetParam();
    ASSERT_TRUE(c.loadError.isEmpty()) << c.loadError.toStdString();
    Translator translator(*catalog_);
    QStringList actual;
    const Translation* t = nullptr;
    try {
        t = &translator.translate(c.oracle);
        for (const QString& s : t->statements)
            actual << s;
    } catch (const db::EDatabaseError& e) {
        actual << e.message();
    }
    EXPECT_EQ(c.expected.join(u'\n').toStdString(), actual.join(u'\n').toStdString()) << "file " << c.file.toStdString();
    if (!t)
        return;
    if (c.checkDates) {
        QStringList dates(t->dateColumns.begin(), t->dateColumns.end());
        dates.sort();
        QStringList expected = c.dates;
        expected.sort();
        EXPECT_EQ(expected.join(u',').toStdString(), dates.join(u',').toStdString());
    }
    if (c.checkParams) {
        EXPECT_EQ(c.params.join(u',').toStdString(), t->parameters.join(u',').toStdString());
    }
    // Round trip: SQLite parses every statement printed, and reads in it the columns and the
    // parameters the Oracle statement has.
    QStringList columns, params;
    for (const QString& s : t->statements) {
        sqlite3_stmt* st = nullptr;
        const int rc = sqlite3_prepare_v2(db_, s.toUtf8().constData(), -1, &st, nullptr);
        EXPECT_EQ(SQLITE_OK, rc) << sqlite3_errmsg(db_) << "\n" << s.toStdString();
        for (int i = 0; st && i < sqlite3_column_count(st); ++i)
            columns << QString::fromUtf8(sqlite3_column_name(st, i));
        for (int i = 1; st && i <= sqlite3_bind_parameter_count(st); ++i) {
            const QString name = QString::fromUtf8(sqlite3_bind_parameter_name(st, i)).mid(1);
            if (!params.contains(name))
                params << name;
        }
        sqlite3_finalize(st);
    }
    QStringList expectedParams = t->parameters;
    expectedParams.sort();
    params.sort();
    EXPECT_EQ(expectedParams.join(u',').toStdString(), params.join(u',').toStdString()) << "parameters read back";
    const QStringList names = resultNames(c.oracle);
    if (t->kind == Translation::Kind::Select && !names.isEmpty()) {
        EXPECT_EQ(names.join(u',').toStdString(), columns.join(u',').toStdString()) << "columns read back";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TranslationCase, ::testing::ValuesIn(loadCases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace db::sqlite::test
