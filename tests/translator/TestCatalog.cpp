#include "TestPaths.h"
#include "TestCatalog.h"

#include "db/sqlite/OracleFunctions.h"
#include "rtl/DateTime.h"

#include <QFile>
#include <sqlite3.h>
#include <stdexcept>

namespace db::sqlite::test {

namespace {

ColumnType typeOfDeclared(const QString& declared)
{
    const QString d = declared.toUpper();
    if (d == u"DATE")
        return ColumnType::Date;
    if (d.contains(u"CHAR") || d.contains(u"TEXT") || d.contains(u"CLOB"))
        return ColumnType::Text;
    if (d.contains(u"BLOB"))
        return ColumnType::Blob;
    return ColumnType::Number;
}

void stub(sqlite3_context* ctx, int, sqlite3_value**)
{
    const auto* value = static_cast<const char*>(sqlite3_user_data(ctx));
    sqlite3_result_text(ctx, value, -1, SQLITE_STATIC);
}


// PERMISSAO_EMPRESA lets the user see every company but number 3.
void permissao(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_int(ctx, sqlite3_value_int(argv[0]) == 3 ? 0 : 1);
}


// The table function PPL_CAIXA_EXPEDIDA(load) as the driver provides it: an eponymous virtual
// table whose hidden column takes the argument; rows come from PPL_CAIXA_EXPEDIDA_ROWS.
struct PplTable {
    sqlite3_vtab base;
    sqlite3* db;
};
struct PplCursor {
    sqlite3_vtab_cursor base;
    sqlite3_stmt* st = nullptr;
    bool eof = true;
    sqlite3_int64 row = 0;
};

int pplConnect(sqlite3* db, void*, int, const char* const*, sqlite3_vtab** out, char**)
{
    const int rc = sqlite3_declare_vtab(
        db, "CREATE TABLE x(CODIGO_PRODUTO, DATA_PRODUCAO, DATA_VALIDADE, TOTAL_CAIXAS, PESO_DATA_PRODUCAO, P HIDDEN)");
    if (rc != SQLITE_OK)
        return rc;
    auto* t = new PplTable{};
    t->db = db;
    *out = &t->base;
    return SQLITE_OK;
}
int pplDisconnect(sqlite3_vtab* v)
{
    delete reinterpret_cast<PplTable*>(v);
    return SQLITE_OK;
}
int pplBestIndex(sqlite3_vtab*, sqlite3_index_info* info)
{
    for (int i = 0; i < info->nConstraint; ++i)
        if (info->aConstraint[i].usable && info->aConstraint[i].iColumn == 5
            && info->aConstraint[i].op == SQLITE_INDEX_CONSTRAINT_EQ) {
            info->aConstraintUsage[i].argvIndex = 1;
            info->aConstraintUsage[i].omit = 1;
            info->idxNum = 1;
            info->estimatedCost = 10;
            return SQLITE_OK;
        }
    info->estimatedCost = 1e9;
    return SQLITE_OK;
}
int pplOpen(sqlite3_vtab*, sqlite3_vtab_cursor** out)
{
    *out = &(new PplCursor{})->base;
    return SQLITE_OK;
}
int pplClose(sqlite3_vtab_cursor* c)
{
    auto* cur = reinterpret_cast<PplCursor*>(c);
    sqlite3_finalize(cur->st);
    delete cur;
    return SQLITE_OK;
}
int pplNext(sqlite3_vtab_cursor* c)
{
    auto* cur = reinterpret_cast<PplCursor*>(c);
    cur->eof = sqlite3_step(cur->st) != SQLITE_ROW;
    ++cur->row;
    return SQLITE_OK;
}
int pplFilter(sqlite3_vtab_cursor* c, int idxNum, const char*, int argc, sqlite3_value** argv)
{
    auto* cur = reinterpret_cast<PplCursor*>(c);
    sqlite3_finalize(cur->st);
    sqlite3* db = reinterpret_cast<PplTable*>(c->pVtab)->db;
    sqlite3_prepare_v2(db,
                       "SELECT CODIGO_PRODUTO, DATA_PRODUCAO, DATA_VALIDADE, TOTAL_CAIXAS, PESO_DATA_PRODUCAO "
                       "FROM PPL_CAIXA_EXPEDIDA_ROWS WHERE SEQUENCIAL_ROMANEIO = ?1",
                       -1, &cur->st, nullptr);
    if (idxNum == 1 && argc > 0)
        sqlite3_bind_value(cur->st, 1, argv[0]);
    return pplNext(c);
}
int pplEof(sqlite3_vtab_cursor* c)
{
    return reinterpret_cast<PplCursor*>(c)->eof;
}
int pplColumn(sqlite3_vtab_cursor* c, sqlite3_context* ctx, int i)
{
    auto* cur = reinterpret_cast<PplCursor*>(c);
    if (i < 5)
        sqlite3_result_value(ctx, sqlite3_column_value(cur->st, i));
    return SQLITE_OK;
}
int pplRowid(sqlite3_vtab_cursor* c, sqlite3_int64* row)
{
    *row = reinterpret_cast<PplCursor*>(c)->row;
    return SQLITE_OK;
}

// No xCreate: the table exists in every connection without CREATE VIRTUAL TABLE; read only.
const sqlite3_module pplModule = [] {
    sqlite3_module module{};
    module.xConnect = pplConnect;
    module.xBestIndex = pplBestIndex;
    module.xDisconnect = pplDisconnect;
    module.xOpen = pplOpen;
    module.xClose = pplClose;
    module.xFilter = pplFilter;
    module.xNext = pplNext;
    module.xEof = pplEof;
    module.xColumn = pplColumn;
    module.xRowid = pplRowid;
    return module;
}();

}  // namespace

void TestCatalog::addRoutine(const QString& qualifiedName, RoutineKind kind, const QStringList& columns)
{
    RoutineInfo info;
    info.kind = kind;
    for (const QString& c : columns) {
        const QStringList parts = c.split(u' ');
        info.columns << parts.front().toUpper();
        functionColumns_.insert(sqliteName(qualifiedName) + u'.' + parts.front().toUpper(),
                                typeOfDeclared(parts.value(1)));
    }
    routines_.insert(qualifiedName.toUpper(), info);
}

bool TestCatalog::hasTable(const QString& table) const
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_master WHERE upper(name) = ?1 AND type IN ('table','view')", -1, &st,
                       nullptr);
    const QByteArray t = table.toUtf8();
    sqlite3_bind_text(st, 1, t.constData(), -1, SQLITE_TRANSIENT);
    const bool found = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return found;
}

ColumnType TestCatalog::columnType(const QString& table, const QString& column) const
{
    const auto f = functionColumns_.constFind(table + u'.' + column);
    if (f != functionColumns_.constEnd())
        return f.value();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db_, "SELECT type FROM pragma_table_info(?1) WHERE upper(name) = ?2", -1, &st, nullptr);
    const QByteArray t = table.toUtf8(), c = column.toUtf8();
    sqlite3_bind_text(st, 1, t.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, c.constData(), -1, SQLITE_TRANSIENT);
    ColumnType result = ColumnType::Unknown;
    if (sqlite3_step(st) == SQLITE_ROW)
        result = typeOfDeclared(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
    sqlite3_finalize(st);
    return result;
}

RoutineInfo TestCatalog::routine(const QString& qualifiedName) const
{
    return routines_.value(qualifiedName.toUpper());
}

void execScript(sqlite3* db, const QString& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown";
        sqlite3_free(error);
        throw std::runtime_error("fixture SQL failed: " + message);
    }
}

const SessionValues& fixedSession()
{
    struct Fixed : SessionValues {
        double currentDate() const override { return rtl::EncodeDate(2024, 3, 15) + rtl::EncodeTime(10, 30, 0, 0); }
        QString currentUser() const override { return QStringLiteral("JOAO"); }
    };
    static const Fixed session;
    return session;
}

sqlite3* openFixture(TestCatalog** catalog)
{
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    QFile schema(QStringLiteral(SRCDIR "/schema.sql"));
    if (!schema.open(QIODevice::ReadOnly))
        throw std::runtime_error("schema.sql not found");
    execScript(db, QString::fromUtf8(schema.readAll()));
    registerOracleFunctions(db, fixedSession());
    sqlite3_create_module(db, "ZEMAR_PCP__PKG_LOTE_ENTRADA__PPL_CAIXA_EXPEDIDA", &pplModule, nullptr);
    sqlite3_create_function(db, "ZEMAR__PERMISSAO_EMPRESA", 1, SQLITE_UTF8, nullptr, permissao, nullptr, nullptr);

    auto* cat = new TestCatalog(db);
    struct Stub {
        const char* name;
        RoutineKind kind;
        const char* value;
    };
    static const Stub stubs[] = {
        {"ZEMAR.PERMISSAO_EMPRESA", RoutineKind::Function, nullptr},
        {"ZEMAR.PKG_ZEMAR.GET_EMPRESA", RoutineKind::Function, "1"},
        {"ZEMAR.PKG_ZEMAR.SET_EMPRESA", RoutineKind::Procedure, nullptr},
        {"ZEMAR.SET_NLS_PARAMETERS", RoutineKind::Procedure, nullptr},
        {"ZEMAR.PKG_ERRO.MENSAGEM_ERRO", RoutineKind::Function, "Mensagem traduzida"},
        {"ZEMAR_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", RoutineKind::Procedure, nullptr},
        {"ZEMAR_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", RoutineKind::Procedure, nullptr},
        {"ZEMAR_VEN.CALCULA_ESTOQUE_EMBARQUE", RoutineKind::Procedure, nullptr},
        {"ZEMAR_VEN.PKG_ROMANEIO.CONCATENA_AGENTE", RoutineKind::Function, "REPRESENTANTE A"},
        {"ZEMAR_VEN.PKG_ROMANEIO.CONCATENA_OBSERVACAO_TODAS", RoutineKind::Function, "OBS"},
        {"ZEMAR_FIN.PKG_CLIENTE.SIF_BLOQUEADO", RoutineKind::Function, "101,202"},
    };
    for (const Stub& s : stubs) {
        cat->addRoutine(QString::fromLatin1(s.name), s.kind);
        if (s.value || s.kind == RoutineKind::Procedure) {
            const QByteArray n = sqliteName(QString::fromLatin1(s.name)).toLatin1();
            sqlite3_create_function(db, n.constData(), -1, SQLITE_UTF8, const_cast<char*>(s.value ? s.value : ""),
                                    stub, nullptr, nullptr);
        }
    }
    cat->addRoutine(QStringLiteral("ZEMAR_PCP.PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA"), RoutineKind::TableFunction,
                    {QStringLiteral("CODIGO_PRODUTO NUMBER"), QStringLiteral("DATA_PRODUCAO DATE"),
                     QStringLiteral("DATA_VALIDADE DATE"), QStringLiteral("TOTAL_CAIXAS NUMBER"),
                     QStringLiteral("PESO_DATA_PRODUCAO NUMBER")});
    *catalog = cat;
    return db;
}

}  // namespace db::sqlite::test
