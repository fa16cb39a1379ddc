#pragma once

#include "TestPaths.h"
#include "report/PageDump.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <vector>

// The dump of pages against golden/name.dump beside the tests; a difference leaves the dump
// printed beside the build (name.actual.dump) for comparing.
inline void confereDump(const std::vector<report::Page>& pages, const QString& name)
{
    const QString dump = report::dumpPages(pages);
    QFile golden(QStringLiteral(SRCDIR "/golden/") + name + QStringLiteral(".dump"));
    EXPECT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
    const QString expected = QString::fromUtf8(golden.readAll());
    if (dump != expected) {
        QFile actual(QDir::current().filePath(name + QStringLiteral(".actual.dump")));
        if (actual.open(QIODevice::WriteOnly))
            actual.write(dump.toUtf8());
    }
    EXPECT_EQ(expected.toStdString(), dump.toStdString());
}
