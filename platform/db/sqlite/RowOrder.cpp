#include "db/sqlite/RowOrder.h"

namespace db::sqlite {

namespace {

using namespace ast;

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

// Whether the ORDER BY already names the column at position (from 0): by its number, its
// alias or the same column.
bool alreadyOrdered(const Query& query, size_t position)
{
    const SelectItem& item = query.selects.front().items[position];
    for (const OrderItem& o : query.orderBy) {
        const Expr& e = *o.expr;
        if (e.kind == ExprKind::Number && e.text == QString::number(position + 1))
            return true;
        if (item.hasAlias && e.kind == ExprKind::Column && e.names.size() == 1
            && e.names[0].text.compare(item.alias.text, Qt::CaseInsensitive) == 0)
            return true;
        if (sameColumn(e, *item.expr))
            return true;
    }
    return false;
}

}  // namespace

void settleRowOrder(Query& query)
{
    if (query.selects.empty())
        return;
    const std::vector<SelectItem>& items = query.selects.front().items;
    for (const SelectItem& item : items)
        if (item.expr->kind == ExprKind::Star)
            return;
    if (query.orderBy.empty() && !madeBySet(query))
        return;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!ordersRows(*items[i].expr) || alreadyOrdered(query, i))
            continue;
        OrderItem position;
        position.expr = std::make_unique<Expr>();
        position.expr->kind = ExprKind::Number;
        position.expr->text = QString::number(i + 1);
        position.expr->type = ColumnType::Number;
        query.orderBy.push_back(std::move(position));
    }
}

}  // namespace db::sqlite
