#include "report/MemoryPipeline.h"

#include "rtl/Exception.h"

#include <algorithm>

namespace report {

MemoryPipeline::MemoryPipeline(QStringList fields) : fields_(std::move(fields)) {}

void MemoryPipeline::addRow(std::vector<rtl::Variant> row)
{
    if (row.size() != size_t(fields_.size()))
        throw rtl::Exception(QStringLiteral("A row needs %1 values, %2 given").arg(fields_.size()).arg(row.size()));
    rows_.push_back(std::move(row));
}

bool MemoryPipeline::first()
{
    current_ = 0;
    return !rows_.empty();
}

bool MemoryPipeline::next()
{
    if (current_ + 1 >= int(rows_.size()))
        return false;
    ++current_;
    return true;
}

void MemoryPipeline::prior()
{
    if (current_ > 0)
        --current_;
}

rtl::Variant MemoryPipeline::value(const QString& field) const
{
    const auto named = [&](const QString& f) { return f.compare(field, Qt::CaseInsensitive) == 0; };
    const auto column = std::find_if(fields_.begin(), fields_.end(), named) - fields_.begin();
    if (column == fields_.size())
        throw rtl::Exception(QStringLiteral("Field '%1' not found").arg(field));
    if (rows_.empty())
        return rtl::Variant::null();
    return rows_[size_t(current_)][size_t(column)];
}

}  // namespace report
