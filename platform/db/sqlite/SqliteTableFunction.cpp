#include "db/sqlite/SqliteTableFunction_p.h"

#include "db/sqlite/SqliteValue_p.h"
#include "rtl/Exception.h"

#include <sqlite3.h>

namespace db::sqlite {

namespace {

struct VTab {
    sqlite3_vtab base{};
    TableFunctionDef* def = nullptr;
};

struct Cursor {
    sqlite3_vtab_cursor base{};
    TableRows rows;
    std::vector<rtl::Variant> args;
    size_t row = 0;
};

int xConnect(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** out, char** err)
{
    auto* def = static_cast<TableFunctionDef*>(aux);
    const int rc = sqlite3_declare_vtab(db, def->declaration.constData());
    if (rc != SQLITE_OK)
        return rc;
    auto* vtab = new VTab;
    vtab->def = def;
    *out = &vtab->base;
    return SQLITE_OK;
}

int xDisconnect(sqlite3_vtab* vtab)
{
    delete reinterpret_cast<VTab*>(vtab);
    return SQLITE_OK;
}

int xBestIndex(sqlite3_vtab* vtab, sqlite3_index_info* info)
{
    const int columns = reinterpret_cast<VTab*>(vtab)->def->columnCount;
    int args = 0;
    for (int i = 0; i < info->nConstraint; ++i) {
        const int arg = info->aConstraint[i].iColumn - columns;
        if (arg < 0 || info->aConstraint[i].op != SQLITE_INDEX_CONSTRAINT_EQ)
            continue;
        // An argument that comes from another table of the join is not known yet: this plan
        // cannot run, let the planner put that table first.
        if (!info->aConstraint[i].usable)
            return SQLITE_CONSTRAINT;
        info->aConstraintUsage[i].argvIndex = arg + 1;
        info->aConstraintUsage[i].omit = 1;
        args = std::max(args, arg + 1);
    }
    info->idxNum = args;
    info->estimatedCost = 1.0;
    return SQLITE_OK;
}

int xOpen(sqlite3_vtab*, sqlite3_vtab_cursor** out)
{
    *out = &(new Cursor)->base;
    return SQLITE_OK;
}

int xClose(sqlite3_vtab_cursor* cursor)
{
    delete reinterpret_cast<Cursor*>(cursor);
    return SQLITE_OK;
}

int xFilter(sqlite3_vtab_cursor* base, int idxNum, const char*, int argc, sqlite3_value** argv)
{
    auto* cursor = reinterpret_cast<Cursor*>(base);
    auto* vtab = reinterpret_cast<VTab*>(base->pVtab);
    cursor->args.clear();
    for (int i = 0; i < argc; ++i)
        cursor->args.push_back(variantFromValue(argv[i]));
    cursor->row = 0;
    try {
        cursor->rows = vtab->def->routine(*vtab->def->context, cursor->args);
    } catch (const rtl::Exception& e) {
        sqlite3_free(vtab->base.zErrMsg);
        vtab->base.zErrMsg = sqlite3_mprintf("%s", e.what());
        return SQLITE_ERROR;
    } catch (const std::exception& e) {
        sqlite3_free(vtab->base.zErrMsg);
        vtab->base.zErrMsg = sqlite3_mprintf("%s", e.what());
        return SQLITE_ERROR;
    }
    return SQLITE_OK;
}

int xNext(sqlite3_vtab_cursor* base)
{
    ++reinterpret_cast<Cursor*>(base)->row;
    return SQLITE_OK;
}

int xEof(sqlite3_vtab_cursor* base)
{
    auto* cursor = reinterpret_cast<Cursor*>(base);
    return cursor->row >= cursor->rows.size();
}

int xColumn(sqlite3_vtab_cursor* base, sqlite3_context* ctx, int column)
{
    auto* cursor = reinterpret_cast<Cursor*>(base);
    const int columns = reinterpret_cast<VTab*>(base->pVtab)->def->columnCount;
    if (column >= columns) {
        const size_t arg = size_t(column - columns);
        resultFromVariant(ctx, arg < cursor->args.size() ? cursor->args[arg] : rtl::Variant::null());
        return SQLITE_OK;
    }
    const auto& row = cursor->rows[cursor->row];
    resultFromVariant(ctx, size_t(column) < row.size() ? row[size_t(column)] : rtl::Variant::null());
    return SQLITE_OK;
}

int xRowid(sqlite3_vtab_cursor* base, sqlite3_int64* rowid)
{
    *rowid = sqlite3_int64(reinterpret_cast<Cursor*>(base)->row) + 1;
    return SQLITE_OK;
}

sqlite3_module makeModule()
{
    sqlite3_module m{};
    m.iVersion = 0;
    m.xCreate = nullptr;  // eponymous-only: the function is used by its name, never created
    m.xConnect = xConnect;
    m.xBestIndex = xBestIndex;
    m.xDisconnect = xDisconnect;
    m.xDestroy = xDisconnect;
    m.xOpen = xOpen;
    m.xClose = xClose;
    m.xFilter = xFilter;
    m.xNext = xNext;
    m.xEof = xEof;
    m.xColumn = xColumn;
    m.xRowid = xRowid;
    return m;
}

const sqlite3_module kModule = makeModule();

}  // namespace

void registerTableFunction(sqlite3* db, const QByteArray& name, TableFunctionDef* def)
{
    sqlite3_create_module_v2(db, name.constData(), &kModule, def, nullptr);
}

}  // namespace db::sqlite
