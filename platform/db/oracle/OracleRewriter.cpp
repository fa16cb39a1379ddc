/*
 * Turns the parsed tree of an Oracle statement, in place, into one that can be written out for
 * SQLite: names are resolved against the catalog, implicit conversions become calls, and (+)
 * becomes LEFT JOIN. A select resolves its FROM tables first, then its expressions, then checks
 * grouping and rewrites the joins last. Within an expression the children come first, then its own
 * name, its operand conversions and its type, so a step reads only what earlier steps stored in
 * the nodes. Scope objects on the call stack link a sub-query to its enclosing queries. Failures
 * leave through translatorFail with Oracle's code and the node's position.
 */
#include "db/oracle/OracleRewriter.h"

#include "db/oracle/OracleBuiltins_p.h"
#include "db/oracle/TranslatorError_p.h"

#include <unordered_map>

namespace db::oracle {

using namespace ast;

namespace {

// Schemas accepted as the qualifier of a table name. The entries are upper case because callers
// look up an upper-cased name.
const QStringList& erpSchemas()
{
    static const QStringList s{QStringLiteral("ZEMAR"),     QStringLiteral("ZEMAR_FIS"), QStringLiteral("ZEMAR_VEN"),
                               QStringLiteral("ZEMAR_FIN"), QStringLiteral("ZEMAR_MAT"), QStringLiteral("ZEMAR_RH"),
                               QStringLiteral("ZEMAR_PCP")};
    return s;
}

// Ignores case whether or not a name was quoted; Scope::find tests quoting itself before it calls
// this.
bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Quotes the parts one by one, so E.CODIGO is reported as "E"."CODIGO" and not as a single quoted
// name.
QString quotedParts(const std::vector<Name>& names)
{
    QStringList parts;
    for (const Name& n : names)
        parts << QLatin1Char('"') + n.text + QLatin1Char('"');
    return parts.join(u'.');
}

// Upper-cases quoted parts too, because the result serves as the catalog key of a routine:
// pkg.get_x becomes PKG.GET_X.
QString dotted(const std::vector<Name>& names)
{
    QStringList parts;
    for (const Name& n : names)
        parts << n.text.toUpper();
    return parts.join(u'.');
}

// Does not return, so callers may use the resolved table or routine right after the test that
// leads here.
[[noreturn]] void invalidIdentifier(const std::vector<Name>& names, Pos p)
{
    translatorFail(QStringLiteral("ORA-00904: %1: invalid identifier").arg(quotedParts(names)), p.line, p.column);
}

// Splits a condition at its top-level ANDs (through parentheses), in order.
void conjuncts(ExprPtr e, std::vector<ExprPtr>& out)
{
    // A null condition adds nothing, so it yields an empty list.
    if (!e)
        return;
    if (e->kind == ExprKind::Binary && e->text == u"AND") {
        // Left before right keeps the written order. The operands are moved out and the emptied
        // AND node dies with e.
        conjuncts(std::move(e->args[0]), out);
        conjuncts(std::move(e->args[1]), out);
    } else if (e->kind == ExprKind::Paren && e->args[0]->kind == ExprKind::Binary && e->args[0]->text == u"AND") {
        // Parentheses are dropped only around an AND: (A AND B) AND C gives A, B, C, while (A OR
        // B) stays one conjunct with its parentheses.
        conjuncts(std::move(e->args[0]), out);
    } else {
        out.push_back(std::move(e));
    }
}

// The reverse of conjuncts: A, B, C becomes (A AND B) AND C. An empty list gives null, which
// stands for no condition. The elements are moved from, so the list is spent afterwards.
ExprPtr joinAnd(std::vector<ExprPtr>& parts)
{
    ExprPtr result;
    for (ExprPtr& p : parts) {
        if (!result) {
            result = std::move(p);
            continue;
        }
        auto a = std::make_unique<Expr>();
        a->kind = ExprKind::Binary;
        a->text = QStringLiteral("AND");
        // Has to be read before result is moved into the new node on the next line.
        a->pos = result->pos;
        a->args.push_back(std::move(result));
        a->args.push_back(std::move(p));
        result = std::move(a);
    }
    return result;
}

}  // namespace

// The tables that names can refer to at one query level, linked to the enclosing level. It holds
// plain pointers into the FROM vectors, so it must not be used after such a vector is rebuilt, as
// rewriteOuterJoins does.
struct OracleRewriter::Scope {
    const Scope* parent = nullptr;
    std::vector<TableRef*> tables;

    // The table whose alias is name, here or in an enclosing query.
    TableRef* find(const Name& name) const
    {
        // Inner levels come first, so an inner alias hides an outer one of the same name. A quoted
        // name must match exactly, an unquoted one ignores case.
        for (const Scope* s = this; s; s = s->parent)
            for (TableRef* t : s->tables)
                if (name.quoted ? t->aliasName == name.text : sameName(t->aliasName, name.text))
                    return t;
        return nullptr;
    }
    // Looks at this level only and compares exactly; it is meant for an aliasName taken from a
    // table that find() returned, to tell a local table from an outer one.
    bool owns(const QString& alias) const
    {
        for (const TableRef* t : tables)
            if (t->aliasName == alias)
                return true;
        return false;
    }
};

void OracleRewriter::rewrite(Statement& statement)
{
    // Cleared first, so that names from a statement rewritten earlier with the same object do not
    // remain.
    dateColumns_.clear();
    rewriteStatement(statement);
    // Must follow rewriteStatement, since collectDateColumns reads the types that inferType
    // stored.
    if (statement.kind == Statement::Kind::Select && !statement.query->selects.empty())
        collectDateColumns(*statement.query);
}

void OracleRewriter::rewriteStatement(Statement& s)
{
    switch (s.kind) {
    case Statement::Kind::Select:
        rewriteQuery(*s.query, nullptr);
        return;
    case Statement::Kind::Insert: {
        resolveTable(s.table, nullptr);
        // Stays empty: VALUES cannot see the target table, so a column name there gets neither an
        // owner nor a type.
        Scope scope;
        if (s.query)
            rewriteQuery(*s.query, nullptr);
        for (size_t k = 0; k < s.values.size(); ++k) {
            rewriteExpr(*s.values[k], scope);
            // The target type is looked up by the column at the same index. Without a column list
            // there is none to look up, and the value keeps its form.
            if (k < s.columns.size())
                wrapImplicitConversion(s.values[k], catalog_.columnType(s.table.sqlTable, s.columns[k].text.toUpper()));
        }
        return;
    }
    case Statement::Kind::Update:
    case Statement::Kind::Delete: {
        resolveTable(s.table, nullptr);
        Scope scope;
        // Puts the target table in scope, so SET values, WHERE and correlated sub-queries can
        // refer to its columns.
        scope.tables.push_back(&s.table);
        // values[k] is assigned to columns[k], so there must be a column for each value. With a
        // DATE column DT, SET DT = '01/02/2024' becomes SET DT = ORA_AS_DATE('01/02/2024').
        for (size_t k = 0; k < s.values.size(); ++k) {
            rewriteExpr(*s.values[k], scope);
            wrapImplicitConversion(s.values[k], catalog_.columnType(s.table.sqlTable, s.columns[k].text.toUpper()));
        }
        if (s.where)
            rewriteExpr(*s.where, scope);
        return;
    }
    case Statement::Kind::Call: {
        Expr& c = *s.call;
        RoutineKind kind = RoutineKind::None;
        // Resolved here and not through rewriteExpr, because resolveFunction accepts only
        // RoutineKind::Function, while a call statement refuses just unknown names and table
        // functions.
        c.sqlName = resolveRoutine(c.names, c.pos, &kind);
        if (kind == RoutineKind::None || kind == RoutineKind::TableFunction)
            translatorFail(QStringLiteral("ORA-06550: PLS-00201: identifier '%1' must be declared").arg(dotted(c.names)),
                           c.pos.line, c.pos.column);
        c.resolved = Resolved::Routine;
        c.kind = ExprKind::Function;
        // A call statement has no tables, so its arguments are resolved against an empty scope.
        Scope scope;
        for (auto& a : c.args)
            rewriteExpr(*a, scope);
        return;
    }
    case Statement::Kind::Block:
        // The statements are rewritten one by one and share no scope.
        for (auto& b : s.body)
            rewriteStatement(*b);
        return;
    case Statement::Kind::Null:
    case Statement::Kind::SetRole:
        return;
    }
}

namespace {

// Tests the exact operator text. Binary operators that neither this nor isArithmetic accepts, such
// as || and AND, get no conversion in convertOperands.
bool isComparison(const QString& op)
{
    return op == u"=" || op == u"<>" || op == u"<" || op == u"<=" || op == u">" || op == u">=";
}

bool isArithmetic(const QString& op)
{
    return op == u"+" || op == u"-" || op == u"*" || op == u"/";
}

// The types a text has to be converted to. Unknown is excluded because it gives no target to
// convert to.
bool isNumberOrDate(ColumnType t)
{
    return t == ColumnType::Number || t == ColumnType::Date;
}

// A bound value, whose type only its binding tells, against a number that is not a bare column.
// SQLite converts a text to a number only for a column's affinity: NVL(C, 0) = :P bound with the
// text '2' would be false, where Oracle converts the text and finds the row. A value bound as a
// number passes the conversion unchanged.
bool textBindMeetsNumber(const Expr& bind, const Expr& other)
{
    return bind.kind == ExprKind::Bind && bind.type == ColumnType::Unknown && other.type == ColumnType::Number
           && other.kind != ExprKind::Column;
}

}  // namespace

// Oracle converts a text or bound value into a DATE or NUMBER column by the session's
// formats; SQLite would store the text as it is, which no date arithmetic could read.
void OracleRewriter::wrapImplicitConversion(ExprPtr& value, ColumnType target)
{
    // Looks at the node's kind, not its type, so only a bare bind or literal is wrapped; a
    // computed value such as 'A' || 'B' stays as it is.
    if ((value->kind == ExprKind::Bind || value->kind == ExprKind::String) && isNumberOrDate(target))
        convert(value, target);
}

// Wraps value in the conversion of the session into target: ORA_AS_DATE, ORA_AS_NUMBER, or
// TO_CHAR's text of a number or a date.
void OracleRewriter::convert(ExprPtr& value, ColumnType target)
{
    // Must be read before value is moved into the call below.
    const bool date = value->type == ColumnType::Date;
    const char* fn = target == ColumnType::Date     ? "ORA_AS_DATE"
                     : target == ColumnType::Number ? "ORA_AS_NUMBER"
                     : target == ColumnType::Text   ? (date ? "ORA_TO_CHAR_DATE" : "ORA_TO_CHAR")
                                                    : nullptr;
    // A target with no conversion function, such as Unknown, leaves the value untouched.
    if (!fn)
        return;
    auto call = std::make_unique<Expr>();
    call->kind = ExprKind::Function;
    call->pos = value->pos;
    // The node is completed by hand because it does not pass through rewriteExpr itself. It has no
    // names, and Resolved::Routine is what keeps later steps from looking it up as a built-in.
    call->resolved = Resolved::Routine;
    call->sqlName = QString::fromLatin1(fn);
    call->hasParens = true;
    call->type = target;
    // Ownership moves into the call, and then the call takes over the slot the value came from, so
    // the parent node needs no change.
    call->args.push_back(std::move(value));
    value = std::move(call);
}

// Oracle's implicit conversions where a statement compares or computes a text with a number or
// a date: the text becomes a number (the session's decimal comma; ORA-01722 when it is none) or
// a date (the session's DD/MM/YYYY). SQLite would take '1' < 9 as false and 'abc' + 1 as 1.
void OracleRewriter::convertOperands(Expr& e)
{
    // Expects the children to have their types already, which rewriteExpr ensures by visiting them
    // first.
    switch (e.kind) {
    case ExprKind::Binary:
        if (isComparison(e.text)) {
            // Only the text side changes: '10' > 9 becomes ORA_AS_NUMBER('10') > 9. Two texts
            // still compare as texts.
            if (e.args[0]->type == ColumnType::Text && isNumberOrDate(e.args[1]->type))
                convert(e.args[0], e.args[1]->type);
            else if (e.args[1]->type == ColumnType::Text && isNumberOrDate(e.args[0]->type))
                convert(e.args[1], e.args[0]->type);
            else if (textBindMeetsNumber(*e.args[0], *e.args[1]))
                convert(e.args[0], ColumnType::Number);
            else if (textBindMeetsNumber(*e.args[1], *e.args[0]))
                convert(e.args[1], ColumnType::Number);
        } else if (isArithmetic(e.text)) {
            // The text becomes a number even next to a date, so SYSDATE + '1' adds
            // ORA_AS_NUMBER('1') days.
            for (ExprPtr& a : e.args)
                if (a->type == ColumnType::Text)
                    convert(a, ColumnType::Number);
        }
        return;
    case ExprKind::Unary:
        // NOT takes a condition, not a value. The other unary operators compute, so -'5' becomes
        // -ORA_AS_NUMBER('5').
        if (e.text != u"NOT" && e.args[0]->type == ColumnType::Text)
            convert(e.args[0], ColumnType::Number);
        return;
    case ExprKind::Between:
    case ExprKind::InList: {
        // The value and its bounds or list meet in the first number or date among them.
        ColumnType target = ColumnType::Unknown;
        // In '5' BETWEEN 1 AND '9' the scan stops at 1, the target is Number, and both texts are
        // wrapped. A bind has no known type and stays as it is.
        for (const ExprPtr& a : e.args)
            if (isNumberOrDate(a->type)) {
                target = a->type;
                break;
            }
        if (target != ColumnType::Unknown)
            for (ExprPtr& a : e.args)
                if (a->type == ColumnType::Text)
                    convert(a, target);
        return;
    }
    case ExprKind::Function:
        // Resolved::None is how resolveFunction marks a built-in, so a routine that happens to be
        // called DECODE is not touched.
        if (e.resolved == Resolved::None && e.names.size() == 1 && e.names.front().text == u"DECODE")
            convertDecode(e);
        return;
    default:
        return;
    }
}

// DECODE compares its subject and every search value as the type of the first search value.
void OracleRewriter::convertDecode(Expr& e)
{
    // The arguments are subject, search, result, search, result and so on, with an optional
    // default at the end. Index 1 relies on the argument count that resolveFunction has already
    // checked.
    const ColumnType target = e.args[1]->type;
    // A NULL or a bind as first search value gives no type to meet in, so nothing is converted.
    if (target == ColumnType::Unknown)
        return;
    auto meet = [&](ExprPtr& a) {
        const bool fromText = a->type == ColumnType::Text && isNumberOrDate(target);
        const bool toText = target == ColumnType::Text && isNumberOrDate(a->type);
        if (fromText || toText)
            convert(a, target);
    };
    meet(e.args[0]);
    // Search values after the first sit at 3, 5, 7. With six arguments, index 3 is converted, and
    // index 5 is the default, which k + 1 < size leaves out.
    for (size_t k = 3; k + 1 < e.args.size(); k += 2)
        meet(e.args[k]);
}

// The selects go first, because ORDER BY relies on the alias names and types that rewriteSelect
// stores in their tables.
void OracleRewriter::rewriteQuery(Query& q, const Scope* parent)
{
    for (Select& s : q.selects)
        rewriteSelect(s, parent);
    if (q.orderBy.empty())
        return;
    // ORDER BY sees the tables of the (last) select, as well as its aliases.
    Scope scope;
    // Filled only now, since rewriteSelect may have replaced the FROM vector and pointers taken
    // earlier would dangle.
    scope.parent = parent;
    for (TableRef& t : q.selects.back().from)
        scope.tables.push_back(&t);
    for (OrderItem& o : q.orderBy) {
        if (o.expr->kind == ExprKind::Column && o.expr->names.size() == 1) {
            // A select-list alias: SQLite resolves it by name, as Oracle does.
            bool isAlias = false;
            // Aliases come from the first select, because a UNION takes its column names from its
            // first branch.
            for (const SelectItem& it : q.selects.front().items)
                if (it.hasAlias && sameName(it.alias.text, o.expr->names[0].text))
                    isAlias = true;
            if (isAlias) {
                // The owner stays empty on purpose: Grouping::isLocal then says no, and ordering a
                // grouped select by an alias is not refused.
                o.expr->resolved = Resolved::Column;
                continue;
            }
        }
        rewriteExpr(*o.expr, scope);
    }
    // rewriteSelect has checked the select list already; here only ORDER BY is left. A UNION has
    // no single select whose groups could be checked.
    if (q.selects.size() == 1)
        checkGrouping(q.selects.front(), &q.orderBy);
}

// The order of steps matters. Tables supply the aliases and types that expressions need,
// checkGrouping reads resolved nodes, and rewriteOuterJoins comes last because it may rebuild
// from, which leaves the pointers in scope dangling.
void OracleRewriter::rewriteSelect(Select& s, const Scope* parent)
{
    Scope scope;
    scope.parent = parent;
    for (TableRef& t : s.from) {
        resolveTable(t, parent);
        scope.tables.push_back(&t);
    }
    // Compares each pair once and reports the later table. Empty names belong to FROM items
    // without an alias, which may occur more than once.
    for (size_t a = 0; a < s.from.size(); ++a)
        for (size_t b = a + 1; b < s.from.size(); ++b)
            if (!s.from[a].aliasName.isEmpty() && s.from[a].aliasName == s.from[b].aliasName)
                translatorFail(QStringLiteral("ORA-00918: column ambiguously defined"), s.from[b].pos.line,
                               s.from[b].pos.column);
    for (SelectItem& it : s.items) {
        if (it.expr->kind == ExprKind::Star) {
            if (!it.expr->names.empty()) {
                TableRef* t = scope.find(it.expr->names.front());
                // find() also searches enclosing queries, but E.* may only name a table of this
                // select, hence the second test.
                if (!t || !scope.owns(t->aliasName))
                    invalidIdentifier(it.expr->names, it.expr->pos);
                // Keeps the owner for typeInQuery and collectDateColumns; an empty sqlName there
                // means a bare * over all tables.
                it.expr->sqlName = t->aliasName;
            }
            // Must not reach rewriteExpr, which refuses a qualified star.
            continue;
        }
        rewriteExpr(*it.expr, scope);
    }
    if (s.where)
        rewriteExpr(*s.where, scope);
    for (auto& g : s.groupBy)
        rewriteExpr(*g, scope);
    if (s.having)
        rewriteExpr(*s.having, scope);
    checkGrouping(s, nullptr);
    rewriteOuterJoins(s);
}

// Sets aliasName for all kinds of table, and for a plain one either dual or sqlTable. parent is
// the enclosing query, not the one whose FROM list holds t.
void OracleRewriter::resolveTable(TableRef& t, const Scope* parent)
{
    switch (t.kind) {
    case TableRef::Kind::Subquery:
        // An inline view sees no sibling of its FROM list, but does see enclosing queries.
        rewriteQuery(*t.query, parent);
        // Without an alias the name is empty: the columns can still be found unqualified, but no
        // qualifier matches.
        t.aliasName = t.hasAlias ? t.alias.text : QString();
        return;
    case TableRef::Kind::TableFunction: {
        Expr& f = *t.function;
        RoutineKind kind = RoutineKind::None;
        f.sqlName = resolveRoutine(f.names, f.pos, &kind);
        if (kind != RoutineKind::TableFunction)
            translatorFail(QStringLiteral("ORA-22905: cannot access rows from a non-nested table item"), f.pos.line,
                           f.pos.column);
        f.resolved = Resolved::Routine;
        // Has no tables of its own, so the arguments see enclosing queries but no other item of
        // the FROM list.
        Scope scope;
        scope.parent = parent;
        for (auto& a : f.args)
            rewriteExpr(*a, scope);
        t.aliasName = t.hasAlias ? t.alias.text : QString();
        return;
    }
    case TableRef::Kind::Table:
        break;
    }
    const Name& last = t.names.back();
    if (t.names.size() == 1) {
        // Only an unquoted DUAL is the built-in one row table; a quoted "DUAL" is looked up in the
        // catalog.
        if (!last.quoted && last.text == u"DUAL") {
            t.dual = true;
        } else {
            const QString plain = last.text.toUpper();
            const QString inZemar = sqliteName(QStringLiteral("ZEMAR.") + plain);
            // The plain name wins over the one with the default schema. When neither exists,
            // sqlTable stays empty and the test after this block raises ORA-00942.
            if (catalog_.hasTable(plain))
                t.sqlTable = plain;
            else if (catalog_.hasTable(inZemar))
                t.sqlTable = inZemar;
        }
    } else {
        const QString schema = t.names.front().text.toUpper();
        // An unlisted schema also leaves sqlTable empty and ends in the same ORA-00942.
        if (erpSchemas().contains(schema)) {
            const QString name = sqliteName(schema + u'.' + last.text);
            if (catalog_.hasTable(name))
                t.sqlTable = name;
        }
    }
    if (!t.dual && t.sqlTable.isEmpty())
        translatorFail(QStringLiteral("ORA-00942: table or view does not exist"), t.pos.line, t.pos.column);
    // Oracle lets columns be qualified by the bare table name when there is no alias.
    t.aliasName = t.hasAlias ? t.alias.text : last.text;
}

// Looks up the full name, then, for a name of one part, the same name in the default schema.
// PKG.GET_X is therefore tried only as written. An unknown name gives RoutineKind::None and no
// error, so that callers can raise the Oracle code that fits their place.
QString OracleRewriter::resolveRoutine(const std::vector<Name>& names, Pos pos, RoutineKind* kind) const
{
    const QString full = dotted(names);
    RoutineInfo info = catalog_.routine(full);
    QString qualified = full;
    if (info.kind == RoutineKind::None && names.size() == 1) {
        qualified = QStringLiteral("ZEMAR.") + full;
        info = catalog_.routine(qualified);
    }
    *kind = info.kind;
    if (info.kind == RoutineKind::None)
        return QString();
    Q_UNUSED(pos);
    return sqliteName(qualified);
}

// Works from the leaves up: children, own name, operand conversions, own type. Run it once per
// node, because a conversion call it has added carries no name that resolveFunction could look up
// on a second pass.
void OracleRewriter::rewriteExpr(Expr& e, const Scope& scope)
{
    switch (e.kind) {
    case ExprKind::Column:
        resolveColumn(e, scope);
        break;
    case ExprKind::Function:
        for (auto& a : e.args)
            rewriteExpr(*a, scope);
        if (e.over) {
            // The keys of OVER are not in args, so they need a visit of their own.
            for (auto& p : e.over->partitionBy)
                rewriteExpr(*p, scope);
            for (auto& o : e.over->orderBy)
                rewriteExpr(*o.expr, scope);
        }
        resolveFunction(e, scope);
        break;
    case ExprKind::Exists:
    case ExprKind::Subquery:
    case ExprKind::InQuery:
        for (auto& a : e.args)
            rewriteExpr(*a, scope);
        // Passing this scope as parent is what lets the sub-query refer to columns of the outer
        // query.
        rewriteQuery(*e.query, &scope);
        // Must follow rewriteQuery, since the test reads the dual flag and the resolved built-ins.
        e.atMostOneRow = e.kind == ExprKind::Subquery && returnsAtMostOneRow(*e.query);
        break;
    case ExprKind::Star:
        // rewriteSelect handles stars of the select list itself, so this meets nested ones:
        // COUNT(*) passes here, COUNT(E.*) is refused.
        if (!e.names.empty())
            translatorFail(QStringLiteral("ORA-00936: missing expression"), e.pos.line, e.pos.column);
        break;
    default:
        for (auto& a : e.args)
            rewriteExpr(*a, scope);
        break;
    }
    // Conversion comes before typing, so that the type follows the converted operands: -'5' is
    // typed Number, not Text.
    convertOperands(e);
    inferType(e);
}

// Tries the pseudo columns, then tables, then routines. A single name that no table knows stays a
// Column without owner or type and raises no error here.
void OracleRewriter::resolveColumn(Expr& e, const Scope& scope)
{
    const std::vector<Name>& n = e.names;
    if (n.size() == 1) {
        const Name& name = n.front();
        // The pseudo columns win over table columns; only a quoted "USER" is looked up in the
        // tables.
        if (!name.quoted && name.text == u"SYSDATE") {
            e.resolved = Resolved::Sysdate;
        } else if (!name.quoted && name.text == u"USER") {
            e.resolved = Resolved::User;
        } else if (!name.quoted && name.text == u"ROWID") {
            e.resolved = Resolved::Rowid;
        } else {
            e.resolved = Resolved::Column;
            // The owner is needed for the (+) rewrite and for the type; the first table that
            // knows the column is the one Oracle would pick in the statements we translate.
            for (const Scope* s = &scope; s && e.sqlName.isEmpty(); s = s->parent)
                for (TableRef* t : s->tables) {
                    // A known type is the proof that the table has the column. That is why
                    // typeInQuery answers Number, not Unknown, for an item whose type it cannot
                    // tell.
                    const ColumnType ct = typeInTable(*t, name.text);
                    if (ct != ColumnType::Unknown) {
                        e.sqlName = t->aliasName;
                        e.type = ct;
                        break;
                    }
                }
        }
        // SYSDATE, USER and ROWID without a table have no outer side, so (+) on them is an error.
        if (e.resolved != Resolved::Column && e.outerJoin)
            translatorFail(QStringLiteral("ORA-00936: missing expression"), e.pos.line, e.pos.column);
        return;
    }
    // t.column, or schema.table.column with a table that has no alias.
    TableRef* table = nullptr;
    if (n.size() == 2) {
        // A miss is no error yet: the two parts may still be a package and its function, which is
        // tried below.
        table = scope.find(n[0]);
    } else if (erpSchemas().contains(n[0].text.toUpper())) {
        const QString sql = sqliteName(n[0].text + u'.' + n[1].text);
        // An alias hides the table name, so tables that have one are skipped. Inner levels are
        // searched before outer ones.
        for (const Scope* s = &scope; s && !table; s = s->parent)
            for (TableRef* t : s->tables)
                if (t->sqlTable == sql && !t->hasAlias)
                    table = t;
    }
    if (table) {
        // Stores the alias, whatever way the column was qualified, so sameExpr and the (+) rewrite
        // can compare owners directly.
        e.sqlName = table->aliasName;
        if (!n.back().quoted && n.back().text == u"ROWID") {
            e.resolved = Resolved::Rowid;
        } else {
            e.resolved = Resolved::Column;
            e.type = typeInTable(*table, n.back().text);
        }
        return;
    }
    // A package function called without parentheses, as in "WHERE X = ZEMAR.PKG.GET_EMPRESA".
    RoutineKind kind = RoutineKind::None;
    const QString routine = resolveRoutine(n, e.pos, &kind);
    // (+) belongs to columns, so a routine name that carries it is refused like an unknown one.
    if (kind != RoutineKind::Function || e.outerJoin)
        invalidIdentifier(n, e.pos);
    // rewriteExpr goes on to convertOperands and inferType after this, and both then treat the
    // node as a call without arguments.
    e.kind = ExprKind::Function;
    e.resolved = Resolved::Routine;
    e.sqlName = routine;
}

// An unquoted single name is a built-in first and a catalog routine second; a quoted or qualified
// one goes straight to the catalog.
void OracleRewriter::resolveFunction(Expr& e, const Scope& scope)
{
    Q_UNUSED(scope);
    if (e.names.size() == 1 && !e.names.front().quoted) {
        if (const Builtin* b = findBuiltin(e.names.front().text)) {
            const int n = int(e.args.size());
            // A negative maxArgs means there is no upper limit.
            if (n < b->minArgs || (b->maxArgs >= 0 && n > b->maxArgs))
                translatorFail(QStringLiteral("ORA-00909: invalid number of arguments"), e.pos.line, e.pos.column);
            // Oracle reads OVER after a plain function as the end of the select item.
            if (e.over && b->use == Builtin::Use::Scalar)
                translatorFail(QStringLiteral("ORA-00923: FROM keyword not found where expected"), e.pos.line,
                               e.pos.column);
            if (b->use == Builtin::Use::WindowOnly && !e.over)
                translatorFail(QStringLiteral("ORA-30484: missing OVER clause for this function"), e.pos.line,
                               e.pos.column);
            if (!e.args.empty() && e.args.front()->kind == ExprKind::Star && e.names.front().text != u"COUNT")
                translatorFail(QStringLiteral("ORA-00936: missing expression"), e.pos.line, e.pos.column);
            // Resolved::None on a function is the mark of a built-in that isAggregate, sameExpr,
            // inferType and convertOperands rely on.
            e.resolved = Resolved::None;
            return;
        }
    }
    RoutineKind kind = RoutineKind::None;
    e.sqlName = resolveRoutine(e.names, e.pos, &kind);
    // Other kinds of routine, table functions among them, cannot stand in an expression and are
    // reported like an unknown name.
    if (kind != RoutineKind::Function)
        invalidIdentifier(e.names, e.pos);
    if (e.over)
        translatorFail(QStringLiteral("ORA-00923: FROM keyword not found where expected"), e.pos.line, e.pos.column);
    e.resolved = Resolved::Routine;
}

// Unknown means that the table does not have the column as far as can be told, and resolveColumn
// then tries the next table. DUAL has just DUMMY.
ColumnType OracleRewriter::typeInTable(const TableRef& t, const QString& column) const
{
    switch (t.kind) {
    case TableRef::Kind::Table:
        return t.dual ? (sameName(column, QStringLiteral("DUMMY")) ? ColumnType::Text : ColumnType::Unknown)
                      : catalog_.columnType(t.sqlTable, column.toUpper());
    case TableRef::Kind::Subquery:
        // Relies on resolveTable having rewritten the inline view, as the types of its items are
        // read here.
        return typeInQuery(*t.query, column);
    case TableRef::Kind::TableFunction:
        // The catalog answers for a table function's columns under the function's SQLite name.
        return catalog_.columnType(t.function->sqlName, column.toUpper());
    }
    return ColumnType::Unknown;
}

namespace {

// The type of result column k of a query: the first branch that knows it, as a UNION whose
// first branch selects NULL takes the type of the next.
ColumnType itemType(const Query& q, size_t k)
{
    for (const Select& s : q.selects)
        if (k < s.items.size() && s.items[k].expr->kind != ExprKind::Star && s.items[k].expr->type != ColumnType::Unknown)
            return s.items[k].expr->type;
    return ColumnType::Unknown;
}

}  // namespace

// Finds the column by name in the first select, which names the results of a UNION; itemType then
// looks through the other branches for its type.
ColumnType OracleRewriter::typeInQuery(const Query& q, const QString& column) const
{
    if (q.selects.empty())
        return ColumnType::Unknown;
    const Select& s = q.selects.front();
    for (size_t k = 0; k < s.items.size(); ++k) {
        const SelectItem& it = s.items[k];
        if (it.expr->kind == ExprKind::Star) {
            for (const TableRef& t : s.from) {
                // E.* opens only the table it names, while a bare * opens all of them. Nested
                // inline views are reached through typeInTable.
                if (!it.expr->sqlName.isEmpty() && t.aliasName != it.expr->sqlName)
                    continue;
                const ColumnType ct = typeInTable(t, column);
                if (ct != ColumnType::Unknown)
                    return ct;
            }
        } else if (sameName(it.resultName, column)) {
            // Known to be there even when its type is not: Number stands for "not a date".
            const ColumnType ct = itemType(q, k);
            return ct == ColumnType::Unknown ? ColumnType::Number : ct;
        }
    }
    return ColumnType::Unknown;
}

// Derives the type from the children, which must be typed already. Where nothing can be told the
// type stays as it was, usually Unknown, and no conversion is based on it.
void OracleRewriter::inferType(Expr& e)
{
    // A missing argument counts as Unknown, so the cases below need no length checks.
    auto argType = [&](size_t k) { return k < e.args.size() ? e.args[k]->type : ColumnType::Unknown; };
    switch (e.kind) {
    case ExprKind::Number:
        e.type = ColumnType::Number;
        return;
    case ExprKind::String:
        e.type = ColumnType::Text;
        return;
    case ExprKind::Paren:
        e.type = argType(0);
        return;
    case ExprKind::Unary:
        // NOT gives a condition, which has no column type; a sign keeps the type of its operand.
        e.type = e.text == u"NOT" ? ColumnType::Unknown : argType(0);
        return;
    case ExprKind::Column:
        if (e.resolved == Resolved::Sysdate)
            e.type = ColumnType::Date;
        else if (e.resolved == Resolved::User)
            e.type = ColumnType::Text;
        // Table columns keep the type that resolveColumn gave them.
        return;
    case ExprKind::Binary: {
        const ColumnType a = argType(0), b = argType(1);
        // A date plus or minus a number is a date, but a date minus a date is a number of days.
        // Comparisons and AND match none of these tests and stay Unknown.
        if (e.text == u"+")
            e.type = (a == ColumnType::Date || b == ColumnType::Date) ? ColumnType::Date : ColumnType::Number;
        else if (e.text == u"-")
            e.type = (a == ColumnType::Date && b != ColumnType::Date) ? ColumnType::Date : ColumnType::Number;
        else if (e.text == u"*" || e.text == u"/")
            e.type = ColumnType::Number;
        else if (e.text == u"||")
            e.type = ColumnType::Text;
        return;
    }
    case ExprKind::Case: {
        // The type of the first branch that has one, as Oracle takes CASE's type from it.
        const size_t first = e.hasOperand ? 1 : 0;
        // THEN values sit at every second place: 1, 3, 5 without an operand, and 2, 4, 6 when the
        // operand takes place 0.
        for (size_t k = first + 1; k < e.args.size(); k += 2)
            if (e.args[k]->type != ColumnType::Unknown) {
                e.type = e.args[k]->type;
                return;
            }
        // ELSE decides only when no THEN value has a type, as in CASE WHEN X = 1 THEN NULL ELSE
        // SYSDATE END.
        if (e.hasElse)
            e.type = e.args.back()->type;
        return;
    }
    case ExprKind::Subquery:
        e.type = itemType(*e.query, 0);
        return;
    case ExprKind::Function:
        break;
    default:
        return;
    }
    if (e.resolved == Resolved::Routine) {
        // Calls built by convert have their type already; this covers a routine resolved to such a
        // name. The type of other routines remains Unknown.
        if (e.type == ColumnType::Unknown && e.sqlName.startsWith(QLatin1String("ORA_AS_")))
            e.type = e.sqlName == u"ORA_AS_DATE" ? ColumnType::Date : ColumnType::Number;
        return;
    }
    const Builtin* b = findBuiltin(e.names.front().text);
    if (!b)
        return;
    switch (b->result) {
    case Builtin::Result::Number:
        e.type = ColumnType::Number;
        return;
    case Builtin::Result::Text:
        e.type = ColumnType::Text;
        return;
    case Builtin::Result::Date:
        e.type = ColumnType::Date;
        return;
    case Builtin::Result::FirstArg:
        e.type = argType(0);
        return;
    case Builtin::Result::NumberOrDate:
        // Only a date keeps the result a date; an argument of unknown type counts as a number.
        e.type = argType(0) == ColumnType::Date ? ColumnType::Date : ColumnType::Number;
        return;
    case Builtin::Result::FirstKnownArg:
        for (const auto& a : e.args)
            if (a->type != ColumnType::Unknown) {
                e.type = a->type;
                return;
            }
        return;
    case Builtin::Result::Nvl2:
        // The first argument is only tested for NULL, so the type comes from the two results.
        e.type = argType(1) != ColumnType::Unknown ? argType(1) : argType(2);
        return;
    case Builtin::Result::Decode:
        // DECODE takes its type from the first result; later ones when that is NULL.
        for (size_t k = 2; k < e.args.size(); k += 2)
            if (e.args[k]->type != ColumnType::Unknown) {
                e.type = e.args[k]->type;
                return;
            }
        // An even count means there is a default: subject, search, result, default is four. It
        // counts only when no result had a type.
        if (e.args.size() % 2 == 0)
            e.type = e.args.back()->type;
        return;
    }
}

// Adds the result names of date expressions to dateColumns_. The first select supplies the names,
// while a type may come from a later branch of a UNION.
void OracleRewriter::collectDateColumns(const Query& q)
{
    if (q.selects.empty())
        return;
    const Select& s = q.selects.front();
    for (size_t k = 0; k < s.items.size(); ++k) {
        const SelectItem& it = s.items[k];
        if (it.expr->kind == ExprKind::Star) {
            // Expressions of an inline view keep their date-ness through "V.*"; plain DATE
            // columns of tables the driver finds by their declared type.
            for (const TableRef& t : s.from) {
                if (!it.expr->sqlName.isEmpty() && t.aliasName != it.expr->sqlName)
                    continue;
                // Only the view's own result names are added, and the recursion follows stars
                // nested inside it.
                if (t.kind == TableRef::Kind::Subquery)
                    collectDateColumns(*t.query);
            }
            continue;
        }
        if (itemType(q, k) == ColumnType::Date)
            dateColumns_.insert(it.resultName);
    }
}

// ---------------------------------------------------------------- grouping

namespace {

// With OVER the same function is analytic and does not group. Needs resolved nodes, since a
// catalog routine is told from a built-in by resolved.
bool isAggregate(const Expr& e)
{
    if (e.kind != ExprKind::Function || e.resolved != Resolved::None || e.over || e.names.size() != 1)
        return false;
    const Builtin* b = findBuiltin(e.names.front().text);
    return b && b->use == Builtin::Use::Aggregate;
}

// An aggregate outside sub-queries and OVER arguments makes a select grouped.
bool hasAggregate(const Expr& e)
{
    // Below an analytic function the arguments are still searched: SUM(X) OVER () has no
    // aggregate, SUM(SUM(X)) OVER () has one.
    if (isAggregate(e))
        return true;
    for (const auto& a : e.args)
        if (hasAggregate(*a))
            return true;
    return false;
}

// Removes nested pairs as well, so ((X)) and X compare as equal.
const Expr& unparenthesized(const Expr& e)
{
    return e.kind == ExprKind::Paren ? unparenthesized(*e.args[0]) : e;
}

// The same expression as Oracle matches a select item with a GROUP BY expression: columns by
// the table they belong to (E.CODIGO and CODIGO are one), the rest by their parts.
bool sameExpr(const Expr& x, const Expr& y)
{
    const Expr& a = unparenthesized(x);
    const Expr& b = unparenthesized(y);
    // A sub-query or an analytic function matches nothing, not even itself; Grouping::check then
    // looks at its parts instead.
    if (a.kind != b.kind || a.text != b.text || a.distinct != b.distinct || a.args.size() != b.args.size()
        || a.query || b.query || a.over || b.over || a.resolved != b.resolved)
        return false;
    if (a.kind == ExprKind::Column) {
        // An unknown owner matches any owner, so a column that no table claimed is compared by
        // name alone.
        const bool owners = a.sqlName.isEmpty() || b.sqlName.isEmpty() || a.sqlName == b.sqlName;
        return owners && sameName(a.names.back().text, b.names.back().text);
    }
    if (a.names.size() != b.names.size())
        return false;
    for (size_t k = 0; k < a.names.size(); ++k)
        if (!sameName(a.names[k].text, b.names[k].text))
            return false;
    for (size_t k = 0; k < a.args.size(); ++k)
        if (!sameExpr(*a.args[k], *b.args[k]))
            return false;
    return true;
}

// Checks the expressions of one grouped select. It keeps a reference, so the select must outlive
// it, and the error text depends on whether there is a GROUP BY.
struct Grouping {
    const Select& select;
    const char* error;

    bool isGroupExpr(const Expr& e) const
    {
        for (const auto& g : select.groupBy)
            if (sameExpr(*g, e))
                return true;
        return false;
    }

    // A column of an enclosing query has one value for the whole run of this select, so it needs
    // no grouping.
    bool isLocal(const Expr& column) const
    {
        for (const TableRef& t : select.from)
            if (!column.sqlName.isEmpty() && t.aliasName == column.sqlName)
                return true;
        return false;
    }

    // A grouped select may show group expressions, aggregates and constants; a column of its
    // own tables elsewhere would take an arbitrary row's value, which Oracle refuses.
    void check(const Expr& e) const
    {
        // Nothing below a match is examined. With GROUP BY A + B, the item (A + B) * 2 passes,
        // while A alone goes on to the test below and is refused.
        if (isGroupExpr(e) || isAggregate(e))
            return;
        if (e.kind == ExprKind::Column && e.resolved == Resolved::Column && isLocal(e))
            translatorFail(QString::fromLatin1(error), e.pos.line, e.pos.column);
        if (e.kind == ExprKind::Star)
            translatorFail(QString::fromLatin1(error), e.pos.line, e.pos.column);
        for (const auto& a : e.args)
            check(*a);
        // Analytic functions work on the grouped rows, so their partition and order keys obey the
        // same rule.
        if (e.over) {
            for (const auto& p : e.over->partitionBy)
                check(*p);
            for (const auto& o : e.over->orderBy)
                check(*o.expr);
        }
        // Columns of this select inside a sub-query are not followed.
    }
};

}  // namespace

// An aggregate without GROUP BY gives exactly one row, and DUAL has one.
bool OracleRewriter::returnsAtMostOneRow(const Query& q)
{
    // A UNION may give a row per branch. False here means not proven, not that there are several
    // rows.
    if (q.selects.size() != 1)
        return false;
    const Select& s = q.selects.front();
    // Holds with a WHERE too, which can only take the one row away.
    if (s.from.size() == 1 && s.from.front().dual)
        return true;
    // With GROUP BY there is a row per group, even when the items are aggregates.
    if (!s.groupBy.empty())
        return false;
    for (const SelectItem& it : s.items)
        if (hasAggregate(*it.expr))
            return true;
    return false;
}

// Called without orderBy to check the select list and HAVING, and a second time with it to check
// ORDER BY alone.
void OracleRewriter::checkGrouping(const Select& s, const std::vector<OrderItem>* orderBy)
{
    // An aggregate in ORDER BY is not counted: it does not make the select grouped.
    bool grouped = !s.groupBy.empty() || (s.having && hasAggregate(*s.having));
    for (const SelectItem& it : s.items)
        grouped = grouped || hasAggregate(*it.expr);
    if (!grouped)
        return;
    const Grouping g{s, s.groupBy.empty() ? "ORA-00937: not a single-group group function"
                                          : "ORA-00979: not a GROUP BY expression"};
    if (orderBy) {
        for (const OrderItem& o : *orderBy)
            g.check(*o.expr);
        return;
    }
    for (const SelectItem& it : s.items)
        g.check(*it.expr);
    if (s.having)
        g.check(*s.having);
}

// ---------------------------------------------------------------- (+) outer joins

namespace {

// What one conjunct of WHERE refers to. forbiddenPos has a meaning only when inForbidden is set,
// and keeps the first such place.
struct OuterRefs {
    QSet<QString> marked;    // aliases carrying (+)
    QSet<QString> unmarked;  // other aliases referenced
    bool inForbidden = false;
    Pos forbiddenPos;
};

void collectRefs(const Expr& e, OuterRefs& r, bool forbidden)
{
    // A column without a known owner is counted on neither side. Aliases of enclosing queries are
    // collected too; the caller cuts them off with its local set.
    if (e.kind == ExprKind::Column && e.resolved == Resolved::Column && !e.sqlName.isEmpty()) {
        if (e.outerJoin) {
            r.marked.insert(e.sqlName);
            if (forbidden && !r.inForbidden) {
                r.inForbidden = true;
                r.forbiddenPos = e.pos;
            }
        } else {
            r.unmarked.insert(e.sqlName);
        }
    }
    if (e.kind == ExprKind::Column && e.resolved == Resolved::Rowid && !e.sqlName.isEmpty())
        r.unmarked.insert(e.sqlName);
    // Once below an OR or IN the flag stays set for all deeper nodes, so a marker buried in a
    // function argument is found as well.
    const bool f = forbidden || (e.kind == ExprKind::Binary && e.text == u"OR") || e.kind == ExprKind::InList
                   || e.kind == ExprKind::InQuery;
    for (const auto& a : e.args)
        collectRefs(*a, r, f);
    if (e.over) {
        for (const auto& p : e.over->partitionBy)
            collectRefs(*p, r, f);
        for (const auto& o : e.over->orderBy)
            collectRefs(*o.expr, r, f);
    }
    // (+) inside a sub-select belongs to that sub-select's own joins.
}

// Follows args only, so a marker inside a sub-query is not seen; rewriteQuery has handled that one
// with the sub-query itself.
bool hasMarker(const Expr& e)
{
    if (e.kind == ExprKind::Column && e.outerJoin)
        return true;
    for (const auto& a : e.args)
        if (hasMarker(*a))
            return true;
    return false;
}

}  // namespace

void OracleRewriter::rewriteOuterJoins(Select& s)
{
    if (s.having && hasMarker(*s.having))
        translatorFail(QStringLiteral("ORA-01719: outer join operator (+) not allowed in operand of OR or IN"),
                       s.having->pos.line, s.having->pos.column);
    // Without a marker the FROM list and WHERE stay exactly as they were.
    if (!s.where || !hasMarker(*s.where))
        return;
    std::vector<ExprPtr> parts;
    // Takes WHERE apart and leaves it empty; the ways out of this function below set it again or
    // throw.
    conjuncts(std::move(s.where), parts);

    QSet<QString> local;
    for (const TableRef& t : s.from)
        local.insert(t.aliasName);

    // Both maps are keyed by the alias of an outer table: on has its join conditions, deps the
    // other tables of this select that those conditions name.
    std::unordered_map<QString, std::vector<ExprPtr>> on;
    std::unordered_map<QString, QSet<QString>> deps;
    std::vector<ExprPtr> rest;
    for (ExprPtr& c : parts) {
        OuterRefs r;
        collectRefs(*c, r, false);
        // A marker on a column of an enclosing query makes no join here, so such a condition stays
        // in WHERE.
        r.marked &= local;
        if (r.marked.isEmpty()) {
            rest.push_back(std::move(c));
            continue;
        }
        if (r.inForbidden)
            translatorFail(QStringLiteral("ORA-01719: outer join operator (+) not allowed in operand of OR or IN"),
                           r.forbiddenPos.line, r.forbiddenPos.column);
        if (r.marked.size() > 1)
            translatorFail(QStringLiteral("ORA-01468: a predicate may reference only one outer-joined table"),
                           c->pos.line, c->pos.column);
        const QString outer = *r.marked.begin();
        // For B.ID(+) = A.ID the outer table is B and it depends on A. For B.TYPE(+) = 1 there is
        // no dependency, but the condition still goes to ON.
        QSet<QString> d = r.unmarked & local;
        d.remove(outer);
        deps[outer] += d;
        on[outer].push_back(std::move(c));
    }

    // An outer table needs a preserved side; when every table carries (+) (a lone table
    // compared with constants), Oracle ignores the markers and so do we.
    bool anyInner = false;
    for (const TableRef& t : s.from)
        if (!on.count(t.aliasName))
            anyInner = true;
    if (!anyInner) {
        // A dependency here means that marked tables point at each other, as in A.X(+) = B.X AND
        // B.Y(+) = A.Y, and none could come first.
        for (const auto& [alias, d] : deps)
            if (!d.isEmpty())
                translatorFail(QStringLiteral("ORA-01416: two tables cannot be outer-joined to each other"),
                               s.pos.line, s.pos.column);
        // Walks FROM and not the hash map, so the conditions come out in a stable order.
        for (const TableRef& t : s.from)
            if (on.count(t.aliasName))
                for (ExprPtr& c : on[t.aliasName])
                    rest.push_back(std::move(c));
        s.where = joinAnd(rest);
        return;
    }

    std::vector<TableRef> ordered;
    std::vector<TableRef> pending;
    QSet<QString> placed;
    // Tables without markers keep their order and go first. The entries are moved out, so s.from
    // holds empty shells until it is assigned again below.
    for (TableRef& t : s.from) {
        if (on.count(t.aliasName)) {
            pending.push_back(std::move(t));
        } else {
            placed.insert(t.aliasName);
            ordered.push_back(std::move(t));
        }
    }
    // Each outer table follows every table its ON condition names: order -> container ->
    // invoice -> sales order comes out as a chain of LEFT JOINs in that order.
    while (!pending.empty()) {
        bool progress = false;
        for (size_t k = 0; k < pending.size(); ++k) {
            TableRef& t = pending[k];
            const QSet<QString>& d = deps[t.aliasName];
            bool ready = true;
            for (const QString& a : d)
                if (!placed.contains(a))
                    ready = false;
            if (!ready)
                continue;
            t.leftJoin = true;
            // The conditions must stand in ON: in WHERE they would drop the rows that the join
            // filled with NULL, and the outer join would act as an inner one.
            t.on = joinAnd(on[t.aliasName]);
            // Reads the alias before the next line moves t away.
            placed.insert(t.aliasName);
            ordered.push_back(std::move(t));
            pending.erase(pending.begin() + std::ptrdiff_t(k));
            progress = true;
            // erase has invalidated t and shifted the indexes, so the search starts over from the
            // first pending table.
            break;
        }
        // A full pass placed nothing, so the remaining tables wait for one another in a circle.
        if (!progress)
            translatorFail(QStringLiteral("ORA-01416: two tables cannot be outer-joined to each other"),
                           pending.front().pos.line, pending.front().pos.column);
    }
    s.from = std::move(ordered);
    // Conditions without a marker still filter the joined rows; when none are left, WHERE becomes
    // null.
    s.where = joinAnd(rest);
}

}  // namespace db::oracle
