#include "report/Calc.h"

#include "report/DisplayFormat.h"
#include "report/Pipeline.h"

namespace report {

void Calc::accumulate(const Pipeline& reportPipeline)
{
    const rtl::Variant value = (DataPipeline ? *DataPipeline : reportPipeline).value(DataField);
    if (!value.isNull() && !value.isEmpty())
        sum_ += value.toDouble();
}

QString Calc::text(const PrintContext&) const
{
    return formatValue(rtl::Variant(sum_), DisplayFormat);
}

}  // namespace report
