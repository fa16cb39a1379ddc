// The translator's cache of a connection that stays open all day.
#include "db/oracle/Catalog.h"
#include "db/sqlite/Translator.h"

#include <gtest/gtest.h>

namespace {

using db::sqlite::Translator;

// Counts the questions of first translations; a translation from the cache asks none.
class CountingCatalog : public db::oracle::Catalog {
public:
    bool hasTable(const QString&) const override
    {
        ++questions;
        return true;
    }
    db::oracle::ColumnType columnType(const QString&, const QString&) const override
    {
        return db::oracle::ColumnType::Number;
    }
    db::oracle::RoutineInfo routine(const QString&) const override { return {}; }

    mutable int questions = 0;
};

QString search(int value)
{
    return QStringLiteral("select NOME from ZEMAR.CLIENTE where CODIGO = %1").arg(value);
}

}  // namespace

TEST(TranslationCache, keepsTheStatementsInUseAndDropsTheOneUnusedLongest)
{
    CountingCatalog catalog;
    Translator translator(catalog);
    const QString daily = QStringLiteral("select NOME from ZEMAR.CLIENTE where CODIGO = :CODIGO");
    translator.translate(daily);
    // A day of searches, each with its value in the text, the window's own statement among them.
    for (int value = 0; value < int(Translator::kCacheLimit) * 3; ++value) {
        translator.translate(search(value));
        if (value % 100 == 0)
            translator.translate(daily);
    }
    EXPECT_EQ(translator.cacheSize(), Translator::kCacheLimit);

    const int before = catalog.questions;
    translator.translate(daily);
    translator.translate(search(int(Translator::kCacheLimit) * 3 - 1));
    EXPECT_EQ(catalog.questions, before) << "statements in use come from the cache";
    translator.translate(search(0));
    EXPECT_GT(catalog.questions, before) << "the oldest search was translated again";
    EXPECT_EQ(translator.cacheSize(), Translator::kCacheLimit);
}
