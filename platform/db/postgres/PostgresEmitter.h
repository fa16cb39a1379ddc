#pragma once

#include "db/oracle/OracleAst.h"
#include "db/oracle/Translation.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace db::postgres {

/// Prints a rewritten tree (see oracle::OracleRewriter) as PostgreSQL text for a server with
/// orafce, whose search_path starts with its schema "oracle". Names of the ERP's schemas are
/// printed as the server keeps them: ZEMAR_FIS.EMPRESA as zemar_fis.empresa, the package
/// routine ZEMAR.PKG_ZEMAR.GET_EMPRESA as zemar.pkg_zemar__get_empresa. Unquoted names fold to
/// lower case there; quoted ones keep their case; every select item is named as Oracle reports
/// it ("AS \"NAME\"").
///
/// Oracle's meaning, where the server's own differs: '' and empty results of text functions
/// and '||' are NULL and '||' reads NULL as ''; dates hold whole seconds and take days in
/// arithmetic (date - date is a number of days); division is exact and refuses zero; LIKE has
/// no escape character unless one is given; DECODE matches NULL with NULL; GREATEST and LEAST
/// are NULL when an argument is. Parameters are printed $1, $2, ... per statement, each
/// statement with its own numbers.
class PostgresEmitter {
public:
    /// Fills t.statements and t.statementParameters: one statement for a query or DML, one per
    /// statement of an anonymous block (NULL; gives none), none for SET ROLE.
    static void print(const oracle::ast::Statement& s, oracle::Translation& t);

private:
    using Expr = oracle::ast::Expr;

    void statement(const oracle::ast::Statement& s, oracle::Translation& t);
    void query(const oracle::ast::Query& q);
    void select(const oracle::ast::Select& s);
    void resultName(const oracle::ast::SelectItem& it);
    void tableRef(const oracle::ast::TableRef& t, bool first, bool joins);
    void orderItems(const std::vector<oracle::ast::OrderItem>& items, const oracle::ast::Query* outputs = nullptr);

    void expr(const Expr& e);
    void string(const QString& text);
    void bind(const Expr& e);
    void column(const Expr& e);
    void unary(const Expr& e);
    void binary(const Expr& e);
    void dateArithmetic(const Expr& e);
    void concat(const Expr& e);
    void function(const Expr& e);
    void builtin(const Expr& e);
    void conversion(const Expr& e);
    void decode(const Expr& e);
    void greatest(const Expr& e, const char* name);
    void truncDate(const Expr& e, bool round);
    void routine(const Expr& e);
    void over(const oracle::ast::Window& w);
    void caseExpr(const Expr& e);
    void like(const Expr& e);
    void isNull(const Expr& e, bool negated);
    void subquery(const Expr& e);

    void asText(const Expr& e);      // a value as Oracle converts it into text
    void asNumber(const Expr& e);    // a text (or bound value) read with the session's decimal comma
    void asDate(const Expr& e);      // a text in the session's date format, or a date as it is
    void asNumeric(const Expr& e);   // CAST(e AS numeric)
    void asInteger(const Expr& e);   // CAST(e AS integer)
    void call(const char* name, const Expr& e, size_t firstArg = 0);
    void args(const Expr& e, size_t firstArg = 0);
    void ident(const QString& name, bool quoted);
    void quotedName(const QString& name);  // exactly as written, case and all
    void name(const oracle::ast::Name& n) { ident(n.text, n.quoted); }
    void qualifiedName(const QString& sqliteName);

    QString out_;
    QStringList binds_;  // of the statement being printed
    int subqueries_ = 0;
    int depth_ = 0;      // of the query being printed: 1 for the statement's own
};

}  // namespace db::postgres
