#pragma once

#include "../vcl/VclFixture.h"

#include "rdprint/Document.h"
#include "vcl/GlobalPrinter.h"

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

// The vcl fixture (an application, the dialog provider unattended, what it wrote to standard
// error), with the global printer restored after each test and a temporary folder for output
// files.
class RdprintFixture : public VclFixture {
protected:
    void SetUp() override
    {
        VclFixture::SetUp();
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
