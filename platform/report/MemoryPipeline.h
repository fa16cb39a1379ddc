#pragma once

#include "report/Pipeline.h"

#include <QStringList>
#include <vector>

namespace report {

/// A pipeline over rows held in memory: for reports built from computed data, and for tests.
class MemoryPipeline : public Pipeline {
public:
    /// fields name the columns of every row, in order.
    explicit MemoryPipeline(QStringList fields);
    /// Appends a row; it must have one value per field.
    void addRow(std::vector<rtl::Variant> row);
    int rowCount() const { return int(rows_.size()); }

    bool first() override;
    bool next() override;
    void prior() override;
    rtl::Variant value(const QString& field) const override;

private:
    QStringList fields_;
    std::vector<std::vector<rtl::Variant>> rows_;
    int current_ = 0;
};

}  // namespace report
