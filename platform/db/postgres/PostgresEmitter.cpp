#include "db/postgres/PostgresEmitter.h"

#include "rtl/FormatSettings.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <algorithm>

namespace db::postgres {

using namespace oracle::ast;
using oracle::ColumnType;

namespace {

// Words the server reserves, which Oracle accepts as plain names; such names are printed quoted.
bool isReserved(const QString& lower)
{
    static const QSet<QString> words = [] {
        QSet<QString> s;
        for (const char* w :
             {"all", "analyse", "analyze", "and", "any", "array", "as", "asc", "asymmetric", "authorization", "binary",
              "both", "case", "cast", "check", "collate", "collation", "column", "concurrently", "constraint",
              "create", "cross", "current_catalog", "current_date", "current_role", "current_schema",
              "current_time", "current_timestamp", "current_user", "default", "deferrable", "desc", "distinct",
              "do", "else", "end", "except", "false", "fetch", "for", "foreign", "freeze", "from", "full", "grant",
              "group", "having", "ilike", "in", "initially", "inner", "intersect", "into", "is", "isnull", "join",
              "lateral", "leading", "left", "like", "limit", "localtime", "localtimestamp", "natural", "not",
              "notnull", "null", "offset", "on", "only", "or", "order", "outer", "overlaps", "placing", "primary",
              "references", "returning", "right", "select", "session_user", "similar", "some", "symmetric",
              "table", "tablesample", "then", "to", "trailing", "true", "union", "unique", "user", "using",
              "variadic", "verbose", "when", "where", "window", "with"})
            s.insert(QString::fromLatin1(w));
        return s;
    }();
    return words.contains(lower);
}

bool isEmptyString(const Expr& e)
{
    return e.kind == ExprKind::String && e.text.isEmpty();
}

bool isNullLiteral(const Expr& e)
{
    return e.kind == ExprKind::Null || isEmptyString(e);
}

// A value that can never be NULL at run time, so that DECODE may compare it with "=".
bool isNonNullLiteral(const Expr& e)
{
    return e.kind == ExprKind::Number || (e.kind == ExprKind::String && !e.text.isEmpty());
}

// The session's date format in Oracle's (and the server's) format model: "dd/mm/yyyy" of the
// regional settings is DD/MM/YYYY.
QString sessionDateFormat()
{
    const rtl::FormatSettings& settings = rtl::formatSettings();
    return settings.shortDateFormat.toUpper().replace(u'/', settings.dateSeparator);
}

// The unit of date_trunc for an Oracle date format of TRUNC and ROUND, or an empty text.
QString truncUnit(const QString& format)
{
    const QString f = format.toUpper();
    if (f == u"DD" || f == u"DDD" || f == u"J")
        return QStringLiteral("day");
    if (f == u"MM" || f == u"MON" || f == u"MONTH" || f == u"RM")
        return QStringLiteral("month");
    if (f == u"YYYY" || f == u"YEAR" || f == u"SYYYY" || f == u"YYY" || f == u"YY" || f == u"Y")
        return QStringLiteral("year");
    if (f == u"HH" || f == u"HH12" || f == u"HH24")
        return QStringLiteral("hour");
    if (f == u"MI")
        return QStringLiteral("minute");
    if (f == u"Q")
        return QStringLiteral("quarter");
    if (f == u"IW")
        return QStringLiteral("week");
    return {};
}

}  // namespace

void PostgresEmitter::print(const Statement& s, oracle::Translation& t)
{
    PostgresEmitter em;
    em.statement(s, t);
}

void PostgresEmitter::statement(const Statement& s, oracle::Translation& t)
{
    out_.clear();
    binds_.clear();
    switch (s.kind) {
    case Statement::Kind::Select:
        query(*s.query);
        break;
    case Statement::Kind::Insert:
        out_ += QLatin1String("INSERT INTO ");
        qualifiedName(s.table.sqlTable);
        if (!s.columns.empty()) {
            out_ += QLatin1String(" (");
            for (size_t k = 0; k < s.columns.size(); ++k) {
                if (k)
                    out_ += QLatin1String(", ");
                name(s.columns[k]);
            }
            out_ += u')';
        }
        if (s.query) {
            out_ += u' ';
            query(*s.query);
        } else {
            out_ += QLatin1String(" VALUES (");
            for (size_t k = 0; k < s.values.size(); ++k) {
                if (k)
                    out_ += QLatin1String(", ");
                expr(*s.values[k]);
            }
            out_ += u')';
        }
        break;
    case Statement::Kind::Update:
        out_ += QLatin1String("UPDATE ");
        qualifiedName(s.table.sqlTable);
        out_ += QLatin1String(" AS ");
        ident(s.table.aliasName, s.table.alias.quoted);
        out_ += QLatin1String(" SET ");
        for (size_t k = 0; k < s.columns.size(); ++k) {
            if (k)
                out_ += QLatin1String(", ");
            name(s.columns[k]);
            out_ += QLatin1String(" = ");
            expr(*s.values[k]);
        }
        if (s.where) {
            out_ += QLatin1String(" WHERE ");
            expr(*s.where);
        }
        break;
    case Statement::Kind::Delete:
        out_ += QLatin1String("DELETE FROM ");
        qualifiedName(s.table.sqlTable);
        out_ += QLatin1String(" AS ");
        ident(s.table.aliasName, s.table.alias.quoted);
        if (s.where) {
            out_ += QLatin1String(" WHERE ");
            expr(*s.where);
        }
        break;
    case Statement::Kind::Call:
        // Procedures are functions returning void on the server; a SELECT runs one.
        out_ += QLatin1String("SELECT ");
        routine(*s.call);
        break;
    case Statement::Kind::Block:
        for (const auto& b : s.body)
            statement(*b, t);
        return;
    case Statement::Kind::Null:
    case Statement::Kind::SetRole:
        return;
    }
    t.statements.push_back(out_);
    t.statementParameters.push_back(binds_);
}

void PostgresEmitter::query(const Query& q)
{
    ++depth_;
    const auto leave = qScopeGuard([this] { --depth_; });
    for (size_t k = 0; k < q.selects.size(); ++k) {
        if (k) {
            out_ += u' ';
            out_ += q.setOps[k - 1];
            out_ += u' ';
        }
        select(q.selects[k]);
    }
    if (!q.orderBy.empty()) {
        out_ += QLatin1String(" ORDER BY ");
        orderItems(q.orderBy, &q);
    }
}

void PostgresEmitter::select(const Select& s)
{
    out_ += QLatin1String("SELECT ");
    if (s.distinct)
        out_ += QLatin1String("DISTINCT ");
    for (size_t k = 0; k < s.items.size(); ++k) {
        if (k)
            out_ += QLatin1String(", ");
        const SelectItem& it = s.items[k];
        if (it.expr->kind == ExprKind::Star) {
            expr(*it.expr);
            continue;
        }
        // A bare parameter has no type the server could infer; Oracle reads it as it was bound.
        if (it.expr->kind == ExprKind::Bind)
            asText(*it.expr);
        else
            expr(*it.expr);
        out_ += QLatin1String(" AS ");
        resultName(it);
    }
    const bool onlyDual = s.from.size() == 1 && s.from.front().dual;
    if (!onlyDual && !s.from.empty()) {
        out_ += QLatin1String(" FROM ");
        // A LEFT JOIN's ON sees only the tables joined before it on the server, where a comma
        // binds looser than JOIN: with one in the list, the tables are joined in their order.
        const bool joins = std::any_of(s.from.begin(), s.from.end(), [](const TableRef& t) { return t.leftJoin; });
        for (size_t k = 0; k < s.from.size(); ++k)
            tableRef(s.from[k], k == 0, joins);
    }
    if (s.where) {
        out_ += QLatin1String(" WHERE ");
        expr(*s.where);
    }
    if (!s.groupBy.empty()) {
        out_ += QLatin1String(" GROUP BY ");
        for (size_t k = 0; k < s.groupBy.size(); ++k) {
            if (k)
                out_ += QLatin1String(", ");
            expr(*s.groupBy[k]);
        }
    }
    if (s.having) {
        out_ += QLatin1String(" HAVING ");
        expr(*s.having);
    }
}

// The statement's own columns are named as Oracle reports them, upper case unless quoted. An
// inline view's are named as the enclosing query refers to them: an unquoted name as the
// server folds it.
void PostgresEmitter::resultName(const SelectItem& it)
{
    const bool quoted = it.hasAlias && it.alias.quoted;
    if (depth_ > 1 && !quoted)
        ident(it.resultName, true);  // folds as the server folds, when it is a plain name
    else
        quotedName(it.resultName);
}

void PostgresEmitter::tableRef(const TableRef& t, bool first, bool joins)
{
    if (!first)
        out_ += t.leftJoin ? QLatin1String(" LEFT JOIN ") : joins ? QLatin1String(" CROSS JOIN ") : QLatin1String(", ");
    switch (t.kind) {
    case TableRef::Kind::Table:
        if (t.dual)
            out_ += QLatin1String("(SELECT 'X' AS dummy)");
        else
            qualifiedName(t.sqlTable);
        break;
    case TableRef::Kind::Subquery:
        out_ += u'(';
        query(*t.query);
        out_ += u')';
        break;
    case TableRef::Kind::TableFunction:
        // A set-returning function of the server.
        routine(*t.function);
        break;
    }
    out_ += QLatin1String(" AS ");
    if (!t.aliasName.isEmpty())
        ident(t.aliasName, t.hasAlias && t.alias.quoted);
    else  // the server wants a name for every sub-select of a FROM list
        out_ += QStringLiteral("ora_from_%1").arg(++subqueries_);
    if (t.leftJoin) {
        out_ += QLatin1String(" ON ");
        expr(*t.on);
    }
}

void PostgresEmitter::orderItems(const std::vector<OrderItem>& items, const Query* outputs)
{
    for (size_t k = 0; k < items.size(); ++k) {
        if (k)
            out_ += QLatin1String(", ");
        const Expr& e = *items[k].expr;
        // A select-list name: the output column is named in upper case on the server.
        bool printed = false;
        if (outputs && e.kind == ExprKind::Column && e.names.size() == 1 && !outputs->selects.empty()) {
            for (const SelectItem& it : outputs->selects.front().items)
                if (it.hasAlias && (e.names[0].quoted ? it.alias.text == e.names[0].text
                                                      : it.alias.text.compare(e.names[0].text, Qt::CaseInsensitive) == 0)) {
                    resultName(it);
                    printed = true;
                    break;
                }
        }
        if (!printed)
            expr(e);
        if (items[k].desc)
            out_ += QLatin1String(" DESC");
        const int nulls = items[k].nulls ? items[k].nulls : (items[k].desc ? 1 : 2);
        out_ += nulls == 1 ? QLatin1String(" NULLS FIRST") : QLatin1String(" NULLS LAST");
    }
}

// ---------------------------------------------------------------- expressions

void PostgresEmitter::expr(const Expr& e)
{
    switch (e.kind) {
    case ExprKind::Number:
        out_ += e.text;
        return;
    case ExprKind::String:
        return string(e.text);
    case ExprKind::Null:
        out_ += QLatin1String("NULL");
        return;
    case ExprKind::Bind:
        return bind(e);
    case ExprKind::Column:
        return column(e);
    case ExprKind::Star:
        if (!e.names.empty()) {
            name(e.names.front());
            out_ += u'.';
        }
        out_ += u'*';
        return;
    case ExprKind::Paren:
        out_ += u'(';
        expr(*e.args[0]);
        out_ += u')';
        return;
    case ExprKind::Unary:
        return unary(e);
    case ExprKind::Binary:
        return binary(e);
    case ExprKind::Function:
        return function(e);
    case ExprKind::Case:
        return caseExpr(e);
    case ExprKind::Between:
        expr(*e.args[0]);
        out_ += e.negated ? QLatin1String(" NOT BETWEEN ") : QLatin1String(" BETWEEN ");
        expr(*e.args[1]);
        out_ += QLatin1String(" AND ");
        expr(*e.args[2]);
        return;
    case ExprKind::InList:
        expr(*e.args[0]);
        out_ += e.negated ? QLatin1String(" NOT IN (") : QLatin1String(" IN (");
        args(e, 1);
        out_ += u')';
        return;
    case ExprKind::InQuery:
        expr(*e.args[0]);
        out_ += e.negated ? QLatin1String(" NOT IN (") : QLatin1String(" IN (");
        query(*e.query);
        out_ += u')';
        return;
    case ExprKind::Like:
        return like(e);
    case ExprKind::IsNull:
        return isNull(*e.args[0], e.negated);
    case ExprKind::Exists:
        out_ += QLatin1String("EXISTS (");
        query(*e.query);
        out_ += u')';
        return;
    case ExprKind::Subquery:
        return subquery(e);
    }
}

void PostgresEmitter::string(const QString& text)
{
    // Oracle's '' is NULL: comparisons with it are never true, and NVL(x, '') is x.
    if (text.isEmpty()) {
        out_ += QLatin1String("NULL");
        return;
    }
    out_ += u'\'';
    for (QChar c : text) {
        if (c == u'\'')
            out_ += u'\'';
        out_ += c;
    }
    out_ += u'\'';
}

void PostgresEmitter::bind(const Expr& e)
{
    qsizetype number = binds_.indexOf(e.text);
    if (number < 0) {
        binds_ << e.text;
        number = binds_.size() - 1;
    }
    out_ += u'$';
    out_ += QString::number(number + 1);
}

void PostgresEmitter::column(const Expr& e)
{
    switch (e.resolved) {
    case Resolved::Sysdate:
        // The server's wall clock at the statement's start, in whole seconds.
        out_ += QLatin1String("LOCALTIMESTAMP(0)");
        return;
    case Resolved::User:
        out_ += QLatin1String("upper(session_user)");
        return;
    case Resolved::Rowid:
        if (e.names.size() > 1) {
            ident(e.sqlName, e.names.front().quoted);
            out_ += u'.';
        }
        out_ += QLatin1String("ctid");
        return;
    default:
        break;
    }
    if (e.names.size() > 1) {
        ident(e.sqlName, e.names.size() == 2 && e.names.front().quoted);
        out_ += u'.';
    }
    name(e.names.back());
}

void PostgresEmitter::unary(const Expr& e)
{
    if (e.text == u"NOT") {
        out_ += QLatin1String("NOT ");
    } else {
        out_ += e.text;
        if (e.args[0]->kind == ExprKind::Unary)
            out_ += u' ';
    }
    expr(*e.args[0]);
}

void PostgresEmitter::binary(const Expr& e)
{
    if (e.text == u"||")
        return concat(e);
    if (e.text == u"/") {
        // Oracle divides exactly (the server would divide integers as integers) and refuses zero.
        out_ += u'(';
        asNumeric(*e.args[0]);
        out_ += QLatin1String(" / ");
        asNumeric(*e.args[1]);
        out_ += u')';
        return;
    }
    if ((e.text == u"+" || e.text == u"-")
        && (e.args[0]->type == ColumnType::Date || e.args[1]->type == ColumnType::Date))
        return dateArithmetic(e);
    expr(*e.args[0]);
    out_ += u' ';
    out_ += e.text;
    out_ += u' ';
    expr(*e.args[1]);
}

// Oracle counts in days: date + n and date - n move by n days (fractions too), date - date is
// the number of days between, with the fraction. Dates keep whole seconds.
void PostgresEmitter::dateArithmetic(const Expr& e)
{
    const Expr& a = *e.args[0];
    const Expr& b = *e.args[1];
    if (e.text == u"-" && a.type == ColumnType::Date && b.type == ColumnType::Date) {
        // A binary fraction, as the embedded database keeps it: a difference of one hour
        // times 24 is exactly 1 again, as on Oracle, where a decimal cut at 20 digits is not.
        out_ += QLatin1String("CAST(EXTRACT(EPOCH FROM (");
        expr(a);
        out_ += QLatin1String(") - (");
        expr(b);
        out_ += QLatin1String(")) / 86400 AS double precision)");
        return;
    }
    const Expr& date = a.type == ColumnType::Date ? a : b;
    const Expr& days = a.type == ColumnType::Date ? b : a;
    out_ += QLatin1String("CAST((");
    expr(date);
    out_ += e.text == u"-" ? QLatin1String(") - ") : QLatin1String(") + ");
    out_ += QLatin1String("CAST(");
    expr(days);
    out_ += QLatin1String(" AS double precision) * INTERVAL '1 day' AS timestamp(0))");
}

void PostgresEmitter::concat(const Expr& e)
{
    // a || b || c is one call: Oracle reads NULL as '' here, a date and a number as their
    // texts, and an empty result is NULL.
    std::vector<const Expr*> parts;
    std::vector<const Expr*> stack{&e};
    while (!stack.empty()) {
        const Expr* x = stack.back();
        stack.pop_back();
        if (x->kind == ExprKind::Binary && x->text == u"||") {
            stack.push_back(x->args[1].get());
            stack.push_back(x->args[0].get());
        } else {
            parts.push_back(x);
        }
    }
    out_ += QLatin1String("NULLIF(concat(");
    for (size_t k = 0; k < parts.size(); ++k) {
        if (k)
            out_ += QLatin1String(", ");
        asText(*parts[k]);
    }
    out_ += QLatin1String("), '')");
}

void PostgresEmitter::function(const Expr& e)
{
    if (e.resolved == Resolved::Routine) {
        if (e.sqlName.startsWith(QLatin1String("ORA_")))
            conversion(e);
        else
            routine(e);
    } else {
        builtin(e);
    }
    if (e.over)
        over(*e.over);
}

// The implicit conversions the rewriter adds where Oracle converts.
void PostgresEmitter::conversion(const Expr& e)
{
    const Expr& value = *e.args[0];
    if (e.sqlName == u"ORA_AS_NUMBER")
        return asNumber(value);
    if (e.sqlName == u"ORA_AS_DATE")
        return asDate(value);
    asText(value);  // ORA_TO_CHAR, ORA_TO_CHAR_DATE
}

void PostgresEmitter::routine(const Expr& e)
{
    qualifiedName(e.sqlName);
    out_ += u'(';
    args(e);
    out_ += u')';
}

void PostgresEmitter::builtin(const Expr& e)
{
    const QString& fn = e.names.front().text;
    const bool dateArg = !e.args.empty() && e.args.front()->type == ColumnType::Date;
    const auto nullIfEmpty = [&](auto print) {
        out_ += QLatin1String("NULLIF(");
        print();
        out_ += QLatin1String(", '')");
    };
    if (fn == u"DECODE")
        return decode(e);
    if (fn == u"NVL2") {
        out_ += QLatin1String("CASE WHEN ");
        isNull(*e.args[0], true);
        out_ += QLatin1String(" THEN ");
        expr(*e.args[1]);
        out_ += QLatin1String(" ELSE ");
        expr(*e.args[2]);
        out_ += QLatin1String(" END");
        return;
    }
    if (fn == u"NVL")
        return call("COALESCE", e);
    if (fn == u"GREATEST" || fn == u"LEAST")
        return greatest(e, fn == u"GREATEST" ? "GREATEST" : "LEAST");
    if (fn == u"TRUNC" || fn == u"ROUND") {
        if (dateArg)
            return truncDate(e, fn == u"ROUND");
        out_ += fn == u"TRUNC" ? QLatin1String("trunc(") : QLatin1String("round(");
        asNumeric(*e.args[0]);
        if (e.args.size() > 1) {
            out_ += QLatin1String(", ");
            asInteger(*e.args[1]);
        }
        out_ += u')';
        return;
    }
    if (fn == u"SUBSTR") {
        // orafce's substr counts from the end for a negative start, as Oracle does.
        return nullIfEmpty([&] {
            out_ += QLatin1String("oracle.substr(");
            asText(*e.args[0]);
            for (size_t k = 1; k < e.args.size(); ++k) {
                out_ += QLatin1String(", ");
                asInteger(*e.args[k]);
            }
            out_ += u')';
        });
    }
    if (fn == u"REPLACE") {
        // Oracle removes the text searched for when no replacement is given, or a NULL one.
        return nullIfEmpty([&] {
            out_ += QLatin1String("replace(");
            asText(*e.args[0]);
            out_ += QLatin1String(", COALESCE(");
            asText(*e.args[1]);
            out_ += QLatin1String(", ''), COALESCE(");
            if (e.args.size() > 2)
                asText(*e.args[2]);
            else
                out_ += QLatin1String("NULL");
            out_ += QLatin1String(", ''))");
        });
    }
    if (fn == u"CHR") {
        out_ += QLatin1String("chr(");
        asInteger(*e.args[0]);
        out_ += u')';
        return;
    }
    if (fn == u"TRIM" || fn == u"LTRIM" || fn == u"RTRIM" || fn == u"UPPER" || fn == u"LOWER" || fn == u"INITCAP"
        || fn == u"LPAD" || fn == u"RPAD") {
        const QString lower = fn == u"TRIM" ? QStringLiteral("btrim") : fn.toLower();
        return nullIfEmpty([&] {
            out_ += lower;
            out_ += u'(';
            asText(*e.args[0]);
            for (size_t k = 1; k < e.args.size(); ++k) {
                out_ += QLatin1String(", ");
                if (k == 1 && (fn == u"LPAD" || fn == u"RPAD"))
                    asInteger(*e.args[k]);
                else
                    asText(*e.args[k]);
            }
            out_ += u')';
        });
    }
    if (fn == u"LENGTH") {
        out_ += QLatin1String("length(");
        asText(*e.args[0]);
        out_ += u')';
        return;
    }
    if (fn == u"INSTR") {
        out_ += QLatin1String("instr(");
        asText(*e.args[0]);
        out_ += QLatin1String(", ");
        asText(*e.args[1]);
        for (size_t k = 2; k < e.args.size(); ++k) {
            out_ += QLatin1String(", ");
            asInteger(*e.args[k]);
        }
        out_ += u')';
        return;
    }
    if (fn == u"TO_CHAR") {
        if (e.args.size() == 1)
            return asText(*e.args[0]);
        return nullIfEmpty([&] {
            out_ += QLatin1String("to_char(");
            if (dateArg)
                expr(*e.args[0]);
            else
                asNumeric(*e.args[0]);
            out_ += QLatin1String(", ");
            expr(*e.args[1]);
            out_ += u')';
        });
    }
    if (fn == u"TO_DATE") {
        if (e.args.size() == 1)
            return asDate(*e.args[0]);
        out_ += QLatin1String("CAST(to_timestamp(");
        asText(*e.args[0]);
        out_ += QLatin1String(", ");
        expr(*e.args[1]);
        out_ += QLatin1String(") AS timestamp(0))");
        return;
    }
    if (fn == u"TO_NUMBER") {
        if (e.args.size() == 1)
            return asNumber(*e.args[0]);
        return call("to_number", e);
    }
    if (fn == u"ADD_MONTHS") {
        out_ += QLatin1String("CAST((");
        expr(*e.args[0]);
        out_ += QLatin1String(") + ");
        asInteger(*e.args[1]);
        out_ += QLatin1String(" * INTERVAL '1 month' AS timestamp(0))");
        return;
    }
    if (fn == u"LAST_DAY") {
        // The last day of the month, at the same time of day.
        out_ += QLatin1String("CAST(date_trunc('month', ");
        expr(*e.args[0]);
        out_ += QLatin1String(") + INTERVAL '1 month' - INTERVAL '1 day' + ((");
        expr(*e.args[0]);
        out_ += QLatin1String(") - date_trunc('day', ");
        expr(*e.args[0]);
        out_ += QLatin1String(")) AS timestamp(0))");
        return;
    }
    if (fn == u"MONTHS_BETWEEN") {
        out_ += QLatin1String("months_between(CAST(");
        expr(*e.args[0]);
        out_ += QLatin1String(" AS date), CAST(");
        expr(*e.args[1]);
        out_ += QLatin1String(" AS date))");
        return;
    }
    if (fn == u"MOD") {
        // Oracle's MOD(m, 0) is m.
        out_ += QLatin1String("CASE WHEN ");
        asNumeric(*e.args[1]);
        out_ += QLatin1String(" = 0 THEN ");
        asNumeric(*e.args[0]);
        out_ += QLatin1String(" ELSE mod(");
        asNumeric(*e.args[0]);
        out_ += QLatin1String(", ");
        asNumeric(*e.args[1]);
        out_ += QLatin1String(") END");
        return;
    }
    if (fn == u"FLOOR" || fn == u"CEIL") {
        out_ += fn.toLower();
        out_ += u'(';
        asNumeric(*e.args[0]);
        out_ += u')';
        return;
    }
    // The rest are the server's own under the same name: NULLIF, COALESCE, ABS, SIGN, the
    // aggregates and the analytic functions.
    call(fn.toLatin1().constData(), e);
}

void PostgresEmitter::decode(const Expr& e)
{
    // DECODE matches NULL with NULL: IS NOT DISTINCT FROM, unless every search value is a
    // constant, when "=" is the same and the subject is written once.
    const size_t n = e.args.size();
    bool allConstant = true;
    for (size_t k = 1; k + 1 < n; k += 2)
        if (!isNonNullLiteral(*e.args[k]))
            allConstant = false;
    // A bare parameter as the subject would be read as text by the server; Oracle reads it as
    // the first search value's type.
    const auto subject = [&] {
        const Expr& x = *e.args[0];
        if (x.kind != ExprKind::Bind)
            return expr(x);
        switch (e.args[1]->type) {
        case ColumnType::Number: return asNumber(x);
        case ColumnType::Date: return asDate(x);
        default: return asText(x);
        }
    };
    out_ += QLatin1String("CASE");
    if (allConstant) {
        out_ += u' ';
        subject();
    }
    for (size_t k = 1; k + 1 < n; k += 2) {
        out_ += QLatin1String(" WHEN ");
        if (allConstant) {
            expr(*e.args[k]);
        } else if (isNullLiteral(*e.args[k])) {
            isNull(*e.args[0], false);
        } else {
            subject();
            out_ += QLatin1String(" IS NOT DISTINCT FROM ");
            expr(*e.args[k]);
        }
        out_ += QLatin1String(" THEN ");
        expr(*e.args[k + 1]);
    }
    if (n % 2 == 0) {
        out_ += QLatin1String(" ELSE ");
        expr(*e.args[n - 1]);
    }
    out_ += QLatin1String(" END");
}

// Oracle's GREATEST and LEAST are NULL when any argument is; the server's skip NULLs.
void PostgresEmitter::greatest(const Expr& e, const char* name)
{
    if (e.args.size() == 1) {
        out_ += u'(';
        expr(*e.args[0]);
        out_ += u')';
        return;
    }
    out_ += QLatin1String("CASE WHEN ");
    for (size_t k = 0; k < e.args.size(); ++k) {
        if (k)
            out_ += QLatin1String(" OR ");
        isNull(*e.args[k], false);
    }
    out_ += QLatin1String(" THEN NULL ELSE ");
    call(name, e);
    out_ += QLatin1String(" END");
}

void PostgresEmitter::truncDate(const Expr& e, bool round)
{
    QString unit = QStringLiteral("day");
    if (e.args.size() > 1) {
        unit = e.args[1]->kind == ExprKind::String ? truncUnit(e.args[1]->text) : QString();
        if (unit.isEmpty()) {
            // A format the server's date_trunc has no unit for: orafce's own.
            out_ += round ? QLatin1String("CAST(oracle.round(") : QLatin1String("CAST(oracle.trunc(");
            out_ += QLatin1String("CAST(");
            expr(*e.args[0]);
            out_ += QLatin1String(" AS timestamp), ");
            expr(*e.args[1]);
            out_ += QLatin1String(") AS timestamp(0))");
            return;
        }
    }
    out_ += QLatin1String("CAST(date_trunc('");
    out_ += unit;
    out_ += QLatin1String("', ");
    if (round && unit == u"day") {
        // Noon and later rounds up to the next day.
        out_ += u'(';
        expr(*e.args[0]);
        out_ += QLatin1String(") + INTERVAL '12 hours'");
    } else {
        expr(*e.args[0]);
    }
    out_ += QLatin1String(") AS timestamp(0))");
}

void PostgresEmitter::over(const Window& w)
{
    out_ += QLatin1String(" OVER (");
    bool sep = false;
    if (!w.partitionBy.empty()) {
        out_ += QLatin1String("PARTITION BY ");
        for (size_t k = 0; k < w.partitionBy.size(); ++k) {
            if (k)
                out_ += QLatin1String(", ");
            expr(*w.partitionBy[k]);
        }
        sep = true;
    }
    if (!w.orderBy.empty()) {
        if (sep)
            out_ += u' ';
        out_ += QLatin1String("ORDER BY ");
        orderItems(w.orderBy);
        sep = true;
    }
    if (!w.frame.isEmpty()) {
        if (sep)
            out_ += u' ';
        out_ += w.frame;
    }
    out_ += u')';
}

void PostgresEmitter::caseExpr(const Expr& e)
{
    out_ += QLatin1String("CASE");
    size_t k = 0;
    if (e.hasOperand) {
        out_ += u' ';
        expr(*e.args[k++]);
    }
    const size_t whenEnd = e.hasElse ? e.args.size() - 1 : e.args.size();
    for (; k + 1 < whenEnd; k += 2) {
        out_ += QLatin1String(" WHEN ");
        expr(*e.args[k]);
        out_ += QLatin1String(" THEN ");
        expr(*e.args[k + 1]);
    }
    if (e.hasElse) {
        out_ += QLatin1String(" ELSE ");
        expr(*e.args.back());
    }
    out_ += QLatin1String(" END");
}

void PostgresEmitter::like(const Expr& e)
{
    // Oracle compares the text of a number or a date, and knows no escape character unless the
    // statement names one (the server's default is the backslash).
    asText(*e.args[0]);
    out_ += e.negated ? QLatin1String(" NOT LIKE ") : QLatin1String(" LIKE ");
    expr(*e.args[1]);
    out_ += QLatin1String(" ESCAPE ");
    if (e.args.size() > 2)
        expr(*e.args[2]);
    else
        out_ += QLatin1String("''");
}

void PostgresEmitter::isNull(const Expr& e, bool negated)
{
    // A bare parameter would have no type the server could infer.
    if (e.kind == ExprKind::Bind) {
        out_ += QLatin1String("CAST(");
        bind(e);
        out_ += QLatin1String(" AS text)");
    } else {
        expr(e);
    }
    out_ += negated ? QLatin1String(" IS NOT NULL") : QLatin1String(" IS NULL");
}

void PostgresEmitter::subquery(const Expr& e)
{
    // The server refuses several rows itself (ORA-01427 through its error code).
    out_ += u'(';
    query(*e.query);
    out_ += u')';
}

// ---------------------------------------------------------------- conversions

void PostgresEmitter::asText(const Expr& e)
{
    switch (e.type) {
    case ColumnType::Date:
        out_ += QLatin1String("to_char(");
        expr(e);
        out_ += QLatin1String(", ");
        string(sessionDateFormat());
        out_ += u')';
        return;
    case ColumnType::Number: {
        // Oracle's text of a number: no trailing zeros, no zero before the decimal separator,
        // the session's separator.
        const QChar decimal = rtl::formatSettings().decimalSeparator;
        if (decimal != u'.')
            out_ += QLatin1String("replace(");
        out_ += QLatin1String("regexp_replace(CAST(trim_scale(");
        asNumeric(e);
        out_ += QLatin1String(") AS text), '^(-?)0[.]', '\\1.')");
        if (decimal != u'.') {
            out_ += QLatin1String(", '.', ");
            string(QString(decimal));
            out_ += u')';
        }
        return;
    }
    default:
        if (e.kind == ExprKind::Bind || e.kind == ExprKind::String || e.kind == ExprKind::Null) {
            out_ += QLatin1String("CAST(");
            expr(e);
            out_ += QLatin1String(" AS text)");
        } else {
            expr(e);
        }
        return;
    }
}

void PostgresEmitter::asNumber(const Expr& e)
{
    if (e.type == ColumnType::Number)
        return asNumeric(e);
    // The session's decimal separator, or the full stop that programs write; with both, the
    // session's group separator groups.
    const rtl::FormatSettings& settings = rtl::formatSettings();
    const QString decimal(settings.decimalSeparator), group(settings.thousandSeparator);
    const auto text = [&] {
        out_ += QLatin1String("CAST(");
        expr(e);
        out_ += QLatin1String(" AS text)");
    };
    if (decimal == u".") {
        out_ += QLatin1String("CAST(");
        text();
        out_ += QLatin1String(" AS numeric)");
        return;
    }
    out_ += QLatin1String("CAST(CASE WHEN strpos(");
    text();
    out_ += QLatin1String(", ");
    string(decimal);
    out_ += QLatin1String(") > 0 THEN replace(replace(");
    text();
    out_ += QLatin1String(", ");
    string(group);
    out_ += QLatin1String(", ''), ");
    string(decimal);
    out_ += QLatin1String(", '.') ELSE ");
    text();
    out_ += QLatin1String(" END AS numeric)");
}

void PostgresEmitter::asDate(const Expr& e)
{
    if (e.type == ColumnType::Date) {
        expr(e);
        return;
    }
    const QString format = sessionDateFormat();
    if (e.kind == ExprKind::String) {
        const qsizetype colons = e.text.count(u':');
        out_ += QLatin1String("CAST(to_timestamp(");
        string(e.text);
        out_ += QLatin1String(", ");
        string(colons >= 2 ? format + QStringLiteral(" HH24:MI:SS")
                           : colons == 1 ? format + QStringLiteral(" HH24:MI") : format);
        out_ += QLatin1String(") AS timestamp(0))");
        return;
    }
    // A bound text in the session's format, with the time when it has one; a value bound as a
    // date arrives as the server writes timestamps.
    const auto text = [&] {
        out_ += QLatin1String("CAST(");
        expr(e);
        out_ += QLatin1String(" AS text)");
    };
    out_ += QLatin1String("CAST(CASE WHEN ");
    text();
    out_ += QLatin1String(" ~ '^[0-9]{4}-' THEN CAST(");
    text();
    out_ += QLatin1String(" AS timestamp) ELSE CAST(to_timestamp(");
    text();
    out_ += QLatin1String(", CASE WHEN ");
    text();
    out_ += QLatin1String(" LIKE '%:%:%' THEN ");
    string(format + QStringLiteral(" HH24:MI:SS"));
    out_ += QLatin1String(" WHEN ");
    text();
    out_ += QLatin1String(" LIKE '%:%' THEN ");
    string(format + QStringLiteral(" HH24:MI"));
    out_ += QLatin1String(" ELSE ");
    string(format);
    out_ += QLatin1String(" END) AS timestamp) END AS timestamp(0))");
}

void PostgresEmitter::asNumeric(const Expr& e)
{
    if (e.kind == ExprKind::Number && !e.text.contains(u'e', Qt::CaseInsensitive)) {
        out_ += e.text;
        if (!e.text.contains(u'.'))
            out_ += QLatin1String(".0");  // numeric, so that 1/3 is no integer division
        return;
    }
    if (e.type == ColumnType::Text)
        return asNumber(e);
    out_ += QLatin1String("CAST(");
    expr(e);
    out_ += QLatin1String(" AS numeric)");
}

void PostgresEmitter::asInteger(const Expr& e)
{
    if (e.kind == ExprKind::Number && !e.text.contains(u'.') && !e.text.contains(u'e', Qt::CaseInsensitive)) {
        out_ += e.text;
        return;
    }
    // Oracle cuts the fraction of a position or a length.
    out_ += QLatin1String("CAST(trunc(");
    asNumeric(e);
    out_ += QLatin1String(") AS integer)");
}

// ---------------------------------------------------------------- names

void PostgresEmitter::call(const char* fn, const Expr& e, size_t firstArg)
{
    out_ += QLatin1String(fn);
    out_ += u'(';
    if (e.distinct)
        out_ += QLatin1String("DISTINCT ");
    args(e, firstArg);
    out_ += u')';
}

void PostgresEmitter::args(const Expr& e, size_t firstArg)
{
    for (size_t k = firstArg; k < e.args.size(); ++k) {
        if (k > firstArg)
            out_ += QLatin1String(", ");
        expr(*e.args[k]);
    }
}

void PostgresEmitter::ident(const QString& name, bool quoted)
{
    // Oracle's "NAME" is NAME: a quoted upper-case plain name is the unquoted one.
    static const QRegularExpression plain(QStringLiteral("^[A-Z_][A-Z0-9_$#]*$"));
    if (quoted && plain.match(name).hasMatch())
        quoted = false;
    if (!quoted) {
        // Unquoted names fold to lower case on the server; a reserved one must be quoted so.
        const QString lower = name.toLower();
        if (isReserved(lower))
            out_ += u'"' + lower + u'"';
        else
            out_ += lower;
        return;
    }
    quotedName(name);
}

void PostgresEmitter::quotedName(const QString& name)
{
    out_ += u'"';
    for (QChar c : name) {
        if (c == u'"')
            out_ += u'"';
        out_ += c;
    }
    out_ += u'"';
}

// The rewriter's name of a table or routine ("ZEMAR_FIS__EMPRESA", "ZEMAR__PKG_ZEMAR__GET_EMPRESA",
// "T") as the server's: the schema before the first double underscore, the package and routine
// joined by the rest ("zemar.pkg_zemar__get_empresa").
void PostgresEmitter::qualifiedName(const QString& sqliteName)
{
    const qsizetype split = sqliteName.indexOf(QLatin1String("__"));
    if (split < 0)
        return ident(sqliteName, false);
    ident(sqliteName.left(split), false);
    out_ += u'.';
    ident(sqliteName.mid(split + 2), false);
}

}  // namespace db::postgres
