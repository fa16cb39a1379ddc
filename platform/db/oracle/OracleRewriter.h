#pragma once

#include "db/oracle/Catalog.h"
#include "db/oracle/OracleAst.h"

#include <QSet>

namespace db::oracle {

/// Turns the parser's tree into one the drivers' emitters can print: resolves tables of the ERP
/// schemas, routines and pseudo-columns through the catalog, infers which expressions are dates,
/// and rewrites comma joins with (+) markers into LEFT JOINs with Oracle's meaning.
class OracleRewriter {
public:
    explicit OracleRewriter(const Catalog& catalog) : catalog_(catalog) {}

    /// Rewrites statement in place. Throws db::EDatabaseError: ORA-00942 for a table the catalog
    /// lacks, ORA-00904 for an unknown column qualifier or routine, ORA-00909 for a built-in
    /// called with the wrong number of arguments, ORA-01416 / ORA-01468 / ORA-01719 for (+)
    /// markers Oracle refuses too, ORA-00979 / ORA-00937 for a column of a grouped select that
    /// is neither grouped nor aggregated (columns inside its sub-queries are not followed).
    void rewrite(ast::Statement& statement);

    /// Result names of the top-level select that yield dates, valid after rewrite().
    const QSet<QString>& dateColumns() const { return dateColumns_; }

private:
    struct Scope;

    void rewriteStatement(ast::Statement& s);
    void rewriteQuery(ast::Query& q, const Scope* parent);
    void rewriteSelect(ast::Select& s, const Scope* parent);
    void resolveTable(ast::TableRef& t, const Scope* parent);
    void rewriteExpr(ast::Expr& e, const Scope& scope);
    void resolveColumn(ast::Expr& e, const Scope& scope);
    void resolveFunction(ast::Expr& e, const Scope& scope);
    void inferType(ast::Expr& e);
    void rewriteOuterJoins(ast::Select& s);
    void checkGrouping(const ast::Select& s, const std::vector<ast::OrderItem>* orderBy);
    static bool returnsAtMostOneRow(const ast::Query& q);
    void wrapImplicitConversion(ast::ExprPtr& value, ColumnType target);
    void convert(ast::ExprPtr& value, ColumnType target);
    void convertOperands(ast::Expr& e);
    void convertDecode(ast::Expr& e);
    QString resolveRoutine(const std::vector<ast::Name>& names, ast::Pos pos, RoutineKind* kind) const;
    ColumnType typeInTable(const ast::TableRef& t, const QString& column) const;
    ColumnType typeInQuery(const ast::Query& q, const QString& column) const;
    void collectDateColumns(const ast::Query& q);

    const Catalog& catalog_;
    QSet<QString> dateColumns_;
};

}  // namespace db::oracle
