#pragma once

#include "report/Pipeline.h"

namespace db {
class Query;
}

namespace report {

/// A pipeline over an open db::Query: the report moves the query's cursor, so handlers that
/// read the query see the row being printed. The query is not owned; a closed query has no rows.
class QueryPipeline : public Pipeline {
public:
    explicit QueryPipeline(db::Query& query) : query_(query) {}
    db::Query& query() const { return query_; }

    bool first() override;
    bool next() override;
    void prior() override;
    rtl::Variant value(const QString& field) const override;

private:
    db::Query& query_;
};

}  // namespace report
