#include "db/sqlite/RoutineRegistry.h"

#include "db/sqlite/SqliteConnection.h"
#include "db/sqlite/SqliteTableFunction_p.h"
#include "db/sqlite/SqliteValue_p.h"
#include "rtl/Exception.h"

#include <sqlite3.h>

namespace db::sqlite {

struct RoutineRegistry::Entry {
    RoutineKind kind = RoutineKind::None;
    QStringList columns;
    Routine routine;
    TableFunctionDef table;
    RoutineContext* context = nullptr;
};

namespace {

void callRoutine(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    auto* entry = static_cast<RoutineRegistry::Entry*>(sqlite3_user_data(ctx));
    std::vector<rtl::Variant> args;
    args.reserve(size_t(argc));
    for (int i = 0; i < argc; ++i)
        args.push_back(variantFromValue(argv[i]));
    try {
        const rtl::Variant result = entry->routine(*entry->context, args);
        if (entry->kind == RoutineKind::Procedure)
            sqlite3_result_null(ctx);
        else
            resultFromVariant(ctx, result);
    } catch (const std::exception& e) {
        // The text becomes the statement's error; an ORA- text passes the error mapping as is.
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

}  // namespace

RoutineRegistry::RoutineRegistry(sqlite3* db, RoutineContext& context) : db_(db), context_(context) {}

RoutineRegistry::~RoutineRegistry() = default;

RoutineRegistry::Entry& RoutineRegistry::add(const QString& qualifiedName, RoutineKind kind)
{
    // The same Entry is kept when a name is registered again: SQLite holds its address.
    std::unique_ptr<Entry>& slot = entries_[oracle::sqliteName(qualifiedName)];
    if (!slot)
        slot = std::make_unique<Entry>();
    slot->kind = kind;
    slot->context = &context_;
    slot->columns.clear();
    // Translations made before may have read the name as something else (a column, say).
    context_.connection().schemaChanged();
    return *slot;
}

void RoutineRegistry::addFunction(const QString& qualifiedName, Routine routine)
{
    Entry& entry = add(qualifiedName, RoutineKind::Function);
    entry.routine = std::move(routine);
    // Not deterministic: a package function reads session state that a procedure changes.
    sqlite3_create_function_v2(db_, oracle::sqliteName(qualifiedName).toUtf8().constData(), -1, SQLITE_UTF8, &entry,
                               callRoutine, nullptr, nullptr, nullptr);
}

void RoutineRegistry::addProcedure(const QString& qualifiedName, Routine routine)
{
    Entry& entry = add(qualifiedName, RoutineKind::Procedure);
    entry.routine = std::move(routine);
    sqlite3_create_function_v2(db_, oracle::sqliteName(qualifiedName).toUtf8().constData(), -1, SQLITE_UTF8, &entry,
                               callRoutine, nullptr, nullptr, nullptr);
}

void RoutineRegistry::addTableFunction(const QString& qualifiedName, const QStringList& columns, TableRoutine routine)
{
    Entry& entry = add(qualifiedName, RoutineKind::TableFunction);
    QStringList declared;
    for (const QString& column : columns) {
        const QString trimmed = column.trimmed();
        const qsizetype blank = trimmed.indexOf(u' ');
        const QString name = (blank < 0 ? trimmed : trimmed.left(blank)).toUpper();
        entry.columns.append(name);
        declared.append(u'"' + name + u'"' + (blank < 0 ? QString() : trimmed.mid(blank)));
    }
    for (int i = 0; i < kTableFunctionArgs; ++i)
        declared.append(QStringLiteral("ARG%1 HIDDEN").arg(i));
    entry.table.declaration = QStringLiteral("CREATE TABLE x(%1)").arg(declared.join(QStringLiteral(", "))).toUtf8();
    entry.table.columnCount = int(columns.size());
    entry.table.routine = std::move(routine);
    entry.table.context = &context_;
    registerTableFunction(db_, oracle::sqliteName(qualifiedName).toUtf8(), &entry.table);
}

RoutineInfo RoutineRegistry::find(const QString& name) const
{
    const auto it = entries_.find(oracle::sqliteName(name));
    if (it == entries_.end())
        return {};
    return RoutineInfo{it->second->kind, it->second->columns};
}

}  // namespace db::sqlite
