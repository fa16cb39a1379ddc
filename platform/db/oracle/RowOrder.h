#pragma once

#include "db/oracle/OracleAst.h"

namespace db::oracle {

/// Gives a query's rows one order on every backend. Oracle leaves the order of rows that tie on
/// the ORDER BY open, and that of DISTINCT, UNION and GROUP BY results without one; each
/// database engine then answers in the order its plan happens to make, so the same data could
/// print in two orders. After the query's own ORDER BY (kept first, unchanged) the rows are
/// ordered by their columns, left to right; a DISTINCT, UNION or grouped result without ORDER BY
/// is ordered by its columns. Constants and large objects are left out of the order. A plain
/// select or UNION ALL chain without ORDER BY keeps the order the rows are read in. A "*" counts
/// the columns of the inline views it names; a query whose "*" reaches a table is left as it is.
void settleRowOrder(ast::Query& query);

}  // namespace db::oracle
