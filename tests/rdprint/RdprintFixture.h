#pragma once

#include "rdprint/Document.h"
#include "vcl/Application.h"
#include "vcl/DialogProvider.h"
#include "vcl/GlobalPrinter.h"

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// An application with the dialog provider unattended, the global printer restored after each
// test, a temporary folder for output files, and what the provider wrote to standard error.
class RdprintFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = std::make_unique<vcl::Application>(QStringLiteral("ZemarLib"));
        vcl::DialogProvider::instance().SetUnattended({});
        savedPrinter = vcl::Printer();
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override
    {
        vcl::Printer() = savedPrinter;
        vcl::DialogProvider::instance().SetUnattended({});
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    static QByteArray readFile(const QString& name)
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Runs body and returns the provider's lines (those starting with "["); Qt's own warnings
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
    vcl::GlobalPrinter savedPrinter;
    QTemporaryDir folder;
};

// A text placed at (line, column) in style.
inline rd::TextItem at(int line, int column, rd::TFonte style, const QString& text)
{
    return rd::TextItem{line, column, style, text};
}

// The first page's size in points, as its MediaBox gives it: "612 828".
inline QString pdfPageSize(const QByteArray& pdf)
{
    static const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"));
    const QRegularExpressionMatch m = box.match(QString::fromLatin1(pdf));
    return m.hasMatch() ? QStringLiteral("%1 %2").arg(m.captured(1).toDouble()).arg(m.captured(2).toDouble()) : QString();
}

// Count of page objects: "/Type /Page" not followed by "s" (which is the page tree).
inline int pdfPageCount(const QByteArray& pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    return int(QString::fromLatin1(pdf).count(page));
}
