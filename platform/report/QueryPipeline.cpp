#include "report/QueryPipeline.h"

#include "db/Query.h"

namespace report {

bool QueryPipeline::first()
{
    if (!query_.Active())
        return false;
    query_.First();
    return !query_.IsEmpty();
}

bool QueryPipeline::next()
{
    if (query_.RecNo() >= query_.RecordCount())
        return false;
    query_.Next();
    return true;
}

void QueryPipeline::prior()
{
    query_.Prior();
}

rtl::Variant QueryPipeline::value(const QString& field) const
{
    return query_.FieldByName(field).AsVariant();
}

}  // namespace report
