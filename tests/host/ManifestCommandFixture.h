#pragma once

// `zemar-host manifest` run as a user runs it, on one demo database per test program.
#include "HostDemo.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

struct Outcome {
    int exitCode;
    QString out;
    QString err;
};

class ManifestCommand : public ::testing::Test {
protected:
    // One demo database for the whole suite: generating it is the slow part.
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        hostdemo::generate(database());
    }
    static void TearDownTestSuite()
    {
        delete dir;
        dir = nullptr;
    }

    static QString database() { return dir->filePath(QStringLiteral("demo.db")); }
    static QString path(const QString& name) { return dir->filePath(name); }

    static Outcome run(const QStringList& arguments)
    {
        QProcess process;
        process.start(QStringLiteral(ZEMAR_HOST), QStringList{QStringLiteral("manifest")} + arguments);
        EXPECT_TRUE(process.waitForFinished(120000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    static inline QTemporaryDir* dir = nullptr;
};
