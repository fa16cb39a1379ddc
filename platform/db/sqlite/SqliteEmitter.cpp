#include "db/sqlite/SqliteEmitter.h"

#include "db/oracle/OracleBuiltins_p.h"

#include <QSet>

namespace db::sqlite {

using namespace oracle::ast;
using oracle::Builtin;
using oracle::ColumnType;
using oracle::findBuiltin;

namespace {

// SQLite keywords that Oracle accepts as plain names; such names are printed quoted.
bool isSqliteKeyword(const QString& upper)
{
    static const QSet<QString> words = [] {
        QSet<QString> s;
        for (const char* w :
             {"ABORT", "ACTION", "ADD", "AFTER", "ALL", "ALTER", "ALWAYS", "ANALYZE", "AND", "AS", "ASC", "ATTACH",
              "AUTOINCREMENT", "BEFORE", "BEGIN", "BETWEEN", "BY", "CASCADE", "CASE", "CAST", "CHECK", "COLLATE",
              "COLUMN", "COMMIT", "CONFLICT", "CONSTRAINT", "CREATE", "CROSS", "CURRENT", "CURRENT_DATE",
              "CURRENT_TIME", "CURRENT_TIMESTAMP", "DATABASE", "DEFAULT", "DEFERRABLE", "DEFERRED", "DELETE",
              "DESC", "DETACH", "DISTINCT", "DO", "DROP", "EACH", "ELSE", "END", "ESCAPE", "EXCEPT", "EXCLUDE",
              "EXCLUSIVE", "EXISTS", "EXPLAIN", "FAIL", "FILTER", "FIRST", "FOLLOWING", "FOR", "FOREIGN", "FROM",
              "FULL", "GENERATED", "GLOB", "GROUP", "GROUPS", "HAVING", "IF", "IGNORE", "IMMEDIATE", "IN",
              "INDEX", "INDEXED", "INITIALLY", "INNER", "INSERT", "INSTEAD", "INTERSECT", "INTO", "IS", "ISNULL",
              "JOIN", "KEY", "LAST", "LEFT", "LIKE", "LIMIT", "MATCH", "MATERIALIZED", "NATURAL", "NO", "NOT",
              "NOTHING", "NOTNULL", "NULL", "NULLS", "OF", "OFFSET", "ON", "OR", "ORDER", "OTHERS", "OUTER",
              "OVER", "PARTITION", "PLAN", "PRAGMA", "PRECEDING", "PRIMARY", "QUERY", "RAISE", "RANGE",
              "RECURSIVE", "REFERENCES", "REGEXP", "REINDEX", "RELEASE", "RENAME", "REPLACE", "RESTRICT",
              "RETURNING", "RIGHT", "ROLLBACK", "ROW", "ROWS", "SAVEPOINT", "SELECT", "SET", "TABLE", "TEMP",
              "TEMPORARY", "THEN", "TIES", "TO", "TRANSACTION", "TRIGGER", "UNBOUNDED", "UNION", "UNIQUE",
              "UPDATE", "USING", "VACUUM", "VALUES", "VIEW", "VIRTUAL", "WHEN", "WHERE", "WINDOW", "WITH",
              "WITHOUT"})
            s.insert(QString::fromLatin1(w));
        return s;
    }();
    return words.contains(upper);
}

bool isEmptyString(const Expr& e)
{
    return e.kind == ExprKind::String && e.text.isEmpty();
}

// A value that can never be NULL at run time, so that DECODE may compare it with "=".
bool isNonNullLiteral(const Expr& e)
{
    return e.kind == ExprKind::Number || (e.kind == ExprKind::String && !e.text.isEmpty());
}

}  // namespace

void SqliteEmitter::print(const Statement& s, oracle::Translation& t)
{
    SqliteEmitter em;
    em.statement(s, t.statements);
}

void SqliteEmitter::statement(const Statement& s, std::vector<QString>& out)
{
    out_.clear();
    out_.reserve(1024);
    switch (s.kind) {
    case Statement::Kind::Select:
        query(*s.query);
        break;
    case Statement::Kind::Insert:
        out_ += QLatin1String("INSERT INTO ");
        ident(s.table.sqlTable, false);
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
        ident(s.table.sqlTable, false);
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
        ident(s.table.sqlTable, false);
        out_ += QLatin1String(" AS ");
        ident(s.table.aliasName, s.table.alias.quoted);
        if (s.where) {
            out_ += QLatin1String(" WHERE ");
            expr(*s.where);
        }
        break;
    case Statement::Kind::Call:
        // The driver registers procedures as functions; a SELECT runs one.
        out_ += QLatin1String("SELECT ");
        out_ += s.call->sqlName;
        out_ += u'(';
        args(*s.call);
        out_ += u')';
        break;
    case Statement::Kind::Block:
        for (const auto& b : s.body)
            statement(*b, out);
        return;
    case Statement::Kind::Null:
    case Statement::Kind::SetRole:
        return;
    }
    out.push_back(out_);
}

void SqliteEmitter::query(const Query& q)
{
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
        orderItems(q.orderBy);
    }
}

void SqliteEmitter::select(const Select& s)
{
    out_ += QLatin1String("SELECT ");
    if (s.distinct)
        out_ += QLatin1String("DISTINCT ");
    for (size_t k = 0; k < s.items.size(); ++k) {
        if (k)
            out_ += QLatin1String(", ");
        const SelectItem& it = s.items[k];
        expr(*it.expr);
        if (it.expr->kind != ExprKind::Star) {
            // Always named, so the driver sees the names Oracle would report.
            out_ += QLatin1String(" AS ");
            ident(it.resultName, true);
        }
    }
    const bool onlyDual = s.from.size() == 1 && s.from.front().dual;
    if (!onlyDual) {
        out_ += QLatin1String(" FROM ");
        for (size_t k = 0; k < s.from.size(); ++k)
            tableRef(s.from[k], k == 0);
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

void SqliteEmitter::tableRef(const TableRef& t, bool first)
{
    if (!first)
        out_ += t.leftJoin ? QLatin1String(" LEFT JOIN ") : QLatin1String(", ");
    switch (t.kind) {
    case TableRef::Kind::Table:
        if (t.dual)
            out_ += QLatin1String("(SELECT 'X' AS DUMMY)");
        else
            ident(t.sqlTable, false);
        break;
    case TableRef::Kind::Subquery:
        out_ += u'(';
        query(*t.query);
        out_ += u')';
        break;
    case TableRef::Kind::TableFunction:
        // An eponymous virtual table of the driver stands for the pipelined function.
        routine(*t.function);
        break;
    }
    if (!t.aliasName.isEmpty()) {
        out_ += QLatin1String(" AS ");
        ident(t.aliasName, t.hasAlias && t.alias.quoted);
    }
    if (t.leftJoin) {
        out_ += QLatin1String(" ON ");
        expr(*t.on);
    }
}

void SqliteEmitter::orderItems(const std::vector<OrderItem>& items)
{
    for (size_t k = 0; k < items.size(); ++k) {
        if (k)
            out_ += QLatin1String(", ");
        expr(*items[k].expr);
        if (items[k].desc)
            out_ += QLatin1String(" DESC");
        // Oracle sorts NULL as the highest value; SQLite as the lowest.
        const int nulls = items[k].nulls ? items[k].nulls : (items[k].desc ? 1 : 2);
        out_ += nulls == 1 ? QLatin1String(" NULLS FIRST") : QLatin1String(" NULLS LAST");
    }
}

// ---------------------------------------------------------------- expressions

void SqliteEmitter::expr(const Expr& e)
{
    switch (e.kind) {
    case ExprKind::Number:
        return number(e);
    case ExprKind::String:
        return string(e);
    case ExprKind::Null:
        out_ += QLatin1String("NULL");
        return;
    case ExprKind::Bind:
        return bind(e);
    case ExprKind::Column:
        return column(e);
    case ExprKind::Star:
        return star(e);
    case ExprKind::Paren:
        return paren(e);
    case ExprKind::Unary:
        return unary(e);
    case ExprKind::Binary:
        return binary(e);
    case ExprKind::Function:
        return function(e);
    case ExprKind::Case:
        return caseExpr(e);
    case ExprKind::Between:
        return between(e);
    case ExprKind::InList:
        return inList(e);
    case ExprKind::InQuery:
        return inQuery(e);
    case ExprKind::Like:
        return like(e);
    case ExprKind::IsNull:
        return isNull(e);
    case ExprKind::Exists:
        return exists(e);
    case ExprKind::Subquery:
        return subquery(e);
    }
}

void SqliteEmitter::number(const Expr& e)
{
    out_ += e.text;
}

void SqliteEmitter::string(const Expr& e)
{
    // Oracle's '' is NULL: comparisons with it are never true, and NVL(x, '') is x.
    if (e.text.isEmpty()) {
        out_ += QLatin1String("NULL");
        return;
    }
    out_ += u'\'';
    for (QChar c : e.text) {
        if (c == u'\'')
            out_ += u'\'';
        out_ += c;
    }
    out_ += u'\'';
}

void SqliteEmitter::bind(const Expr& e)
{
    out_ += u':';
    out_ += e.text;
}

void SqliteEmitter::column(const Expr& e)
{
    switch (e.resolved) {
    case Resolved::Sysdate:
        out_ += QLatin1String("ORA_SYSDATE()");
        return;
    case Resolved::User:
        out_ += QLatin1String("ORA_USER()");
        return;
    case Resolved::Rowid:
        if (e.names.size() > 1) {
            ident(e.sqlName, e.names.front().quoted);
            out_ += u'.';
        }
        out_ += QLatin1String("ROWID");
        return;
    default:
        break;
    }
    if (e.names.size() > 1) {
        // t.col and schema.table.col both print as alias.col.
        ident(e.sqlName, e.names.size() == 2 && e.names.front().quoted);
        out_ += u'.';
    }
    name(e.names.back());
}

void SqliteEmitter::star(const Expr& e)
{
    if (!e.names.empty()) {
        name(e.names.front());
        out_ += u'.';
    }
    out_ += u'*';
}

void SqliteEmitter::paren(const Expr& e)
{
    out_ += u'(';
    expr(*e.args[0]);
    out_ += u')';
}

void SqliteEmitter::unary(const Expr& e)
{
    if (e.text == u"NOT") {
        out_ += QLatin1String("NOT ");
    } else {
        out_ += e.text;
        // "- -1" must not become "--1", which SQLite reads as a comment.
        if (e.args[0]->kind == ExprKind::Unary)
            out_ += u' ';
    }
    expr(*e.args[0]);
}

void SqliteEmitter::binary(const Expr& e)
{
    if (e.text == u"||")
        return concat(e);
    if (e.text == u"/") {
        // Oracle divides exactly and refuses zero; SQLite divides integers and yields NULL.
        out_ += QLatin1String("ORA_DIV(");
        expr(*e.args[0]);
        out_ += QLatin1String(", ");
        expr(*e.args[1]);
        out_ += u')';
        return;
    }
    // Oracle's dates hold whole seconds: 10:00 + 1/24 is 11:00 exactly, and midnight - 23:00
    // is exactly one hour; a day count in binary would be a hair off either way.
    const bool dates = (e.text == u"+" || e.text == u"-")
                       && (e.args[0]->type == ColumnType::Date || e.args[1]->type == ColumnType::Date);
    if (dates)
        out_ += QLatin1String("ORA_WHOLE_SECONDS(");
    expr(*e.args[0]);
    out_ += u' ';
    out_ += e.text;
    out_ += u' ';
    expr(*e.args[1]);
    if (dates)
        out_ += u')';
}

void SqliteEmitter::concat(const Expr& e)
{
    // a || b || c is one call: Oracle reads NULL as '' here, and a date as its text.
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
    out_ += QLatin1String("ORA_CONCAT(");
    for (size_t k = 0; k < parts.size(); ++k) {
        if (k)
            out_ += QLatin1String(", ");
        if (parts[k]->type == ColumnType::Date) {
            out_ += QLatin1String("ORA_TO_CHAR_DATE(");
            expr(*parts[k]);
            out_ += u')';
        } else {
            expr(*parts[k]);
        }
    }
    out_ += u')';
}

void SqliteEmitter::function(const Expr& e)
{
    if (e.resolved == Resolved::Routine)
        routine(e);
    else
        builtin(e);
    if (e.over)
        over(*e.over);
}

void SqliteEmitter::routine(const Expr& e)
{
    out_ += e.sqlName;
    out_ += u'(';
    args(e);
    out_ += u')';
}

void SqliteEmitter::builtin(const Expr& e)
{
    const Builtin& b = *findBuiltin(e.names.front().text);
    switch (b.print) {
    case Builtin::Print::Decode:
        return decode(e);
    case Builtin::Print::Nvl2:
        out_ += QLatin1String("CASE WHEN ");
        expr(*e.args[0]);
        out_ += QLatin1String(" IS NOT NULL THEN ");
        expr(*e.args[1]);
        out_ += QLatin1String(" ELSE ");
        expr(*e.args[2]);
        out_ += QLatin1String(" END");
        return;
    case Builtin::Print::ValueWhenSingle:
        if (e.args.size() == 1)
            return paren(e);
        break;
    case Builtin::Print::Call:
        break;
    }
    const bool dateArg = !e.args.empty() && e.args.front()->type == ColumnType::Date;
    call(dateArg && b.sqliteDateName ? b.sqliteDateName : b.sqliteName, e);
}

void SqliteEmitter::decode(const Expr& e)
{
    // DECODE matches NULL with NULL. With constant search values "=" is the same and lets
    // SQLite evaluate the subject once; otherwise IS gives the NULL-safe comparison.
    const size_t n = e.args.size();
    bool allConstant = true;
    for (size_t k = 1; k + 1 < n; k += 2)
        if (!isNonNullLiteral(*e.args[k]))
            allConstant = false;
    out_ += QLatin1String("CASE");
    if (allConstant) {
        out_ += u' ';
        expr(*e.args[0]);
    }
    for (size_t k = 1; k + 1 < n; k += 2) {
        out_ += QLatin1String(" WHEN ");
        if (!allConstant) {
            expr(*e.args[0]);
            out_ += isEmptyString(*e.args[k]) || e.args[k]->kind == ExprKind::Null ? QLatin1String(" IS NULL")
                                                                                   : QLatin1String(" IS ");
            if (!isEmptyString(*e.args[k]) && e.args[k]->kind != ExprKind::Null)
                expr(*e.args[k]);
        } else {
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

void SqliteEmitter::over(const Window& w)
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

void SqliteEmitter::caseExpr(const Expr& e)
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

void SqliteEmitter::between(const Expr& e)
{
    expr(*e.args[0]);
    out_ += e.negated ? QLatin1String(" NOT BETWEEN ") : QLatin1String(" BETWEEN ");
    expr(*e.args[1]);
    out_ += QLatin1String(" AND ");
    expr(*e.args[2]);
}

void SqliteEmitter::inList(const Expr& e)
{
    expr(*e.args[0]);
    out_ += e.negated ? QLatin1String(" NOT IN (") : QLatin1String(" IN (");
    args(e, 1);
    out_ += u')';
}

void SqliteEmitter::inQuery(const Expr& e)
{
    expr(*e.args[0]);
    out_ += e.negated ? QLatin1String(" NOT IN (") : QLatin1String(" IN (");
    query(*e.query);
    out_ += u')';
}

void SqliteEmitter::like(const Expr& e)
{
    expr(*e.args[0]);
    out_ += e.negated ? QLatin1String(" NOT LIKE ") : QLatin1String(" LIKE ");
    expr(*e.args[1]);
    if (e.args.size() > 2) {
        out_ += QLatin1String(" ESCAPE ");
        expr(*e.args[2]);
    }
}

void SqliteEmitter::isNull(const Expr& e)
{
    expr(*e.args[0]);
    out_ += e.negated ? QLatin1String(" IS NOT NULL") : QLatin1String(" IS NULL");
}

void SqliteEmitter::exists(const Expr& e)
{
    out_ += QLatin1String("EXISTS (");
    query(*e.query);
    out_ += u')';
}

void SqliteEmitter::subquery(const Expr& e)
{
    const SelectItem& first = e.query->selects.front().items.front();
    if (e.atMostOneRow || first.expr->kind == ExprKind::Star) {
        out_ += u'(';
        query(*e.query);
        out_ += u')';
        return;
    }
    // SQLite would take the first of several rows; Oracle refuses them (ORA-01427). Two rows
    // are enough to tell.
    out_ += QLatin1String("(SELECT ORA_SINGLE_ROW(COUNT(*), ORA_ROW.");
    ident(first.resultName, true);
    out_ += QLatin1String(") FROM (");
    query(*e.query);
    out_ += QLatin1String(" LIMIT 2) AS ORA_ROW)");
}

void SqliteEmitter::call(const char* fn, const Expr& e, size_t firstArg)
{
    out_ += QLatin1String(fn);
    out_ += u'(';
    if (e.distinct)
        out_ += QLatin1String("DISTINCT ");
    args(e, firstArg);
    out_ += u')';
}

void SqliteEmitter::args(const Expr& e, size_t firstArg)
{
    for (size_t k = firstArg; k < e.args.size(); ++k) {
        if (k > firstArg)
            out_ += QLatin1String(", ");
        expr(*e.args[k]);
    }
}

void SqliteEmitter::ident(const QString& name, bool quoted)
{
    if (!quoted && !isSqliteKeyword(name)) {
        out_ += name;
        return;
    }
    out_ += u'"';
    for (QChar c : name) {
        if (c == u'"')
            out_ += u'"';
        out_ += c;
    }
    out_ += u'"';
}

}  // namespace db::sqlite
