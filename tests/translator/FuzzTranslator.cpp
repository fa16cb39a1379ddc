// libFuzzer target for the translator's front end: any text must either translate or raise
// db::EDatabaseError; never crash, hang or read out of bounds.

#include "db/DatabaseError.h"
#include "db/sqlite/Translator.h"

#include <QString>
#include <cstddef>
#include <cstdint>

namespace {

// Every ERP table exists, DATA columns are dates, PKG routines are functions, PPL routines
// table functions and SET_ routines procedures: enough for the rewrite to go all the way.
class FuzzCatalog : public db::oracle::Catalog {
public:
    bool hasTable(const QString& table) const override { return table.startsWith(QLatin1String("ZEMAR")); }
    db::oracle::ColumnType columnType(const QString&, const QString& column) const override
    {
        return column.startsWith(QLatin1String("DATA")) ? db::oracle::ColumnType::Date : db::oracle::ColumnType::Number;
    }
    db::oracle::RoutineInfo routine(const QString& name) const override
    {
        db::oracle::RoutineInfo info;
        if (name.contains(QLatin1String("PPL")))
            info.kind = db::oracle::RoutineKind::TableFunction;
        else if (name.contains(QLatin1String("SET_")))
            info.kind = db::oracle::RoutineKind::Procedure;
        else if (name.contains(QLatin1String("PKG")))
            info.kind = db::oracle::RoutineKind::Function;
        return info;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzCatalog catalog;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    db::sqlite::Translator translator(catalog);
    try {
        const db::sqlite::Translation& t = translator.translate(text);
        (void)t;
    } catch (const db::EDatabaseError&) {
    }
    return 0;
}
