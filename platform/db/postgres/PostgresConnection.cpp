#include "db/postgres/PostgresConnection.h"

#include "db/DatabaseError.h"
#include "db/Driver.h"
#include "db/postgres/PostgresCursor_p.h"
#include "db/postgres/PostgresEmitter.h"
#include "db/postgres/PostgresErrors.h"
#include "db/postgres/ServerLogin.h"
#include "db/oracle/Translator.h"
#include "db/oracle/OracleDate.h"
#include "db/oracle/OracleLexer.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"

#include <QLocale>
#include <QScopeGuard>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <libpq-fe.h>
#include <optional>
#include <utility>

namespace db::postgres {

using ColumnKind = PostgresConnection::ColumnKind;

namespace {

// Type oids of the server's own catalogue; fixed by the wire protocol.
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700,
              kFloat8 = 701, kDate = 1082, kTimestamp = 1114, kTimestamptz = 1184, kNumeric = 1700;
// Types made by extensions and users (orafce's varchar2 and date, a domain) start here.
constexpr Oid kFirstUserOid = 16384;

std::optional<ColumnKind> builtinKind(Oid type)
{
    switch (type) {
    case kBool: return ColumnKind::Boolean;
    case kBytea: return ColumnKind::Blob;
    case kInt8: case kInt2: case kInt4: case kOid: return ColumnKind::Integer;
    case kFloat4: case kFloat8: case kNumeric: return ColumnKind::Float;
    case kDate: case kTimestamp: case kTimestamptz: return ColumnKind::Date;
    default: return std::nullopt;
    }
}

FieldType fieldType(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Integer: case ColumnKind::Boolean: return FieldType::Integer;
    case ColumnKind::Float: return FieldType::Float;
    case ColumnKind::Date: return FieldType::Date;
    case ColumnKind::Blob: return FieldType::Blob;
    case ColumnKind::Text: break;
    }
    return FieldType::String;
}

// "2024-05-01", "2024-05-01 10:00:00", "2024-05-01 10:00:00.25", each perhaps followed by a
// zone ("+02"), read as the wall-clock time it shows: Oracle's DATE knows no zone.
bool parseTimestamp(const char* text, double& day)
{
    int year = 0, month = 0, dayOfMonth = 0, hour = 0, minute = 0, second = 0, used = 0;
    double fraction = 0.0;
    const int fields = std::sscanf(text, "%4d-%2d-%2d%n %2d:%2d:%2d%n", &year, &month, &dayOfMonth, &used, &hour,
                                   &minute, &second, &used);
    if (fields != 3 && fields != 6)
        return false;
    if (text[used] == '.') {
        const char* end = text + used + 1;
        while (*end >= '0' && *end <= '9')
            ++end;
        std::from_chars(text + used, end, fraction);
    }
    try {
        const double date = rtl::EncodeDate(year, month, dayOfMonth);
        const int milliseconds = std::min(999, int(std::lround(fraction * 1000)));
        const double time = rtl::EncodeTime(hour, minute, second, milliseconds);
        day = date < 0 ? date - time : date + time;
        return true;
    } catch (const rtl::Exception&) {
        return false;
    }
}

// The day count as the server reads a timestamp; Oracle's DATE holds whole seconds.
QByteArray timestampText(double day)
{
    const double whole = oracle::wholeSeconds(day);
    int year, month, dayOfMonth, hour, minute, second, milliseconds;
    rtl::DecodeDate(whole, year, month, dayOfMonth);
    rtl::DecodeTime(whole, hour, minute, second, milliseconds);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, dayOfMonth, hour, minute, second);
    return text;
}

void appendCell(ResultSet& result, const PGresult* rows, int row, int column, ColumnKind kind)
{
    Cell& cell = result.appendCell();
    if (PQgetisnull(rows, row, column)) {
        cell.kind = Cell::Kind::Null;
        return;
    }
    const char* text = PQgetvalue(rows, row, column);
    const int size = PQgetlength(rows, row, column);
    switch (kind) {
    case ColumnKind::Integer:
        cell.kind = Cell::Kind::Integer;
        std::from_chars(text, text + size, cell.integer);
        return;
    case ColumnKind::Boolean:
        cell.kind = Cell::Kind::Integer;
        cell.integer = text[0] == 't' ? 1 : 0;
        return;
    case ColumnKind::Float:
        cell.kind = Cell::Kind::Float;
        // Not strtod: the host's locale may write decimals with a comma.
        if (std::from_chars(text, text + size, cell.number).ec != std::errc())
            cell.number = std::strtod(text, nullptr);  // "Infinity", which from_chars spells "inf"
        return;
    case ColumnKind::Date:
        if (parseTimestamp(text, cell.number)) {
            cell.kind = Cell::Kind::Float;
            return;
        }
        break;  // "infinity" and the like are kept as text, so that nothing is lost
    case ColumnKind::Blob: {
        size_t length = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &length);
        result.store(cell, Cell::Kind::Blob, reinterpret_cast<const char*>(bytes), int(length));
        PQfreemem(bytes);
        return;
    }
    case ColumnKind::Text:
        // Oracle keeps no empty text: it is NULL there, and the library relies on it.
        if (size == 0) {
            cell.kind = Cell::Kind::Null;
            return;
        }
        break;
    }
    result.store(cell, Cell::Kind::Text, text, size);
}

QString trimmedName(const rtl::StringList& params, const char* name)
{
    return paramValue(params, QString::fromLatin1(name)).trimmed();
}

// A value that bigint holds exactly: no fraction, within its range.
bool isWholeNumber(double value)
{
    return std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e15;
}

// A prepared statement that a table's change made wrong ("cached plan must not change result
// type"), or one the session no longer has (DEALLOCATE ALL, DISCARD ALL).
bool isStalePlan(const QByteArray& state)
{
    return state == "0A000" || state == "26000";
}

}  // namespace

// A statement as the server takes it: parameters are $1, $2, ... (the same name is the same
// number).
struct PostgresConnection::Statement {
    QByteArray text;
    QStringList binds;  // upper case, by number - 1
};

// An Oracle text as the server runs it.
struct PostgresConnection::Plan {
    oracle::Translation::Kind kind = oracle::Translation::Kind::Execute;
    std::vector<Statement> parts;
    QStringList named;  // result names the query spells out
    QString role, password;  // SET ROLE
    bool changesSchema = false;
    bool prepare = true;  // DDL runs once: not worth a prepared statement
};

PostgresConnection::PostgresConnection(const rtl::StringList& params)
{
    conn_ = logIn(trimmedName(params, "SERVER NAME"), trimmedName(params, "USER NAME").toLower(), "zemar");

    catalog_ = std::make_unique<PostgresCatalog>(conn_);
    translator_ = std::make_unique<oracle::Translator>(*catalog_, PostgresEmitter::print);
    try {
        setUpSession();
    } catch (...) {
        PQfinish(conn_);
        throw;
    }
}

void PostgresConnection::setUpSession()
{
    // Oracle's functions of orafce come before the server's own of the same name. The emitter
    // writes the FROM list of a select with (+) joins as explicit joins, which the planner would
    // otherwise take in their written order past the eighth table (the manifest has eleven).
    PGresult* session = PQexec(conn_, "SELECT upper(session_user), set_config('DateStyle', 'ISO, YMD', false), "
                                      "set_config('search_path', 'oracle, pg_catalog, public', false), "
                                      "set_config('join_collapse_limit', '16', false)");
    if (PQresultStatus(session) != PGRES_TUPLES_OK) {
        const QString message = failureMessage(session, conn_);
        PQclear(session);
        throw EDatabaseError(message);
    }
    user_ = QString::fromUtf8(PQgetvalue(session, 0, 0));
    PQclear(session);
    loadTypes();
    catalog_->invalidate();
}

void PostgresConnection::reconnectIfLost()
{
    if (PQstatus(conn_) != CONNECTION_BAD)
        return;
    PQclear(std::exchange(lookahead_, nullptr));
    PQreset(conn_);
    if (PQstatus(conn_) != CONNECTION_OK)
        throw EDatabaseError(QStringLiteral("ORA-03114: not connected to ORACLE (%1)")
                                 .arg(QString::fromUtf8(PQerrorMessage(conn_)).simplified()));
    muteNotices(conn_);
    // A new server session knows none of the old one's prepared statements.
    prepared_.clear();
    setUpSession();
    // The server may have come back with another schema.
    translator_->clearCache();
}

PostgresConnection::~PostgresConnection()
{
    // The query that holds the pending cursor keeps every row it would have read.
    finishPending();
    PQclear(lookahead_);
    PQfinish(conn_);
}

void PostgresConnection::loadTypes()
{
    const QByteArray sql = "SELECT oid, typcategory FROM pg_type WHERE oid >= " + QByteArray::number(kFirstUserOid);
    PGresult* types = PQexec(conn_, sql.constData());
    if (PQresultStatus(types) != PGRES_TUPLES_OK) {
        const QString message = failureMessage(types, conn_);
        PQclear(types);
        throw EDatabaseError(message);
    }
    userTypes_.clear();
    for (int row = 0; row < PQntuples(types); ++row) {
        // The categories of the catalogue: a domain has its base type's.
        ColumnKind kind = ColumnKind::Text;
        switch (PQgetvalue(types, row, 1)[0]) {
        case 'N': kind = ColumnKind::Float; break;
        case 'D': kind = ColumnKind::Date; break;
        case 'B': kind = ColumnKind::Boolean; break;
        default: break;
        }
        userTypes_.insert(Oid(std::strtoul(PQgetvalue(types, row, 0), nullptr, 10)), kind);
    }
    PQclear(types);
}

ColumnKind PostgresConnection::kindOf(Oid type) const
{
    if (const std::optional<ColumnKind> kind = builtinKind(type))
        return *kind;
    return userTypes_.value(type, ColumnKind::Text);
}

PostgresConnection::Plan PostgresConnection::plan(const QString& oracleText)
{
    Plan p;
    const std::vector<oracle::OracleToken> tokens = oracle::OracleLexer::tokenize(oracleText);
    const oracle::OracleToken& first = tokens.front();
    p.changesSchema = first.isWord("CREATE") || first.isWord("ALTER") || first.isWord("DROP");
    if (p.changesSchema) {
        // DDL is the server's own text; only its parameters are numbered.
        Statement s;
        QString text;
        int from = 0;
        for (const oracle::OracleToken& t : tokens) {
            if (t.kind != oracle::OracleToken::Kind::Bind)
                continue;
            qsizetype number = s.binds.indexOf(t.text);
            if (number < 0) {
                s.binds << t.text;
                number = s.binds.size() - 1;
            }
            text += QStringView(oracleText).mid(from, t.offset - from);
            text += u'$' + QString::number(number + 1);
            from = t.offset + t.length;
        }
        text += QStringView(oracleText).mid(from);
        s.text = text.toUtf8();
        // What it creates without a schema goes to public, not to orafce's schema that leads
        // the search path.
        p.parts.push_back({"SET LOCAL search_path TO public, oracle, pg_catalog", {}});
        p.parts.push_back(std::move(s));
        p.prepare = false;
        return p;
    }
    const oracle::Translation& t = translate(oracleText);
    p.kind = t.kind;
    p.named = t.namedColumns;
    p.role = t.role;
    p.password = t.rolePassword;
    for (size_t k = 0; k < t.statements.size(); ++k)
        p.parts.push_back({t.statements[k].toUtf8(), t.statementParameters[k]});
    return p;
}

// A name the catalog lacks may have been made since it was read (the ERP's schema installed
// after connecting): the catalog is read again, once, and the statement translated again.
const oracle::Translation& PostgresConnection::translate(const QString& oracleText)
{
    const int loads = catalog_->loads();
    try {
        return translator_->translate(oracleText);
    } catch (const EDatabaseError& e) {
        const int code = e.oraCode();
        const bool missingName = code == 942 || code == 904 || code == 6550 || code == 22905;
        if (!missingName || catalog_->loads() != loads)
            throw;
    }
    catalog_->invalidate();
    // What the statements were prepared against may have changed as well.
    forgetPrepared();
    return translator_->translate(oracleText);
}

// The values of a statement's parameters with the types it is prepared with: the type comes
// from the parameter's kind, never from its value, so that one prepared statement (and the
// server's generic plan of it) serves every run.
struct PostgresConnection::Bound {
    std::vector<QByteArray> texts;
    std::vector<const char*> values;  // into texts; null for NULL
    std::vector<Oid> types;
};

PostgresConnection::Bound PostgresConnection::bind(const Statement& s, const std::vector<const Param*>& params) const
{
    Bound b;
    const size_t count = size_t(s.binds.size());
    b.texts.resize(count);
    b.values.assign(count, nullptr);
    b.types.assign(count, 0);
    for (size_t i = 0; i < count; ++i) {
        const Param* param = nullptr;
        for (const Param* p : params)
            if (p->Name().compare(s.binds[qsizetype(i)], Qt::CaseInsensitive) == 0)
                param = p;
        if (!param)
            throw EDatabaseError(QStringLiteral("ORA-01008: not all variables bound"));
        const rtl::Variant& v = param->Value();
        const bool present = !(v.isNull() || v.isEmpty() || (v.isText() && v.toString().isEmpty()));
        switch (param->DataType()) {
        case FieldType::Integer: b.types[i] = kInt8; break;
        // Oracle's NUMBER: the server's numeric, which a routine's numeric parameter takes as it
        // is. A whole number goes as bigint: compared with an integer key the server then uses the
        // key's index, where a numeric would make it convert every row's key (a full scan). At
        // most two prepared statements for a text; division stays exact (the emitter's).
        case FieldType::Float:
            b.types[i] = present && isWholeNumber(v.toDouble()) ? kInt8 : kNumeric;
            break;
        case FieldType::Date: b.types[i] = kTimestamp; break;
        // A text's type is left to the server, which reads it as the place it stands in needs,
        // as Oracle converts a bound text compared with a number.
        default: break;
        }
        // Oracle stores an empty text as NULL, and the statements rely on it.
        if (!present)
            continue;
        if (b.types[i] == kInt8) {
            b.texts[i] = QByteArray::number(param->DataType() == FieldType::Float ? qint64(v.toDouble()) : v.toInt64());
            b.values[i] = b.texts[i].constData();
            continue;
        }
        switch (param->DataType()) {
        case FieldType::Integer: b.texts[i] = QByteArray::number(v.toInt64()); break;
        // The shortest text that reads back as the same double: the decimal the user sees
        // (0.1, not 0.1000000000000000055...), which numeric keeps as it is written.
        case FieldType::Float: b.texts[i] = QByteArray::number(v.toDouble(), 'g', QLocale::FloatingPointShortest); break;
        case FieldType::Date: b.texts[i] = timestampText(v.toDouble()); break;
        default: b.texts[i] = v.toString().toUtf8(); break;
        }
        b.values[i] = b.texts[i].constData();
    }
    return b;
}

QByteArray PostgresConnection::prepared(const Statement& s, const Bound& values)
{
    QByteArray key = s.text;
    key.append('\0').append(reinterpret_cast<const char*>(values.types.data()),
                             qsizetype(values.types.size() * sizeof(Oid)));
    if (QByteArray name = prepared_.find(key); !name.isEmpty())
        return name;
    QByteArray evicted;
    const QByteArray name = prepared_.add(key, evicted);
    if (!evicted.isEmpty())
        PQclear(PQexec(conn_, ("DEALLOCATE " + evicted).constData()));
    PGresult* made = PQprepare(conn_, name.constData(), s.text.constData(), int(values.types.size()),
                               values.types.data());
    if (PQresultStatus(made) != PGRES_COMMAND_OK) {
        const QString message = failureMessage(made, conn_);
        PQclear(made);
        prepared_.remove(key);
        throw EDatabaseError(message);
    }
    PQclear(made);
    return name;
}

void PostgresConnection::forgetPrepared()
{
    if (prepared_.size() > 0 && PQstatus(conn_) == CONNECTION_OK)
        PQclear(PQexec(conn_, "DEALLOCATE ALL"));
    prepared_.clear();
}

void PostgresConnection::send(const Statement& s, const std::vector<const Param*>& params, bool prepare)
{
    const Bound values = bind(s, params);
    const QByteArray name = prepare ? prepared(s, values) : QByteArray();
    sent_ << QString::fromUtf8(s.text);
    const int count = int(values.values.size());
    const bool sent = prepare ? PQsendQueryPrepared(conn_, name.constData(), count, values.values.data(), nullptr,
                                                    nullptr, 0)
                              : PQsendQueryParams(conn_, s.text.constData(), count, values.types.data(),
                                                  values.values.data(), nullptr, nullptr, 0);
    if (!sent)
        throw EDatabaseError(connectionMessage(conn_));
    // Rows arrive one by one as the server sends them: a cursor reads only the packets asked for.
    PQsetSingleRowMode(conn_);
    kinds_.clear();
}

void PostgresConnection::execute(const Statement& s, const std::vector<const Param*>& params, ResultSet& result,
                                 bool prepare)
{
    send(s, params, prepare);
    keepRows_ = false;
    const auto keep = qScopeGuard([this] { keepRows_ = true; });
    read(result, INT_MAX);
}

// Oracle runs a block as one statement: when a later part fails, the earlier ones are undone.
// The parts up to a pipeline's synchronisation are one transaction on the server, which stops
// at the first failure and undoes the rest; they travel together, so a block costs one round
// trip whatever its length.
void PostgresConnection::runBlock(const Plan& p, const std::vector<const Param*>& params, ResultSet& result)
{
    // Prepared first, so that a part the server refuses leaves the whole block unrun.
    std::vector<Bound> values;
    std::vector<QByteArray> names;
    for (const Statement& s : p.parts) {
        values.push_back(bind(s, params));
        names.push_back(p.prepare ? prepared(s, values.back()) : QByteArray());
    }
    if (!PQenterPipelineMode(conn_))
        throw EDatabaseError(connectionMessage(conn_));
    const auto leave = qScopeGuard([this] { PQexitPipelineMode(conn_); });
    for (size_t k = 0; k < p.parts.size(); ++k) {
        const Statement& s = p.parts[k];
        const Bound& v = values[k];
        sent_ << QString::fromUtf8(s.text);
        const int count = int(v.values.size());
        const bool sent = p.prepare ? PQsendQueryPrepared(conn_, names[k].constData(), count, v.values.data(), nullptr,
                                                          nullptr, 0)
                                    : PQsendQueryParams(conn_, s.text.constData(), count, v.types.data(),
                                                        v.values.data(), nullptr, nullptr, 0);
        if (!sent)
            throw EDatabaseError(connectionMessage(conn_));
    }
    if (!PQpipelineSync(conn_))
        throw EDatabaseError(connectionMessage(conn_));
    // Every part answers with its results and an end; the synchronisation answers last.
    QString failure;
    for (size_t k = 0; k < p.parts.size(); ++k) {
        while (PGresult* r = PQgetResult(conn_)) {
            switch (PQresultStatus(r)) {
            case PGRES_COMMAND_OK: result.rowsAffected += std::atoi(PQcmdTuples(r)); break;
            // A procedure's row; one at a time when the single-row mode of the statement before
            // the block is still in force, as libpq may leave it.
            case PGRES_TUPLES_OK: case PGRES_SINGLE_TUPLE: case PGRES_EMPTY_QUERY: case PGRES_PIPELINE_ABORTED: break;
            default:
                if (failure.isEmpty())
                    failure = failureMessage(r, conn_);
                stalePlan_ = stalePlan_ || isStalePlan(PQresultErrorField(r, PG_DIAG_SQLSTATE));
            }
            PQclear(r);
        }
        if (PQstatus(conn_) == CONNECTION_BAD)
            break;
    }
    if (PQstatus(conn_) != CONNECTION_BAD)
        PQclear(PQgetResult(conn_));  // the synchronisation
    if (failure.isEmpty() && PQstatus(conn_) == CONNECTION_BAD)
        failure = connectionMessage(conn_);
    if (stalePlan_)
        forgetPrepared();
    if (!failure.isEmpty())
        throw EDatabaseError(failure);
}

void PostgresConnection::describe(ResultSet& result, const PGresult* rows)
{
    if (result.returnsRows)
        return;
    result.returnsRows = true;
    for (int c = 0; c < PQnfields(rows); ++c) {
        kinds_.push_back(kindOf(PQftype(rows, c)));
        // The columns of a "*" come in the server's lower case; Oracle names them upper case.
        // A name with capitals was quoted in the statement and keeps its case.
        QString name = QString::fromUtf8(PQfname(rows, c));
        if (!named_.contains(name) && name == name.toLower())
            name = name.toUpper();
        result.fields.push_back({name, fieldType(kinds_.back())});
    }
}

bool PostgresConnection::read(ResultSet& result, int rows)
{
    for (int read = 0;;) {
        PGresult* r = lookahead_ ? std::exchange(lookahead_, nullptr) : PQgetResult(conn_);
        if (!r)
            return false;
        switch (PQresultStatus(r)) {
        case PGRES_SINGLE_TUPLE:
            if (!keepRows_)
                break;
            if (read == rows) {
                lookahead_ = r;
                return true;
            }
            [[fallthrough]];
        case PGRES_TUPLES_OK:
            if (!keepRows_)
                break;
            describe(result, r);
            for (int row = 0; row < PQntuples(r); ++row, ++read, ++result.rowCount)
                for (int c = 0; c < int(result.fields.size()); ++c)
                    appendCell(result, r, row, c, kinds_[size_t(c)]);
            break;
        case PGRES_COMMAND_OK:
            result.rowsAffected += std::atoi(PQcmdTuples(r));
            break;
        case PGRES_EMPTY_QUERY:
            break;
        default: {
            const QString message = failureMessage(r, conn_);
            // A table changed under a prepared statement (another connection's DDL), or a
            // statement the session lost: prepared again at the next run.
            const QByteArray state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
            PQclear(r);
            discardResults();
            if (isStalePlan(state)) {
                forgetPrepared();
                stalePlan_ = true;
            }
            throw EDatabaseError(message);
        }
        }
        PQclear(r);
    }
}

void PostgresConnection::discardResults()
{
    PQclear(std::exchange(lookahead_, nullptr));
    while (PGresult* r = PQgetResult(conn_))
        PQclear(r);
}

void PostgresConnection::run(const QString& oracleText, const std::vector<const Param*>& params, ResultSet& result)
{
    try {
        runStatement(oracleText, params, result);
    } catch (const EDatabaseError&) {
        // Prepared before another connection changed a table under it: Oracle would parse it
        // again unseen, and so it is, once. Nothing ran: such a statement fails at its start.
        if (!std::exchange(stalePlan_, false))
            throw;
        const auto reset = qScopeGuard([this] { stalePlan_ = false; });
        runStatement(oracleText, params, result);
    }
}

void PostgresConnection::runStatement(const QString& oracleText, const std::vector<const Param*>& params,
                                      ResultSet& result)
{
    sent_.clear();
    finishPending();
    reconnectIfLost();
    result = ResultSet{};
    const Plan p = plan(oracleText);
    switch (p.kind) {
    case oracle::Translation::Kind::SetRole: {
        // The role's password goes as a bound value: never in a text, a log or a trace.
        Param role(QStringLiteral("ROLE")), password(QStringLiteral("PASSWORD"));
        role.SetAsString(p.role);
        password.SetAsString(p.password);
        execute({"SELECT zemar.set_role($1, $2)", {QStringLiteral("ROLE"), QStringLiteral("PASSWORD")}},
                {&role, &password}, result, true);
        break;
    }
    case oracle::Translation::Kind::Select:
        named_ = p.named;
        send(p.parts.front(), params, p.prepare);
        read(result, INT_MAX);
        break;
    case oracle::Translation::Kind::Execute:
        if (p.parts.size() > 1)
            runBlock(p, params, result);
        else if (!p.parts.empty())
            execute(p.parts.front(), params, result, p.prepare);
        break;
    }
    if (p.changesSchema) {
        loadTypes();
        catalog_->invalidate();
        translator_->clearCache();
        forgetPrepared();
    }
}

std::unique_ptr<db::Cursor> PostgresConnection::open(const QString& oracleText, const std::vector<const Param*>& params,
                                                     ResultSet& result, int rows)
{
    sent_.clear();
    finishPending();
    reconnectIfLost();
    const Plan p = plan(oracleText);
    if (p.kind != oracle::Translation::Kind::Select) {
        run(oracleText, params, result);
        return nullptr;
    }
    named_ = p.named;
    const auto firstRows = [&] {
        result = ResultSet{};
        send(p.parts.front(), params, p.prepare);
        return read(result, std::max(1, rows));
    };
    bool more = false;
    try {
        more = firstRows();
    } catch (const EDatabaseError&) {
        // As in run(): prepared again once, against the table as it is now.
        if (!std::exchange(stalePlan_, false))
            throw;
        const auto reset = qScopeGuard([this] { stalePlan_ = false; });
        more = firstRows();
    }
    if (!more)
        return nullptr;
    auto rest = std::make_unique<PostgresCursor>(*this, result);
    rest->pending_ = true;
    pending_ = rest.get();
    return rest;
}

bool PostgresConnection::returnsRows(const QString& oracleText)
{
    sent_.clear();
    finishPending();
    reconnectIfLost();
    return plan(oracleText).kind == oracle::Translation::Kind::Select;
}

void PostgresConnection::finishPending()
{
    if (!pending_)
        return;
    PostgresCursor& cursor = *pending_;
    try {
        fetch(cursor, INT_MAX);
    } catch (...) {
        cursor.failure_ = std::current_exception();
    }
}

bool PostgresConnection::fetch(PostgresCursor& cursor, int rows)
{
    const int before = cursor.result_.rowCount;
    try {
        if (read(cursor.result_, std::max(1, rows)))
            return true;
    } catch (const EDatabaseError&) {
        cursor.pending_ = false;
        pending_ = nullptr;
        if (cursor.result_.rowCount == before)
            throw;
        // The rows before the one that failed are good: they come first, the next read fails.
        cursor.failure_ = std::current_exception();
        return true;
    }
    cursor.pending_ = false;
    pending_ = nullptr;
    return false;
}

void PostgresConnection::drop(PostgresCursor& cursor)
{
    discardResults();
    cursor.pending_ = false;
    pending_ = nullptr;
}

PostgresCursor::~PostgresCursor()
{
    if (pending_)
        connection_.drop(*this);
}

bool PostgresCursor::fetch(int rows)
{
    if (failure_)
        std::rethrow_exception(std::exchange(failure_, nullptr));
    return pending_ && connection_.fetch(*this, rows);
}

}  // namespace db::postgres
