#pragma once

#include "db/oracle/OracleAst.h"
#include "db/oracle/Translation.h"

#include <QString>
#include <vector>

namespace db::sqlite {

/// Prints a rewritten tree (see oracle::OracleRewriter) as SQLite text, one function per node kind.
/// Oracle's semantics that SQLite lacks are printed as calls of the ORA_ functions of
/// registerOracleFunctions: concatenation with NULL as '', division raising ORA-01476, SUBSTR,
/// TO_CHAR, TRUNC of dates and so on.
class SqliteEmitter {
public:
    /// Fills t.statements with the SQLite statements of s, in the order they run: one for a
    /// query or DML, one per statement of an anonymous block (NULL; gives none), none for SET ROLE.
    static void print(const oracle::ast::Statement& s, oracle::Translation& t);

private:
    void statement(const oracle::ast::Statement& s, std::vector<QString>& out);
    void query(const oracle::ast::Query& q);
    void select(const oracle::ast::Select& s);
    void tableRef(const oracle::ast::TableRef& t, bool first);
    void orderItems(const std::vector<oracle::ast::OrderItem>& items);

    void expr(const oracle::ast::Expr& e);
    void number(const oracle::ast::Expr& e);
    void string(const oracle::ast::Expr& e);
    void bind(const oracle::ast::Expr& e);
    void column(const oracle::ast::Expr& e);
    void star(const oracle::ast::Expr& e);
    void paren(const oracle::ast::Expr& e);
    void unary(const oracle::ast::Expr& e);
    void binary(const oracle::ast::Expr& e);
    void concat(const oracle::ast::Expr& e);
    void function(const oracle::ast::Expr& e);
    void builtin(const oracle::ast::Expr& e);
    void decode(const oracle::ast::Expr& e);
    void routine(const oracle::ast::Expr& e);
    void over(const oracle::ast::Window& w);
    void caseExpr(const oracle::ast::Expr& e);
    void between(const oracle::ast::Expr& e);
    void inList(const oracle::ast::Expr& e);
    void inQuery(const oracle::ast::Expr& e);
    void like(const oracle::ast::Expr& e);
    void isNull(const oracle::ast::Expr& e);
    void exists(const oracle::ast::Expr& e);
    void subquery(const oracle::ast::Expr& e);

    void call(const char* name, const oracle::ast::Expr& e, size_t firstArg = 0);
    void args(const oracle::ast::Expr& e, size_t firstArg = 0);
    void ident(const QString& name, bool quoted);
    void name(const oracle::ast::Name& n) { ident(n.text, n.quoted); }

    QString out_;
};

}  // namespace db::sqlite
