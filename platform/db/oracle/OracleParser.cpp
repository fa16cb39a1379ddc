#include "db/oracle/OracleParser.h"

#include "db/oracle/OracleLexer.h"
#include "db/oracle/TranslatorError_p.h"

#include <QSet>

namespace db::oracle {

using namespace ast;

namespace {

// Oracle's reserved words: none of them can be an unquoted alias or column name, which is how
// the parser knows that "FROM" after an expression ends the select item.
const QSet<QString>& reservedWords()
{
    static const QSet<QString> words = [] {
        QSet<QString> s;
        for (const char* w :
             {"ACCESS", "ADD", "ALL", "ALTER", "AND", "ANY", "AS", "ASC", "AUDIT", "BETWEEN", "BY", "CHAR",
              "CHECK", "CLUSTER", "COLUMN", "COMMENT", "COMPRESS", "CONNECT", "CREATE", "CURRENT", "DATE",
              "DECIMAL", "DEFAULT", "DELETE", "DESC", "DISTINCT", "DROP", "ELSE", "EXCLUSIVE", "EXISTS",
              "FILE", "FLOAT", "FOR", "FROM", "GRANT", "GROUP", "HAVING", "IDENTIFIED", "IMMEDIATE", "IN",
              "INCREMENT", "INDEX", "INITIAL", "INSERT", "INTEGER", "INTERSECT", "INTO", "IS", "LEVEL",
              "LIKE", "LOCK", "LONG", "MAXEXTENTS", "MINUS", "MLSLABEL", "MODE", "MODIFY", "NOAUDIT",
              "NOCOMPRESS", "NOT", "NOWAIT", "NULL", "NUMBER", "OF", "OFFLINE", "ON", "ONLINE", "OPTION",
              "OR", "ORDER", "PCTFREE", "PRIOR", "PRIVILEGES", "PUBLIC", "RAW", "RENAME", "RESOURCE",
              "REVOKE", "ROW", "ROWID", "ROWNUM", "ROWS", "SELECT", "SESSION", "SET", "SHARE", "SIZE",
              "SMALLINT", "START", "SUCCESSFUL", "SYNONYM", "SYSDATE", "TABLE", "THEN", "TO", "TRIGGER",
              "UID", "UNION", "UNIQUE", "UPDATE", "USER", "VALIDATE", "VALUES", "VARCHAR", "VARCHAR2",
              "VIEW", "WHENEVER", "WHERE", "WITH",
              // not reserved by Oracle, but never an alias in a statement it accepts
              "JOIN", "INNER", "LEFT", "RIGHT", "FULL", "CROSS", "NATURAL", "USING", "END", "WHEN",
              "CASE", "OVER", "PARTITION", "NULLS", "FETCH", "OFFSET", "RETURNING", "LOG"})
            s.insert(QString::fromLatin1(w));
        return s;
    }();
    return words;
}

constexpr int maxDepth = 200;

}  // namespace

struct OracleParser::DepthGuard {
    explicit DepthGuard(OracleParser& p) : p_(p)
    {
        // Deep nesting would exhaust the stack long before Oracle's own limits matter.
        if (++p_.depth_ > maxDepth)
            translatorUnsupported(QStringLiteral("nesting deeper than %1 levels").arg(maxDepth), p.peek().line,
                                  p.peek().column);
    }
    ~DepthGuard() { --p_.depth_; }
    OracleParser& p_;
};

OracleParser::OracleParser(const QString& text) : tokens_(OracleLexer::tokenize(text)), text_(text) {}

const OracleToken& OracleParser::peek(int ahead) const
{
    const size_t k = std::min(i_ + size_t(ahead), tokens_.size() - 1);
    return tokens_[k];
}

const OracleToken& OracleParser::next()
{
    const OracleToken& t = tokens_[i_];
    if (i_ + 1 < tokens_.size())
        ++i_;
    return t;
}

bool OracleParser::acceptWord(const char* word)
{
    if (peek().isWord(word)) {
        next();
        return true;
    }
    return false;
}

bool OracleParser::acceptSymbol(const char* symbol)
{
    if (peek().isSymbol(symbol)) {
        next();
        return true;
    }
    return false;
}

void OracleParser::expectWord(const char* word, const char* oraText)
{
    if (!acceptWord(word))
        fail(oraText);
}

void OracleParser::expectSymbol(const char* symbol, const char* oraText)
{
    if (!acceptSymbol(symbol))
        fail(oraText);
}

void OracleParser::fail(const char* oraText) const
{
    fail(oraText, peek());
}

void OracleParser::fail(const char* oraText, const OracleToken& at) const
{
    translatorFail(QString::fromLatin1(oraText), at.line, at.column);
}

Pos OracleParser::pos() const
{
    return Pos{peek().line, peek().column};
}

bool OracleParser::atReserved() const
{
    return peek().kind == Kind::Identifier && reservedWords().contains(peek().text);
}

StatementPtr OracleParser::parse()
{
    StatementPtr s = parseStatement(false);
    if (peek().kind != Kind::End) {
        if (peek().isSymbol(";"))
            fail("ORA-00911: invalid character");
        if (peek().isSymbol(")"))
            fail("ORA-00907: missing right parenthesis");
        fail("ORA-00933: SQL command not properly ended");
    }
    return s;
}

StatementPtr OracleParser::parseStatement(bool inBlock)
{
    const OracleToken& t = peek();
    if (t.kind == Kind::End)
        fail("ORA-00900: invalid SQL statement");
    if (t.isWord("SELECT") || t.isSymbol("(")) {
        auto s = std::make_unique<Statement>();
        s->kind = Statement::Kind::Select;
        s->pos = pos();
        s->query = parseQuery();
        if (peek().isWord("INTO"))
            translatorUnsupported(QStringLiteral("SELECT INTO"), peek().line, peek().column);
        return s;
    }
    if (t.isWord("INSERT"))
        return parseInsert();
    if (t.isWord("UPDATE"))
        return parseUpdate();
    if (t.isWord("DELETE"))
        return parseDelete();
    if (t.isWord("BEGIN") && !inBlock)
        return parseBlock();
    if (t.isWord("SET") && peek(1).isWord("ROLE") && !inBlock)
        return parseSetRole();
    if (t.isWord("DECLARE") || t.isWord("WITH") || t.isWord("MERGE") || t.isWord("CALL")
        || t.isWord("EXPLAIN") || t.isWord("LOCK"))
        translatorUnsupported(t.text, t.line, t.column);
    fail("ORA-00900: invalid SQL statement");
}

StatementPtr OracleParser::parseBlock()
{
    auto block = std::make_unique<Statement>();
    block->kind = Statement::Kind::Block;
    block->pos = pos();
    expectWord("BEGIN", "ORA-00900: invalid SQL statement");
    while (!peek().isWord("END")) {
        if (peek().kind == Kind::End)
            fail("ORA-06550: PLS-00103: END expected");
        if (peek().isWord("EXCEPTION") || peek().isWord("IF") || peek().isWord("LOOP") || peek().isWord("FOR")
            || peek().isWord("WHILE") || peek().isWord("DECLARE") || peek().isWord("RETURN")
            || peek().isWord("COMMIT") || peek().isWord("ROLLBACK") || peek().isWord("RAISE")
            || peek().isWord("EXECUTE"))
            translatorUnsupported(QStringLiteral("PL/SQL ") + peek().text, peek().line, peek().column);
        if (peek().isWord("BEGIN")) {
            // A nested block without handlers runs its statements in order, as if inline.
            StatementPtr inner = parseBlock();
            for (auto& s : inner->body)
                block->body.push_back(std::move(s));
            continue;
        }
        block->body.push_back(parseBlockStatement());
        if (!acceptSymbol(";"))
            fail("ORA-06550: PLS-00103: ';' expected");
    }
    next();
    if (peek().kind == Kind::Identifier && !peek().isWord("END"))
        next();  // END label;
    if (!acceptSymbol(";"))
        fail("ORA-06550: PLS-00103: ';' expected");
    return block;
}

StatementPtr OracleParser::parseBlockStatement()
{
    const OracleToken& t = peek();
    if (t.isWord("NULL")) {
        next();
        auto s = std::make_unique<Statement>();
        s->kind = Statement::Kind::Null;
        return s;
    }
    if (t.isWord("SELECT"))
        translatorUnsupported(QStringLiteral("SELECT INTO in a block"), t.line, t.column);
    if (t.isWord("INSERT") || t.isWord("UPDATE") || t.isWord("DELETE"))
        return parseStatement(true);
    if (t.kind == Kind::Identifier || t.kind == Kind::Quoted) {
        auto s = std::make_unique<Statement>();
        s->kind = Statement::Kind::Call;
        s->pos = pos();
        s->call = parseNameOrCall();
        if (s->call->kind != ExprKind::Function && s->call->kind != ExprKind::Column)
            fail("ORA-06550: PLS-00103: procedure call expected", t);
        if (peek().isSymbol(":="))
            translatorUnsupported(QStringLiteral("PL/SQL assignment"), peek().line, peek().column);
        return s;
    }
    fail("ORA-06550: PLS-00103: statement expected");
}

TableRef OracleParser::parseDmlTable(bool allowAlias)
{
    TableRef t;
    t.kind = TableRef::Kind::Table;
    t.pos = pos();
    if (peek().kind != Kind::Identifier && peek().kind != Kind::Quoted)
        fail("ORA-00903: invalid table name");
    if (atReserved())
        fail("ORA-00903: invalid table name");
    t.names.push_back(parseName("ORA-00903: invalid table name"));
    while (acceptSymbol("."))
        t.names.push_back(parseName("ORA-00903: invalid table name"));
    if (t.names.size() > 2)
        fail("ORA-00933: SQL command not properly ended");
    if (allowAlias)
        parseAlias(t.alias, t.hasAlias);
    return t;
}

StatementPtr OracleParser::parseInsert()
{
    auto s = std::make_unique<Statement>();
    s->kind = Statement::Kind::Insert;
    s->pos = pos();
    next();
    expectWord("INTO", "ORA-00925: missing INTO keyword");
    s->table = parseDmlTable(false);
    if (acceptSymbol("(")) {
        do
            s->columns.push_back(parseName("ORA-00904: invalid identifier"));
        while (acceptSymbol(","));
        expectSymbol(")", "ORA-00907: missing right parenthesis");
    }
    if (acceptWord("VALUES")) {
        expectSymbol("(", "ORA-00906: missing left parenthesis");
        do
            s->values.push_back(parseExpr());
        while (acceptSymbol(","));
        expectSymbol(")", "ORA-00907: missing right parenthesis");
        if (!s->columns.empty() && s->columns.size() != s->values.size())
            translatorFail(s->columns.size() > s->values.size() ? QStringLiteral("ORA-00947: not enough values")
                                                                       : QStringLiteral("ORA-00913: too many values"),
                           s->pos.line, s->pos.column);
    } else if (peek().isWord("SELECT") || peek().isSymbol("(")) {
        s->query = parseQuery();
    } else {
        fail("ORA-00926: missing VALUES keyword");
    }
    if (peek().isWord("RETURNING") || peek().isWord("LOG"))
        translatorUnsupported(peek().text, peek().line, peek().column);
    return s;
}

StatementPtr OracleParser::parseUpdate()
{
    auto s = std::make_unique<Statement>();
    s->kind = Statement::Kind::Update;
    s->pos = pos();
    next();
    s->table = parseDmlTable(true);
    expectWord("SET", "ORA-00971: missing SET keyword");
    do {
        if (peek().isSymbol("("))
            translatorUnsupported(QStringLiteral("UPDATE SET (columns) = (sub-select)"), peek().line, peek().column);
        Name col = parseName("ORA-00904: invalid identifier");
        if (acceptSymbol(".")) {
            // t.column: the qualifier must be the table's alias or name; the rewrite checks it.
            Name c2 = parseName("ORA-00904: invalid identifier");
            col = c2;
        }
        s->columns.push_back(col);
        expectSymbol("=", "ORA-00927: missing equal sign");
        s->values.push_back(parseExpr());
    } while (acceptSymbol(","));
    if (acceptWord("WHERE"))
        s->where = parseExpr();
    return s;
}

StatementPtr OracleParser::parseDelete()
{
    auto s = std::make_unique<Statement>();
    s->kind = Statement::Kind::Delete;
    s->pos = pos();
    next();
    acceptWord("FROM");
    s->table = parseDmlTable(true);
    if (acceptWord("WHERE"))
        s->where = parseExpr();
    return s;
}

StatementPtr OracleParser::parseSetRole()
{
    auto s = std::make_unique<Statement>();
    s->kind = Statement::Kind::SetRole;
    s->pos = pos();
    next();
    next();
    if (peek().kind == Kind::Identifier && !atReserved())
        s->role = next().text;
    else if (peek().kind == Kind::Quoted)
        s->role = next().text;
    else
        fail("ORA-01919: role does not exist");
    if (acceptWord("IDENTIFIED")) {
        expectWord("BY", "ORA-00905: missing keyword");
        // Passwords are case-sensitive even unquoted, so the written text is kept, not the
        // upper-cased identifier.
        if (peek().kind == Kind::Identifier || peek().kind == Kind::Number) {
            const OracleToken& word = next();
            s->password = text_.mid(word.offset, word.length);
        } else if (peek().kind == Kind::Quoted) {
            s->password = next().text;
        } else
            fail("ORA-00988: missing or invalid password(s)");
    }
    if (peek().isSymbol(","))
        translatorUnsupported(QStringLiteral("SET ROLE with several roles"), peek().line, peek().column);
    return s;
}

// ---------------------------------------------------------------- queries

QueryPtr OracleParser::parseQuery()
{
    DepthGuard guard(*this);
    auto q = std::make_unique<Query>();
    q->pos = pos();
    parseQueryTerm(*q);
    for (;;) {
        QString op;
        if (acceptWord("UNION"))
            op = acceptWord("ALL") ? QStringLiteral("UNION ALL") : QStringLiteral("UNION");
        else if (acceptWord("INTERSECT"))
            op = QStringLiteral("INTERSECT");
        else if (acceptWord("MINUS"))
            op = QStringLiteral("EXCEPT");
        else
            break;
        q->setOps.push_back(op);
        parseQueryTerm(*q);
    }
    if (peek().isWord("ORDER")) {
        next();
        expectWord("BY", "ORA-00924: missing BY keyword");
        q->orderBy = parseOrderBy();
    }
    if (peek().isWord("FOR") || peek().isWord("FETCH") || peek().isWord("OFFSET"))
        translatorUnsupported(peek().text, peek().line, peek().column);
    return q;
}

void OracleParser::parseQueryTerm(Query& q)
{
    if (peek().isSymbol("(")) {
        const OracleToken& open = next();
        QueryPtr inner = parseQuery();
        expectSymbol(")", "ORA-00907: missing right parenthesis");
        // SQLite takes no parentheses around the members of a compound select; a lone select
        // in parentheses is the same select.
        if (inner->selects.size() != 1 || !inner->orderBy.empty())
            translatorUnsupported(QStringLiteral("parenthesized compound query"), open.line, open.column);
        q.selects.push_back(std::move(inner->selects.front()));
        return;
    }
    if (!peek().isWord("SELECT"))
        fail("ORA-00928: missing SELECT keyword");
    q.selects.push_back(parseSelect());
}

Select OracleParser::parseSelect()
{
    Select s;
    s.pos = pos();
    next();
    if (acceptWord("DISTINCT") || acceptWord("UNIQUE"))
        s.distinct = true;
    else
        acceptWord("ALL");
    do
        parseSelectItem(s);
    while (acceptSymbol(","));
    if (!acceptWord("FROM"))
        fail("ORA-00923: FROM keyword not found where expected");
    do
        s.from.push_back(parseTableRef());
    while (acceptSymbol(","));
    if (peek().isWord("JOIN") || peek().isWord("INNER") || peek().isWord("LEFT") || peek().isWord("RIGHT")
        || peek().isWord("FULL") || peek().isWord("CROSS") || peek().isWord("NATURAL"))
        translatorUnsupported(QStringLiteral("ANSI join"), peek().line, peek().column);
    if (acceptWord("WHERE"))
        s.where = parseExpr();
    if (peek().isWord("CONNECT") || peek().isWord("START"))
        translatorUnsupported(QStringLiteral("hierarchical query"), peek().line, peek().column);
    if (peek().isWord("GROUP")) {
        next();
        expectWord("BY", "ORA-00924: missing BY keyword");
        do
            s.groupBy.push_back(parseExpr());
        while (acceptSymbol(","));
    }
    if (acceptWord("HAVING"))
        s.having = parseExpr();
    return s;
}

void OracleParser::parseSelectItem(Select& s)
{
    SelectItem item;
    const OracleToken& first = peek();
    if (first.isSymbol("*")) {
        next();
        item.expr = std::make_unique<Expr>();
        item.expr->kind = ExprKind::Star;
        item.expr->pos = Pos{first.line, first.column};
        s.items.push_back(std::move(item));
        return;
    }
    if ((first.kind == Kind::Identifier || first.kind == Kind::Quoted) && peek(1).isSymbol(".")
        && peek(2).isSymbol("*")) {
        auto star = std::make_unique<Expr>();
        star->kind = ExprKind::Star;
        star->pos = Pos{first.line, first.column};
        star->names.push_back(parseName("ORA-00936: missing expression"));
        next();
        next();
        item.expr = std::move(star);
        s.items.push_back(std::move(item));
        return;
    }
    const int start = first.offset;
    item.expr = parseExpr();
    const OracleToken& last = tokens_[i_ > 0 ? i_ - 1 : 0];
    const int end = last.offset + last.length;
    parseAlias(item.alias, item.hasAlias);
    if (item.hasAlias) {
        item.resultName = item.alias.text;
    } else if (item.expr->kind == ExprKind::Column) {
        item.resultName = item.expr->names.back().text;
    } else {
        // Oracle names an unaliased expression after its text; without blanks and in upper
        // case is what its client libraries show for the statements the library writes.
        const QString src = text_.mid(start, end - start);
        QString name;
        name.reserve(src.size());
        for (QChar c : src)
            if (!c.isSpace())
                name += c;
        item.resultName = name.toUpper();
    }
    s.items.push_back(std::move(item));
}

void OracleParser::parseAlias(Name& alias, bool& hasAlias)
{
    const bool as = acceptWord("AS");
    if (peek().kind == Kind::Quoted || (peek().kind == Kind::Identifier && !atReserved())) {
        const OracleToken& t = next();
        alias = Name{t.text, t.kind == Kind::Quoted, Pos{t.line, t.column}};
        hasAlias = true;
    } else if (as) {
        fail("ORA-00923: FROM keyword not found where expected");
    }
}

TableRef OracleParser::parseTableRef()
{
    TableRef t;
    t.pos = pos();
    if (peek().isSymbol("(")) {
        next();
        t.kind = TableRef::Kind::Subquery;
        t.query = parseQuery();
        expectSymbol(")", "ORA-00907: missing right parenthesis");
    } else if (peek().isWord("TABLE") && peek(1).isSymbol("(")) {
        next();
        next();
        t.kind = TableRef::Kind::TableFunction;
        t.function = parseNameOrCall();
        if (t.function->kind != ExprKind::Function)
            translatorUnsupported(QStringLiteral("TABLE() of something other than a function call"), t.pos.line,
                                  t.pos.column);
        expectSymbol(")", "ORA-00907: missing right parenthesis");
    } else {
        if ((peek().kind != Kind::Identifier && peek().kind != Kind::Quoted) || atReserved())
            fail("ORA-00903: invalid table name");
        t.kind = TableRef::Kind::Table;
        t.names.push_back(parseName("ORA-00903: invalid table name"));
        while (acceptSymbol("."))
            t.names.push_back(parseName("ORA-00903: invalid table name"));
        if (t.names.size() > 2)
            fail("ORA-00933: SQL command not properly ended");
        if (peek().isSymbol("@"))
            translatorUnsupported(QStringLiteral("database link"), peek().line, peek().column);
    }
    if (peek().isWord("AS"))
        fail("ORA-00933: SQL command not properly ended");  // Oracle takes no AS before a table alias
    parseAlias(t.alias, t.hasAlias);
    return t;
}

std::vector<OrderItem> OracleParser::parseOrderBy()
{
    std::vector<OrderItem> items;
    do {
        OrderItem o;
        o.expr = parseExpr();
        if (acceptWord("DESC"))
            o.desc = true;
        else
            acceptWord("ASC");
        if (acceptWord("NULLS")) {
            if (acceptWord("FIRST"))
                o.nulls = 1;
            else if (acceptWord("LAST"))
                o.nulls = 2;
            else
                fail("ORA-00905: missing keyword");
        }
        items.push_back(std::move(o));
    } while (acceptSymbol(","));
    return items;
}

std::unique_ptr<Window> OracleParser::parseOver()
{
    auto w = std::make_unique<Window>();
    expectSymbol("(", "ORA-00906: missing left parenthesis");
    if (acceptWord("PARTITION")) {
        expectWord("BY", "ORA-00924: missing BY keyword");
        do
            w->partitionBy.push_back(parseExpr());
        while (acceptSymbol(","));
    }
    if (acceptWord("ORDER")) {
        expectWord("BY", "ORA-00924: missing BY keyword");
        w->orderBy = parseOrderBy();
    }
    if (peek().isWord("ROWS") || peek().isWord("RANGE")) {
        // The frame clause reads the same in both dialects; it is kept as words and numbers.
        QStringList words;
        while (!peek().isSymbol(")")) {
            const OracleToken& t = peek();
            if (t.kind != Kind::Identifier && t.kind != Kind::Number)
                fail("ORA-00907: missing right parenthesis");
            words << next().text;
        }
        w->frame = words.join(u' ');
    }
    expectSymbol(")", "ORA-00907: missing right parenthesis");
    return w;
}

// ---------------------------------------------------------------- expressions

namespace {

ExprPtr makeExpr(ExprKind kind, Pos p)
{
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    e->pos = p;
    return e;
}

ExprPtr makeBinary(const QString& op, ExprPtr a, ExprPtr b, Pos p)
{
    auto e = makeExpr(ExprKind::Binary, p);
    e->text = op;
    e->args.push_back(std::move(a));
    e->args.push_back(std::move(b));
    return e;
}

}  // namespace

ExprPtr OracleParser::parseExpr()
{
    DepthGuard guard(*this);
    ExprPtr e = parseAnd();
    while (peek().isWord("OR")) {
        const Pos p = pos();
        next();
        e = makeBinary(QStringLiteral("OR"), std::move(e), parseAnd(), p);
    }
    return e;
}

ExprPtr OracleParser::parseAnd()
{
    ExprPtr e = parseNot();
    while (peek().isWord("AND")) {
        const Pos p = pos();
        next();
        e = makeBinary(QStringLiteral("AND"), std::move(e), parseNot(), p);
    }
    return e;
}

ExprPtr OracleParser::parseNot()
{
    if (peek().isWord("NOT")) {
        DepthGuard guard(*this);
        auto e = makeExpr(ExprKind::Unary, pos());
        next();
        e->text = QStringLiteral("NOT");
        e->args.push_back(parseNot());
        return e;
    }
    return parsePredicate();
}

ExprPtr OracleParser::parsePredicate()
{
    if (peek().isWord("EXISTS")) {
        auto e = makeExpr(ExprKind::Exists, pos());
        next();
        expectSymbol("(", "ORA-00906: missing left parenthesis");
        e->query = parseQuery();
        expectSymbol(")", "ORA-00907: missing right parenthesis");
        return e;
    }
    ExprPtr left = parseAdditive();
    const OracleToken& t = peek();
    const Pos p = pos();
    if (t.kind == Kind::Symbol
        && (t.text == u"=" || t.text == u"<>" || t.text == u"<" || t.text == u"<=" || t.text == u">"
            || t.text == u">=")) {
        const QString op = next().text;
        if (peek().isWord("ANY") || peek().isWord("ALL") || peek().isWord("SOME"))
            translatorUnsupported(QStringLiteral("comparison with ") + peek().text, peek().line, peek().column);
        return makeBinary(op, std::move(left), parseAdditive(), p);
    }
    bool negated = false;
    if (t.isWord("NOT") && (peek(1).isWord("BETWEEN") || peek(1).isWord("IN") || peek(1).isWord("LIKE"))) {
        next();
        negated = true;
    }
    if (acceptWord("BETWEEN")) {
        auto e = makeExpr(ExprKind::Between, p);
        e->negated = negated;
        e->args.push_back(std::move(left));
        e->args.push_back(parseAdditive());
        expectWord("AND", "ORA-00905: missing keyword");
        e->args.push_back(parseAdditive());
        return e;
    }
    if (acceptWord("IN")) {
        expectSymbol("(", "ORA-00906: missing left parenthesis");
        if (peek().isWord("SELECT") || (peek().isSymbol("(") && peek(1).isWord("SELECT"))) {
            auto e = makeExpr(ExprKind::InQuery, p);
            e->negated = negated;
            e->args.push_back(std::move(left));
            e->query = parseQuery();
            expectSymbol(")", "ORA-00907: missing right parenthesis");
            return e;
        }
        auto e = makeExpr(ExprKind::InList, p);
        e->negated = negated;
        e->args.push_back(std::move(left));
        do
            e->args.push_back(parseAdditive());
        while (acceptSymbol(","));
        expectSymbol(")", "ORA-00907: missing right parenthesis");
        return e;
    }
    if (acceptWord("LIKE")) {
        auto e = makeExpr(ExprKind::Like, p);
        e->negated = negated;
        e->args.push_back(std::move(left));
        e->args.push_back(parseAdditive());
        if (acceptWord("ESCAPE"))
            e->args.push_back(parseAdditive());
        return e;
    }
    if (negated)
        fail("ORA-00920: invalid relational operator");
    if (acceptWord("IS")) {
        auto e = makeExpr(ExprKind::IsNull, p);
        e->negated = acceptWord("NOT");
        expectWord("NULL", "ORA-00908: missing NULL keyword");
        e->args.push_back(std::move(left));
        return e;
    }
    return left;
}

ExprPtr OracleParser::parseAdditive()
{
    ExprPtr e = parseMultiplicative();
    for (;;) {
        const OracleToken& t = peek();
        if (!(t.isSymbol("+") || t.isSymbol("-") || t.isSymbol("||")))
            return e;
        const Pos p = pos();
        const QString op = next().text;
        e = makeBinary(op, std::move(e), parseMultiplicative(), p);
    }
}

ExprPtr OracleParser::parseMultiplicative()
{
    ExprPtr e = parseUnary();
    for (;;) {
        const OracleToken& t = peek();
        if (!(t.isSymbol("*") || t.isSymbol("/")))
            return e;
        const Pos p = pos();
        const QString op = next().text;
        e = makeBinary(op, std::move(e), parseUnary(), p);
    }
}

ExprPtr OracleParser::parseUnary()
{
    if (peek().isSymbol("-") || peek().isSymbol("+")) {
        DepthGuard guard(*this);
        auto e = makeExpr(ExprKind::Unary, pos());
        e->text = next().text;
        e->args.push_back(parseUnary());
        return e;
    }
    return parsePrimary();
}

ExprPtr OracleParser::parsePrimary()
{
    DepthGuard guard(*this);
    const OracleToken& t = peek();
    const Pos p = pos();
    switch (t.kind) {
    case Kind::Number: {
        auto e = makeExpr(ExprKind::Number, p);
        e->text = next().text;
        return e;
    }
    case Kind::String: {
        auto e = makeExpr(ExprKind::String, p);
        e->text = next().text;
        return e;
    }
    case Kind::Bind: {
        auto e = makeExpr(ExprKind::Bind, p);
        e->text = next().text;
        if (!parameters_.contains(e->text))
            parameters_ << e->text;
        return e;
    }
    case Kind::Symbol:
        if (t.isSymbol("(")) {
            next();
            if (peek().isWord("SELECT")) {
                auto e = makeExpr(ExprKind::Subquery, p);
                e->query = parseQuery();
                expectSymbol(")", "ORA-00907: missing right parenthesis");
                return e;
            }
            auto e = makeExpr(ExprKind::Paren, p);
            e->args.push_back(parseExpr());
            if (peek().isSymbol(","))
                translatorUnsupported(QStringLiteral("expression list"), peek().line, peek().column);
            expectSymbol(")", "ORA-00907: missing right parenthesis");
            return e;
        }
        fail("ORA-00936: missing expression");
    case Kind::Identifier:
        if (t.text == u"NULL") {
            next();
            return makeExpr(ExprKind::Null, p);
        }
        if (t.text == u"CASE")
            return parseCase();
        if ((t.text == u"DATE" || t.text == u"TIMESTAMP" || t.text == u"INTERVAL") && peek(1).kind == Kind::String)
            translatorUnsupported(t.text + QStringLiteral(" literal"), t.line, t.column);
        if (t.text == u"PRIOR" || t.text == u"LEVEL" || t.text == u"ROWNUM")
            translatorUnsupported(t.text, t.line, t.column);
        if (t.text == u"SYSDATE" || t.text == u"USER" || t.text == u"ROWID")
            return parseNameOrCall();
        if (reservedWords().contains(t.text))
            fail("ORA-00936: missing expression");
        return parseNameOrCall();
    case Kind::Quoted:
        return parseNameOrCall();
    case Kind::OuterJoin:
        fail("ORA-00936: missing expression");
    case Kind::End:
        fail("ORA-00936: missing expression");
    }
    fail("ORA-00936: missing expression");
}

ExprPtr OracleParser::parseCase()
{
    auto e = makeExpr(ExprKind::Case, pos());
    next();
    if (!peek().isWord("WHEN")) {
        e->hasOperand = true;
        e->args.push_back(parseAdditive());
    }
    if (!peek().isWord("WHEN"))
        fail("ORA-00905: missing keyword");
    while (acceptWord("WHEN")) {
        e->args.push_back(parseExpr());
        expectWord("THEN", "ORA-00905: missing keyword");
        e->args.push_back(parseExpr());
    }
    if (acceptWord("ELSE")) {
        e->hasElse = true;
        e->args.push_back(parseExpr());
    }
    expectWord("END", "ORA-00905: missing keyword");
    return e;
}

Name OracleParser::parseName(const char* oraText)
{
    const OracleToken& t = peek();
    if (t.kind != Kind::Identifier && t.kind != Kind::Quoted)
        fail(oraText);
    next();
    return Name{t.text, t.kind == Kind::Quoted, Pos{t.line, t.column}};
}

ExprPtr OracleParser::parseNameOrCall()
{
    const Pos p = pos();
    std::vector<Name> names;
    names.push_back(parseName("ORA-00936: missing expression"));
    while (peek().isSymbol(".") && (peek(1).kind == Kind::Identifier || peek(1).kind == Kind::Quoted)) {
        next();
        names.push_back(parseName("ORA-00936: missing expression"));
    }
    if (names.size() > 3)
        translatorFail(QStringLiteral("ORA-00904: invalid identifier"), p.line, p.column);
    if (peek().isSymbol("(")) {
        auto e = makeExpr(ExprKind::Function, p);
        e->names = std::move(names);
        e->hasParens = true;
        parseArguments(*e);
        if (peek().isWord("OVER")) {
            next();
            e->over = parseOver();
        } else if (peek().isWord("KEEP") || peek().isWord("WITHIN")) {
            translatorUnsupported(peek().text, peek().line, peek().column);
        }
        return e;
    }
    auto e = makeExpr(ExprKind::Column, p);
    e->names = std::move(names);
    if (peek().kind == Kind::OuterJoin) {
        next();
        e->outerJoin = true;
    }
    return e;
}

void OracleParser::parseArguments(Expr& call)
{
    expectSymbol("(", "ORA-00906: missing left parenthesis");
    if (acceptSymbol(")"))
        return;
    const QString fn = call.names.size() == 1 ? call.names.front().text : QString();
    if (fn == u"TRIM" && (peek().isWord("LEADING") || peek().isWord("TRAILING") || peek().isWord("BOTH")))
        translatorUnsupported(QStringLiteral("TRIM ") + peek().text, peek().line, peek().column);
    if (fn == u"CAST" || fn == u"EXTRACT")
        translatorUnsupported(fn, call.pos.line, call.pos.column);
    if (peek().isSymbol("*")) {
        const Pos p = pos();
        next();
        call.args.push_back(makeExpr(ExprKind::Star, p));
        expectSymbol(")", "ORA-00907: missing right parenthesis");
        return;
    }
    if (acceptWord("DISTINCT") || acceptWord("UNIQUE"))
        call.distinct = true;
    else
        acceptWord("ALL");
    do {
        if (peek(1).isSymbol("=") && peek(2).isSymbol(">"))
            translatorUnsupported(QStringLiteral("named argument"), peek().line, peek().column);
        call.args.push_back(parseExpr());
    } while (acceptSymbol(","));
    expectSymbol(")", "ORA-00907: missing right parenthesis");
}

}  // namespace db::oracle
