#include "db/oracle/RowOrder.h"

namespace db::oracle {

namespace {

using namespace ast;

// A column of a query's result: the select item that makes it, the inline view's item for a
// column that a "*" brings.
using Output = const SelectItem*;

// Whether the query's result has no order of its own to keep: rows made by grouping or by
// removing duplicates.
bool madeBySet(const Query& query)
{
    for (const QString& op : query.setOps)
        if (op != QLatin1String("UNION ALL"))
            return true;
    const Select& first = query.selects.front();
    return query.selects.size() == 1 && (first.distinct || !first.groupBy.empty());
}

bool expand(const Select& select, std::vector<Output>& outputs);

// The columns a "*" brings: those of the inline views it names (all of them without a
// qualifier). False when it reaches a table, whose columns the translator does not count here.
bool expandStar(const Select& select, const Expr& star, std::vector<Output>& outputs)
{
    for (const TableRef& t : select.from) {
        const bool named = !star.names.empty();
        if (named && (!t.hasAlias || t.alias.text.compare(star.names.back().text, Qt::CaseInsensitive) != 0))
            continue;
        if (t.kind != TableRef::Kind::Subquery || !t.query || t.query->selects.empty())
            return false;
        if (!expand(t.query->selects.front(), outputs))
            return false;
        if (named)
            return true;
    }
    return star.names.empty();
}

bool expand(const Select& select, std::vector<Output>& outputs)
{
    for (const SelectItem& item : select.items) {
        if (item.expr->kind != ExprKind::Star)
            outputs.push_back(&item);
        else if (!expandStar(select, *item.expr, outputs))
            return false;
    }
    return true;
}

bool ordersRows(const Expr& e)
{
    switch (e.kind) {
    case ExprKind::Number:
    case ExprKind::String:
    case ExprKind::Null:
    case ExprKind::Bind:
        return false;
    default:
        return e.type != ColumnType::Blob;
    }
}

bool sameColumn(const Expr& a, const Expr& b)
{
    if (a.kind != ExprKind::Column || b.kind != ExprKind::Column || a.names.size() != b.names.size())
        return false;
    for (size_t i = 0; i < a.names.size(); ++i)
        if (a.names[i].text.compare(b.names[i].text, Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

// Whether the ORDER BY already names the output column at position (from 0): by its number, its
// result name or the same column.
bool alreadyOrdered(const Query& query, size_t position, const SelectItem& output)
{
    for (const OrderItem& o : query.orderBy) {
        const Expr& e = *o.expr;
        if (e.kind == ExprKind::Number && e.text == QString::number(position + 1))
            return true;
        if (e.kind == ExprKind::Column && e.names.size() == 1
            && e.names[0].text.compare(output.resultName, Qt::CaseInsensitive) == 0)
            return true;
        if (sameColumn(e, *output.expr))
            return true;
    }
    return false;
}

}  // namespace

void settleRowOrder(Query& query)
{
    if (query.selects.empty() || (query.orderBy.empty() && !madeBySet(query)))
        return;
    std::vector<Output> outputs;
    if (!expand(query.selects.front(), outputs))
        return;
    for (size_t i = 0; i < outputs.size(); ++i) {
        if (!ordersRows(*outputs[i]->expr) || alreadyOrdered(query, i, *outputs[i]))
            continue;
        OrderItem position;
        position.expr = std::make_unique<Expr>();
        position.expr->kind = ExprKind::Number;
        position.expr->text = QString::number(i + 1);
        position.expr->type = ColumnType::Number;
        query.orderBy.push_back(std::move(position));
    }
}

}  // namespace db::oracle
