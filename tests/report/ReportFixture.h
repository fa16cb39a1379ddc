#pragma once

#include "report/Layout.h"
#include "report/MemoryPipeline.h"
#include "report/PageDump.h"
#include "report/TextMetrics.h"

#include "rtl/DateTime.h"

#include <QGuiApplication>
#include <gtest/gtest.h>
#include <memory>

// Rows of one field N counting from 1.
inline report::MemoryPipeline numbers(int count)
{
    report::MemoryPipeline rows({"N"});
    for (int n = 1; n <= count; ++n)
        rows.addRow({n});
    return rows;
}

// Measuring text needs the font database, which needs a GUI application.
class ReportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char name[] = "test_report";
            static char* argv[] = {name, nullptr};
            app_ = std::make_unique<QGuiApplication>(argc, argv);
        }
    }
    // Gone before the program's static objects, which Qt's own clean-up still needs.
    static void TearDownTestSuite() { app_.reset(); }

    // 15/12/2026 14:30, the moment every test report is printed at.
    static rtl::TDateTime printMoment() { return rtl::EncodeDate(2026, 12, 15) + rtl::EncodeTime(14, 30, 0, 0); }

    std::string layOut(report::Report& report)
    {
        report::Layout layout(report, metrics, printMoment());
        return report::dumpPages(layout.run()).toStdString();
    }

    report::TextMetrics metrics;

private:
    static inline std::unique_ptr<QGuiApplication> app_;
};
