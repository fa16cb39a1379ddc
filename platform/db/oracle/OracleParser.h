#pragma once

#include "db/oracle/OracleAst.h"
#include "db/oracle/OracleToken.h"

#include <QStringList>
#include <vector>

namespace db::oracle {

/// Builds the tree of one Oracle statement: a query, INSERT, UPDATE, DELETE, an anonymous
/// block BEGIN ... END; or SET ROLE. Names are not resolved here (see OracleRewriter).
class OracleParser {
public:
    /// Parses text whole. Throws db::EDatabaseError with Oracle's code and the place
    /// ("ORA-00933: SQL command not properly ended at line 3, column 7") when the text is not
    /// a statement, and ORA-03001 naming a construct Oracle has but the translator does not.
    explicit OracleParser(const QString& text);

    /// The statement's tree.
    ast::StatementPtr parse();

    /// Bind parameter names (upper case, ":1" as "1"), distinct, in order of first appearance.
    /// Valid after parse().
    const QStringList& parameters() const { return parameters_; }

private:
    using Kind = OracleToken::Kind;

    const OracleToken& peek(int ahead = 0) const;
    const OracleToken& next();
    bool acceptWord(const char* word);
    bool acceptSymbol(const char* symbol);
    void expectWord(const char* word, const char* oraText);
    void expectSymbol(const char* symbol, const char* oraText);
    [[noreturn]] void fail(const char* oraText) const;
    [[noreturn]] void fail(const char* oraText, const OracleToken& at) const;
    ast::Pos pos() const;
    bool atReserved() const;

    ast::StatementPtr parseStatement(bool inBlock);
    ast::StatementPtr parseBlock();
    ast::StatementPtr parseBlockStatement();
    ast::StatementPtr parseInsert();
    ast::StatementPtr parseUpdate();
    ast::StatementPtr parseDelete();
    ast::StatementPtr parseSetRole();
    ast::TableRef parseDmlTable(bool allowAlias);

    ast::QueryPtr parseQuery();
    void parseQueryTerm(ast::Query& q);
    ast::Select parseSelect();
    void parseSelectItem(ast::Select& s);
    ast::TableRef parseTableRef();
    void parseAlias(ast::Name& alias, bool& hasAlias);
    std::vector<ast::OrderItem> parseOrderBy();
    std::unique_ptr<ast::Window> parseOver();

    ast::ExprPtr parseExpr();
    ast::ExprPtr parseAnd();
    ast::ExprPtr parseNot();
    ast::ExprPtr parsePredicate();
    ast::ExprPtr parseAdditive();
    ast::ExprPtr parseMultiplicative();
    ast::ExprPtr parseUnary();
    ast::ExprPtr parsePrimary();
    ast::ExprPtr parseCase();
    ast::ExprPtr parseNameOrCall();
    void parseArguments(ast::Expr& call);
    ast::Name parseName(const char* oraText);

    struct DepthGuard;

    std::vector<OracleToken> tokens_;
    size_t i_ = 0;
    int depth_ = 0;
    QString text_;
    QStringList parameters_;
};

}  // namespace db::oracle
