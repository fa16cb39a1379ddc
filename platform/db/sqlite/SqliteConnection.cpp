#include "db/sqlite/SqliteConnection.h"

#include "db/DatabaseError.h"
#include "db/Driver.h"
#include "db/oracle/OracleDate.h"
#include "db/sqlite/OracleFunctions.h"
#include "db/sqlite/Savepoint.h"
#include "db/sqlite/SqliteCursor_p.h"
#include "db/sqlite/SqliteErrors.h"
#include "db/sqlite/StatementCache.h"
#include "db/sqlite/Translator.h"
#include "rtl/DateTime.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <climits>
#include <utility>
#include <cmath>
#include <sqlite3.h>

namespace db::sqlite {

namespace {

// Closes a prepared statement on every way out of a scope.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

FieldType typeFromDeclaration(const char* declared)
{
    if (!declared || !*declared)
        return FieldType::Unknown;  // an expression, or a column declared without a type
    const QByteArray type = QByteArray(declared).toUpper();
    if (type.startsWith("DATE") || type.startsWith("TIMESTAMP"))
        return FieldType::Date;
    if (type.contains("INT"))
        return FieldType::Integer;
    if (type.contains("CHAR") || type.contains("CLOB") || type.contains("TEXT"))
        return FieldType::String;
    if (type.contains("BLOB") || type.contains("RAW"))
        return FieldType::Blob;
    return FieldType::Float;  // NUMBER, NUMERIC, REAL, FLOAT, DOUBLE, DECIMAL
}

ColumnType columnTypeFromDeclaration(const QString& declared)
{
    switch (typeFromDeclaration(declared.isEmpty() ? nullptr : declared.toUtf8().constData())) {
    case FieldType::Date: return ColumnType::Date;
    case FieldType::Integer: case FieldType::Float: return ColumnType::Number;
    case FieldType::String: return ColumnType::Text;
    case FieldType::Blob: return ColumnType::Blob;
    default: return ColumnType::Unknown;
    }
}

// A date column holding text (written by hand into a fixture, say) still reads as a date when
// the text is an ISO date; other text is kept so that nothing is lost.
bool isoDate(const QString& s, double& day)
{
    QDateTime dt = QDateTime::fromString(s, Qt::ISODate);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (dt.isValid()) {
        day = rtl::fromQDateTime(dt);
        return true;
    }
    const QDate d = QDate::fromString(s, Qt::ISODate);
    if (d.isValid())
        day = rtl::fromQDate(d);
    return d.isValid();
}

// Stores column `column` of the current row. One sqlite3_column_value and then the value_*
// readers: every sqlite3_column_* call goes through the connection's API entry and exit.
void appendCell(ResultSet& result, sqlite3_stmt* stmt, int column, FieldType type)
{
    sqlite3_value* value = sqlite3_column_value(stmt, column);
    Cell& cell = result.appendCell();
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        cell.kind = Cell::Kind::Null;
        return;
    case SQLITE_INTEGER:
        if (type == FieldType::Float || type == FieldType::Date) {
            cell.kind = Cell::Kind::Float;
            cell.number = double(sqlite3_value_int64(value));
        } else {
            cell.kind = Cell::Kind::Integer;
            cell.integer = sqlite3_value_int64(value);
        }
        return;
    case SQLITE_FLOAT:
        cell.kind = Cell::Kind::Float;
        cell.number = sqlite3_value_double(value);
        return;
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        const int size = sqlite3_value_bytes(value);
        if (type == FieldType::Date && isoDate(QString::fromUtf8(text, size), cell.number)) {
            cell.kind = Cell::Kind::Float;
            return;
        }
        result.store(cell, Cell::Kind::Text, text, size);
        return;
    }
    default: {
        const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
        result.store(cell, Cell::Kind::Blob, bytes, sqlite3_value_bytes(value));
        return;
    }
    }
}

// Reads up to limit rows, the statement's current row first (rc is the step that reached it);
// returns the step after the last row read: SQLITE_ROW when another row is ready.
int readRows(ResultSet& result, sqlite3_stmt* stmt, int rc, int limit)
{
    const int columns = int(result.fields.size());
    for (int read = 0; rc == SQLITE_ROW && read < limit; ++read) {
        for (int c = 0; c < columns; ++c)
            appendCell(result, stmt, c, result.fields[size_t(c)].type);
        ++result.rowCount;
        rc = sqlite3_step(stmt);
    }
    return rc;
}

// An expression column has no declared type: its values decide, a float among integers
// making the whole column float, as a NUMBER would be.
FieldType typeFromValues(const ResultSet& result, size_t column)
{
    const size_t width = result.fields.size();
    FieldType type = FieldType::Unknown;
    for (size_t i = column; i < result.cellCount(); i += width) {
        switch (result.cellAt(i).kind) {
        case Cell::Kind::Null: continue;
        case Cell::Kind::Float: return FieldType::Float;
        case Cell::Kind::Blob: return FieldType::Blob;
        case Cell::Kind::Text: return FieldType::String;
        case Cell::Kind::Integer: type = FieldType::Integer; break;
        }
    }
    return type == FieldType::Unknown ? FieldType::String : type;
}

// The result columns of stmt, read after its first step; kept (when given) for the next run of
// the same compilation of the statement.
std::vector<FieldDef> resultColumns(sqlite3_stmt* stmt, const Translation& translation, StatementCache::Columns* kept)
{
    const int prepared = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (kept && kept->prepared == prepared)
        return kept->fields;
    std::vector<FieldDef> fields;
    const int columns = sqlite3_column_count(stmt);
    for (int c = 0; c < columns; ++c) {
        FieldDef def;
        def.name = QString::fromUtf8(sqlite3_column_name(stmt, c));
        def.type = translation.dateColumns.contains(def.name) ? FieldType::Date
                                                              : typeFromDeclaration(sqlite3_column_decltype(stmt, c));
        fields.push_back(std::move(def));
    }
    if (kept) {
        kept->fields = fields;
        kept->prepared = prepared;
    }
    return fields;
}

bool changesSchema(const QString& sql)
{
    const QStringView s = QStringView(sql).trimmed();
    return s.startsWith(u"CREATE", Qt::CaseInsensitive) || s.startsWith(u"DROP", Qt::CaseInsensitive)
           || s.startsWith(u"ALTER", Qt::CaseInsensitive);
}

}  // namespace

SqliteConnection::SqliteConnection(const rtl::StringList& params, const RoutineProvider* routines) : params_(params)
{
    QString file = db::paramValue(params, QStringLiteral("SERVER NAME")).trimmed();
    if (file.isEmpty())
        file = QStringLiteral(":memory:");
    user_ = db::paramValue(params, QStringLiteral("USER NAME")).trimmed().toUpper();
    for (const QString& line : params.lines()) {
        const qsizetype eq = line.indexOf(u'=');
        const QStringList words = line.left(eq < 0 ? 0 : eq).simplified().split(u' ');
        if (words.size() == 3 && words[0].compare(QLatin1String("ROLE"), Qt::CaseInsensitive) == 0
            && words[2].compare(QLatin1String("PASSWORD"), Qt::CaseInsensitive) == 0)
            defineRole(words[1], line.mid(eq + 1));
    }

    // One thread uses a connection (the user-interface thread): no per-call mutex.
    const int rc = sqlite3_open_v2(file.toUtf8().constData(), &db_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK || !configureForSharing()) {
        // A file that holds no database is found here, by the first read.
        const QString message = oraMessage(sqlite3_extended_errcode(db_),
                                           QString::fromUtf8(sqlite3_errmsg(db_)) + QStringLiteral(": ") + file);
        sqlite3_close(db_);
        db_ = nullptr;
        throw EDatabaseError(message);
    }
    context_ = std::make_unique<RoutineContext>(*this);
    routines_ = std::make_unique<RoutineRegistry>(db_, *context_);
    translator_ = std::make_unique<Translator>(*this);
    statements_ = std::make_unique<StatementCache>(db_);
    registerOracleFunctions(db_, *this);
    if (routines) {
        // A constructor that throws runs no destructor: the database is closed here.
        auto closeOnFailure = qScopeGuard([this] {
            sqlite3_close_v2(db_);
            db_ = nullptr;
        });
        routines->addRoutines(*this);
        closeOnFailure.dismiss();
    }
}

SqliteConnection::~SqliteConnection()
{
    // The query that holds the pending cursor keeps every row it would have read.
    finishPending();
    keepAnalyzed();
    // Statements go first, the connection next, the registry last: SQLite points at its
    // entries until it closes.
    statements_.reset();
    sqlite3_close_v2(db_);
}

bool SqliteConnection::configureForSharing()
{
    sqlite3_extended_result_codes(db_, 1);
    if (sqlite3_busy_timeout(db_, kBusyTimeoutMs) != SQLITE_OK)
        return false;
    // Without statistics SQLite may walk the items of a whole product instead of one order's,
    // and with the default 2 MB cache it reads the same index pages from the file again and
    // again: a load's manifest then costs several times what it does on a small database.
    if (sqlite3_exec(db_, QByteArray("PRAGMA cache_size=-" + QByteArray::number(kCacheKilobytes)).constData(), nullptr,
                     nullptr, nullptr)
        != SQLITE_OK)
        return false;
    // A file shared with other processes goes to write-ahead logging, which lets readers go on
    // while a writer works, as on Oracle. The mode is kept in the file; setting it again is a
    // no-op. Memory databases keep their own mode, and a file this user may only read keeps the
    // one it has (it still reads the file, so a file that is no database is found here).
    const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
    const bool file = *sqlite3_db_filename(db_, "main") != '\0';
    Statement s;
    const char* sql = file && !readOnly ? "PRAGMA journal_mode=WAL" : "PRAGMA schema_version";
    return sqlite3_prepare_v2(db_, sql, -1, &s.stmt, nullptr) == SQLITE_OK && sqlite3_step(s.stmt) == SQLITE_ROW;
}

void SqliteConnection::keepAnalyzed()
{
    if (*sqlite3_db_filename(db_, "main") == '\0' || sqlite3_db_readonly(db_, "main") == 1
        || !sqlite3_get_autocommit(db_))
        return;
    // As SQLite advises before a connection closes: usually nothing, an analysis of a sample
    // where the statistics of a searched table are missing or stale. Closing never waits for
    // another writer for it, and a failure leaves the statistics as they were.
    sqlite3_busy_timeout(db_, 0);
    sqlite3_exec(db_, "PRAGMA analysis_limit=400; PRAGMA optimize;", nullptr, nullptr, nullptr);
}

double SqliteConnection::currentDate() const
{
    if (!statementClock_.running)
        return sysdate();
    if (!statementClock_.value)
        statementClock_.value = sysdate();
    return *statementClock_.value;
}

QString SqliteConnection::currentUser() const
{
    return user_;
}

double SqliteConnection::sysdate() const
{
    QDateTime now = QDateTime::currentDateTime();
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    return oracle::wholeSeconds(rtl::fromQDateTime(now) + clockOffset_);
}

void SqliteConnection::defineRole(const QString& role, const QString& password)
{
    rolePasswords_.insert(role.trimmed().toUpper(), password);
}

void SqliteConnection::fail() const
{
    throw EDatabaseError(oraMessage(sqlite3_extended_errcode(db_), QString::fromUtf8(sqlite3_errmsg(db_))));
}

void SqliteConnection::executeRaw(const QString& sqliteText)
{
    finishPending();
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sqliteText.toUtf8().constData(), nullptr, nullptr, &error);
    schemaChanged();
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errstr(rc));
        sqlite3_free(error);
        throw EDatabaseError(oraMessage(rc, message));
    }
}

void SqliteConnection::makeSessionPrivate(const QStringList& tables)
{
    finishPending();
    for (const QString& table : tables) {
        const QByteArray name = oracle::sqliteName(table).toUtf8();
        // The schema table keeps each CREATE text with its opening words normalised
        // ("CREATE TABLE ", "CREATE INDEX ", "CREATE UNIQUE INDEX "), so they can be retargeted.
        Statement s;
        if (sqlite3_prepare_v2(db_,
                               "SELECT type, sql FROM main.sqlite_schema WHERE upper(tbl_name) = ?1 AND sql IS NOT NULL"
                               " AND NOT EXISTS (SELECT 1 FROM sqlite_temp_schema WHERE upper(name) = ?1)"
                               " ORDER BY type = 'index'",
                               -1, &s.stmt, nullptr) != SQLITE_OK
            || sqlite3_bind_text(s.stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT) != SQLITE_OK)
            fail();
        QStringList statements;
        int rc;
        while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
            const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0)));
            QString sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 1)));
            if (type == QLatin1String("table"))
                sql.replace(0, int(qstrlen("CREATE TABLE ")), QStringLiteral("CREATE TEMP TABLE "));
            else
                sql.insert(sql.indexOf(QLatin1String("INDEX ")) + int(qstrlen("INDEX ")), QLatin1String("temp."));
            statements << sql;
        }
        if (rc != SQLITE_DONE)
            fail();
        if (!statements.isEmpty())
            executeRaw(statements.join(QStringLiteral(";\n")));
    }
}

void SqliteConnection::schemaChanged()
{
    tables_.clear();
    columns_.clear();
    if (translator_)
        translator_->clearCache();
    if (statements_)
        statements_->clear();
}

bool SqliteConnection::returnsRows(const QString& oracleText)
{
    finishPending();
    return translator_->translate(oracleText).kind == Translation::Kind::Select;
}

void SqliteConnection::bindParameters(sqlite3_stmt* stmt, const std::vector<const Param*>& params) const
{
    const int count = sqlite3_bind_parameter_count(stmt);
    for (int i = 1; i <= count; ++i) {
        const char* name = sqlite3_bind_parameter_name(stmt, i);
        const QLatin1StringView bare(name ? name + 1 : "");  // past the ':'
        const Param* param = nullptr;
        for (const Param* p : params)
            if (p->Name().compare(bare, Qt::CaseInsensitive) == 0)
                param = p;
        if (!param)
            throw EDatabaseError(QStringLiteral("ORA-01008: not all variables bound"));
        const rtl::Variant& v = param->Value();
        int rc;
        // Oracle stores an empty text as NULL, and the statements rely on it
        // (DECODE(:x, '', ...) for "no filter").
        if (v.isNull() || v.isEmpty() || (v.isText() && v.toString().isEmpty())) {
            rc = sqlite3_bind_null(stmt, i);
        } else {
            switch (param->DataType()) {
            case FieldType::Integer:
                rc = sqlite3_bind_int64(stmt, i, v.toInt64());
                break;
            case FieldType::Float:
                rc = sqlite3_bind_double(stmt, i, v.toDouble());
                break;
            case FieldType::Date:  // Oracle's DATE holds no milliseconds
                rc = sqlite3_bind_double(stmt, i, oracle::wholeSeconds(v.toDouble()));
                break;
            default: {
                const QByteArray text = v.toString().toUtf8();
                rc = sqlite3_bind_text(stmt, i, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            fail();
    }
}

void SqliteConnection::run(const QString& oracleText, const std::vector<const Param*>& params, ResultSet& result)
{
    finishPending();
    execute(oracleText, params, result, INT_MAX, nullptr);
}

std::unique_ptr<db::Cursor> SqliteConnection::open(const QString& oracleText, const std::vector<const Param*>& params,
                                                   ResultSet& result, int rows)
{
    finishPending();
    auto rest = std::make_unique<SqliteCursor>(*this, result);
    // Inside a statement of this connection (a routine's query) the caller's statement is the
    // one running: a second unfinished one could not be read to its end before the next.
    execute(oracleText, params, result, nesting_ > 0 ? INT_MAX : std::max(1, rows), rest.get());
    if (!rest->pending())
        return nullptr;
    pending_ = rest.get();
    return rest;
}

void SqliteConnection::finishPending()
{
    if (!pending_ || nesting_ > 0)
        return;  // within a statement, the pending one is that statement, reading its rows
    SqliteCursor& cursor = *pending_;
    try {
        fetch(cursor, INT_MAX);
    } catch (...) {
        cursor.failure_ = std::current_exception();
    }
}

bool SqliteConnection::fetch(SqliteCursor& cursor, int rows)
{
    // The statement's routines run within it; sysdate keeps the value the statement first read.
    ++nesting_;
    const StatementClock outerClock = statementClock_;
    statementClock_ = StatementClock{true, cursor.clock_};
    const auto leave = qScopeGuard([&] {
        cursor.clock_ = statementClock_.value;
        statementClock_ = outerClock;
        --nesting_;
    });
    const int before = cursor.result_.rowCount;
    const int rc = readRows(cursor.result_, cursor.lease_.stmt, SQLITE_ROW, std::max(1, rows));
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE) {
        release(cursor);
        return false;
    }
    const std::exception_ptr failure = std::make_exception_ptr(
        EDatabaseError(oraMessage(sqlite3_extended_errcode(db_), QString::fromUtf8(sqlite3_errmsg(db_)))));
    release(cursor);
    if (cursor.result_.rowCount == before)
        std::rethrow_exception(failure);
    // The rows before the one that failed are good: they come first, the next read fails.
    cursor.failure_ = failure;
    return true;
}

void SqliteConnection::release(SqliteCursor& cursor)
{
    statements_->release(cursor.lease_);
    cursor.lease_ = {};
    if (pending_ == &cursor)
        pending_ = nullptr;
}

SqliteCursor::~SqliteCursor()
{
    if (pending())
        connection_->release(*this);
}

bool SqliteCursor::fetch(int rows)
{
    if (failure_)
        std::rethrow_exception(std::exchange(failure_, nullptr));
    return pending() && connection_->fetch(*this, rows);
}

void SqliteConnection::execute(const QString& oracleText, const std::vector<const Param*>& params, ResultSet& result,
                               int rows, SqliteCursor* rest)
{
    // A routine's own statements run inside the statement that called it, and a transaction
    // begun by hand is its owner's: only a statement that starts and ends its own transaction
    // may be started over.
    const bool ownTransaction = nesting_ == 0 && sqlite3_get_autocommit(db_);
    ++nesting_;
    const auto leave = qScopeGuard([this] { --nesting_; });
    if (!ownTransaction) {
        runStatement(oracleText, params, result, rows, rest);
        return;
    }
    QElapsedTimer waited;
    waited.start();
    try {
        runStatement(oracleText, params, result, rows, rest);
        return;
    } catch (const EDatabaseError& e) {
        if (e.oraCode() != 54)
            throw;
    }
    // SQLite waits for another writer only when a statement asks to write before it has read.
    // One that read first (a block, a routine's statements) is refused at once, since what it
    // read may be out of date by then. Nothing of it was kept: it runs again holding the write
    // lock from the start, after the rest of the bounded wait, and reads every row: the
    // transaction it began by hand must end here.
    const qint64 left = kBusyTimeoutMs - waited.elapsed();
    if (left <= 0)
        throw EDatabaseError(oraMessage(SQLITE_BUSY, QString()));
    sqlite3_busy_timeout(db_, int(left));
    const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (rc != SQLITE_OK)
        fail();
    try {
        runStatement(oracleText, params, result, INT_MAX, nullptr);
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const EDatabaseError error(oraMessage(sqlite3_extended_errcode(db_), QString::fromUtf8(sqlite3_errmsg(db_))));
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw error;
    }
}

void SqliteConnection::runStatement(const QString& oracleText, const std::vector<const Param*>& params,
                                    ResultSet& result, int rows, SqliteCursor* rest)
{
    result = ResultSet{};
    // A copy (its texts are shared, not copied): a routine run by this statement may change the
    // schema, which empties the translator's cache under a reference.
    const Translation translation = translator_->translate(oracleText);

    if (translation.kind == Translation::Kind::SetRole) {
        const QString role = translation.role.trimmed().toUpper();
        const auto it = rolePasswords_.constFind(role);
        if (it == rolePasswords_.constEnd())
            throw EDatabaseError(QStringLiteral("ORA-01924: role '%1' not granted or does not exist").arg(role));
        if (*it != translation.rolePassword)
            throw EDatabaseError(QStringLiteral("ORA-01979: missing or invalid password for role '%1'").arg(role));
        enabledRoles_ = QStringList{role};
        return;
    }

    // A routine may run statements of its own on this connection; the outer clock comes back.
    const StatementClock outerClock = statementClock_;
    const auto restoreClock = qScopeGuard([&] { statementClock_ = outerClock; });
    statementClock_ = StatementClock{true, std::nullopt};

    // A block is one statement to Oracle: when a later part fails, the earlier parts are undone.
    std::optional<Savepoint> block;
    if (translation.statements.size() > 1)
        block.emplace(db_, "ZEMAR_BLOCK");

    bool schema = false;
    for (const QString& sql : translation.statements) {
        StatementCache::Lease lease;
        if (statements_->acquire(sql, lease) != SQLITE_OK)
            fail();
        auto giveBack = qScopeGuard([&] { statements_->release(lease); });
        sqlite3_stmt* const stmt = lease.stmt;
        if (!stmt)
            continue;  // only a comment
        schema = schema || changesSchema(sql);
        bindParameters(stmt, params);

        if (translation.kind == Translation::Kind::Select) {
            result.returnsRows = true;
            // Columns are read after the first step: a compiled statement kept from an earlier
            // run is brought up to date there when another connection has changed the schema.
            int rc = sqlite3_step(stmt);
            result.fields = resultColumns(stmt, translation, lease.columns);
            const int columns = int(result.fields.size());
            std::vector<bool> typeFromData(size_t(columns), false);
            for (int c = 0; c < columns; ++c)
                typeFromData[size_t(c)] = result.fields[size_t(c)].type == FieldType::Unknown;
            rc = readRows(result, stmt, rc, rows);
            if (rc != SQLITE_DONE && rc != SQLITE_ROW)
                fail();
            for (int c = 0; c < columns; ++c) {
                if (!typeFromData[size_t(c)])
                    continue;
                const FieldType type = typeFromValues(result, size_t(c));
                result.fields[size_t(c)].type = type;
                if (type != FieldType::Float)
                    continue;
                for (size_t i = size_t(c); i < result.cellCount(); i += size_t(columns)) {
                    Cell& cell = result.cellAt(i);
                    if (cell.kind == Cell::Kind::Integer) {
                        cell.kind = Cell::Kind::Float;
                        cell.number = double(cell.integer);
                    }
                }
            }
            if (rc == SQLITE_ROW && rest) {
                // Later rows take the types decided here: a whole number of a Float column is
                // stored as a Float as it arrives.
                giveBack.dismiss();
                rest->lease_ = lease;
                rest->clock_ = statementClock_.value;
            }
            break;  // a query is one statement
        }

        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            fail();
        // A procedure call is a SELECT: the changes its routine made are not this statement's.
        if (!sqlite3_stmt_readonly(stmt))
            result.rowsAffected += sqlite3_changes(db_);
    }
    if (block)
        block->release();
    if (schema)
        schemaChanged();
}

bool SqliteConnection::hasTable(const QString& table) const
{
    const QString key = table.toUpper();
    const auto it = tables_.constFind(key);
    if (it != tables_.constEnd())
        return *it;
    Statement s;
    if (sqlite3_prepare_v2(db_,
                           "SELECT 1 FROM sqlite_schema WHERE type IN ('table','view') AND upper(name) = ?1 "
                           "UNION ALL SELECT 1 FROM sqlite_temp_schema WHERE type IN ('table','view') AND upper(name) = ?1",
                           -1, &s.stmt, nullptr) != SQLITE_OK)
        fail();
    const QByteArray name = key.toUtf8();
    if (sqlite3_bind_text(s.stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        fail();
    // Only an answer is kept: a failure to read the schema (a file that is not a database, say)
    // is the caller's error, and the next question asks again.
    const int rc = sqlite3_step(s.stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        fail();
    tables_.insert(key, rc == SQLITE_ROW);
    return rc == SQLITE_ROW;
}

ColumnType SqliteConnection::columnType(const QString& table, const QString& column) const
{
    const QString key = table.toUpper();
    auto it = columns_.find(key);
    if (it == columns_.end()) {
        QHash<QString, ColumnType> described;
        Statement s;
        // table_info as a table-valued function takes the name as a bound value: no quoting trap.
        if (sqlite3_prepare_v2(db_, "SELECT name, type FROM pragma_table_info(?1)", -1, &s.stmt, nullptr) != SQLITE_OK)
            fail();
        const QByteArray name = table.toUtf8();
        if (sqlite3_bind_text(s.stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT) != SQLITE_OK)
            fail();
        int rc;
        while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW)
            described.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0))).toUpper(),
                             columnTypeFromDeclaration(QString::fromUtf8(
                                 reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 1)))));
        if (rc != SQLITE_DONE)
            fail();
        it = columns_.insert(key, described);
    }
    return it->value(column.toUpper(), ColumnType::Unknown);
}

RoutineInfo SqliteConnection::routine(const QString& qualifiedName) const
{
    return routines_->find(qualifiedName);
}

}  // namespace db::sqlite
