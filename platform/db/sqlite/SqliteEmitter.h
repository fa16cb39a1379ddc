#pragma once

#include "db/sqlite/OracleAst.h"

#include <QString>
#include <vector>

namespace db::sqlite {

/// Prints a rewritten tree (see OracleRewriter) as SQLite text, one function per node kind.
/// Oracle's semantics that SQLite lacks are printed as calls of the ORA_ functions of
/// registerOracleFunctions: concatenation with NULL as '', division raising ORA-01476, SUBSTR,
/// TO_CHAR, TRUNC of dates and so on.
class SqliteEmitter {
public:
    /// The SQLite statements of s, in the order they run: one for a query or DML, one per
    /// statement of an anonymous block (NULL; gives none), none for SET ROLE.
    static std::vector<QString> print(const ast::Statement& s);

private:
    void statement(const ast::Statement& s, std::vector<QString>& out);
    void query(const ast::Query& q);
    void select(const ast::Select& s);
    void tableRef(const ast::TableRef& t, bool first);
    void orderItems(const std::vector<ast::OrderItem>& items);

    void expr(const ast::Expr& e);
    void number(const ast::Expr& e);
    void string(const ast::Expr& e);
    void bind(const ast::Expr& e);
    void column(const ast::Expr& e);
    void star(const ast::Expr& e);
    void paren(const ast::Expr& e);
    void unary(const ast::Expr& e);
    void binary(const ast::Expr& e);
    void concat(const ast::Expr& e);
    void function(const ast::Expr& e);
    void builtin(const ast::Expr& e);
    void decode(const ast::Expr& e);
    void routine(const ast::Expr& e);
    void over(const ast::Window& w);
    void caseExpr(const ast::Expr& e);
    void between(const ast::Expr& e);
    void inList(const ast::Expr& e);
    void inQuery(const ast::Expr& e);
    void like(const ast::Expr& e);
    void isNull(const ast::Expr& e);
    void exists(const ast::Expr& e);
    void subquery(const ast::Expr& e);

    void call(const char* name, const ast::Expr& e, size_t firstArg = 0);
    void args(const ast::Expr& e, size_t firstArg = 0);
    void ident(const QString& name, bool quoted);
    void name(const ast::Name& n) { ident(n.text, n.quoted); }

    QString out_;
};

}  // namespace db::sqlite
