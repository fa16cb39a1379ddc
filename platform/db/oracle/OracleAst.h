#pragma once

// The tree of an Oracle statement as the parser builds it. The rewrite fills the "resolved"
// members in place; the emitter only reads. Node types live together because they are one
// vocabulary: splitting them would scatter a single grammar over a dozen headers.

#include "db/oracle/Catalog.h"

#include <QString>
#include <memory>
#include <vector>

namespace db::oracle::ast {

struct Pos {
    int line = 1;
    int column = 1;
};

/// A name as written: unquoted names are upper case, quoted ones keep their case.
struct Name {
    QString text;
    bool quoted = false;
    Pos pos;
};

struct Query;
struct Expr;
using ExprPtr = std::unique_ptr<Expr>;
using QueryPtr = std::unique_ptr<Query>;

enum class ExprKind {
    Number,    ///< text: the literal as written
    String,    ///< text: the value; '' is Oracle's NULL and is kept apart by the emitter
    Null,
    Bind,      ///< text: upper case name
    Column,    ///< names: 1 to 3 parts; outerJoin when followed by (+)
    Star,      ///< names: the qualifier, if any
    Paren,     ///< args[0]
    Unary,     ///< text: "-", "+", "NOT"; args[0]
    Binary,    ///< text: + - * / || = <> < <= > >= AND OR; args[0], args[1]
    Function,  ///< names: the name parts; args; distinct; over
    Case,      ///< args: [operand if hasOperand] when, then, ..., [else if hasElse]
    Between,   ///< args: value, low, high; negated
    InList,    ///< args: value, items...; negated
    InQuery,   ///< args: value; query; negated
    Like,      ///< args: value, pattern[, escape]; negated
    IsNull,    ///< args: value; negated for IS NOT NULL
    Exists,    ///< query
    Subquery,  ///< query: a scalar sub-select
};

/// What a name turned out to be after the rewrite.
enum class Resolved { None, Column, Routine, Sysdate, User, Rowid };

struct OrderItem;

/// OVER (PARTITION BY ... ORDER BY ... [frame]).
struct Window {
    std::vector<ExprPtr> partitionBy;
    std::vector<OrderItem> orderBy;
    QString frame;  ///< the frame clause as SQLite text, e.g. "ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW"
};

struct Expr {
    ExprKind kind = ExprKind::Null;
    Pos pos;
    QString text;
    std::vector<Name> names;
    std::vector<ExprPtr> args;
    QueryPtr query;
    std::unique_ptr<Window> over;
    bool outerJoin = false;
    bool negated = false;
    bool distinct = false;
    bool hasOperand = false;
    bool hasElse = false;
    bool hasParens = false;  ///< a routine written with (), even empty

    // Filled by the rewrite.
    Resolved resolved = Resolved::None;
    QString sqlName;         ///< routine: its flat name (see sqliteName); column: the table alias it belongs to
    ColumnType type = ColumnType::Unknown;
    bool atMostOneRow = false;  ///< Subquery: one row whatever the data (an aggregate, DUAL)
};

struct OrderItem {
    ExprPtr expr;
    bool desc = false;
    int nulls = 0;  ///< 0 as Oracle's default, 1 NULLS FIRST, 2 NULLS LAST
};

struct SelectItem {
    ExprPtr expr;
    Name alias;
    bool hasAlias = false;
    QString resultName;  ///< the name Oracle reports for the column (filled by the parser)
};

/// One source of a FROM list.
struct TableRef {
    enum class Kind { Table, Subquery, TableFunction };
    Kind kind = Kind::Table;
    Pos pos;
    std::vector<Name> names;  ///< Table: [schema.]table
    QueryPtr query;           ///< Subquery
    ExprPtr function;         ///< TableFunction: the call inside TABLE(...)
    Name alias;
    bool hasAlias = false;

    // Filled by the rewrite.
    QString sqlTable;         ///< flat table name (see sqliteName); empty for dual, sub-selects and table functions
    QString aliasName;        ///< the name the columns are qualified by
    bool dual = false;
    bool leftJoin = false;    ///< joined by LEFT JOIN ... ON on
    ExprPtr on;
};

struct Select {
    Pos pos;
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<TableRef> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
};

/// A select or a chain of selects joined by set operators, with the ORDER BY of the whole.
struct Query {
    Pos pos;
    std::vector<Select> selects;
    std::vector<QString> setOps;  ///< between selects: "UNION ALL", "UNION", "INTERSECT", "EXCEPT"
    std::vector<OrderItem> orderBy;
};

struct Statement;
using StatementPtr = std::unique_ptr<Statement>;

struct Statement {
    enum class Kind { Select, Insert, Update, Delete, Call, Block, Null, SetRole };
    Kind kind = Kind::Select;
    Pos pos;
    QueryPtr query;                   ///< Select; Insert ... SELECT
    TableRef table;                   ///< Insert, Update, Delete
    std::vector<Name> columns;        ///< Insert column list; Update SET targets
    std::vector<ExprPtr> values;      ///< Insert VALUES; Update SET values
    ExprPtr where;                    ///< Update, Delete
    ExprPtr call;                     ///< Call: a Function or Column expression
    std::vector<StatementPtr> body;   ///< Block
    QString role;                     ///< SetRole
    QString password;                 ///< SetRole; never into a message
};

}  // namespace db::oracle::ast
