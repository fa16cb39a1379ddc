#pragma once

#include "rtl/Exception.h"
#include "vcl/Application.h"
#include "vcl/DialogProvider.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

// A module's application object with the dialog provider in unattended mode, and what the
// provider wrote to standard error while a piece of code ran.
class VclFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = std::make_unique<vcl::Application>(QStringLiteral("ZemarLib"));
        vcl::DialogProvider::instance().SetUnattended({});
    }

    // Runs body and returns the provider's lines (those it starts with "["); Qt's own warnings
    // on the same stream are left out.
    template <class F>
    static QStringList providerOutput(F&& body)
    {
        ::testing::internal::CaptureStderr();
        body();
        const QString all = QString::fromStdString(::testing::internal::GetCapturedStderr());
        QStringList lines;
        for (const QString& line : all.split(u'\n'))
            if (line.startsWith(u'['))
                lines << line;
        return lines;
    }

    std::unique_ptr<vcl::Application> app;
};
