#include "report/DBText.h"

#include "report/DisplayFormat.h"
#include "report/Pipeline.h"

namespace report {

QString DBText::text(const PrintContext&) const
{
    return DataPipeline ? formatValue(DataPipeline->value(DataField), DisplayFormat) : QString();
}

}  // namespace report
