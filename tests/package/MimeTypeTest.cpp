// The saved reports' type as the package declares it, read by the desktop's own rules (Qt's
// MIME database over the system's, with the package's file added as an installed one would be).
#include "TestPaths.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

TEST(MimeType, aSavedReportIsNamedAsOursByItsEndingAndByItsFirstBytes)
{
    const QTemporaryDir folder;
    const QString packages = folder.filePath(QStringLiteral("mime/packages"));
    ASSERT_TRUE(QDir().mkpath(packages));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEMAR_SOURCE_ROOT "/packaging/zemar-host.xml"), packages + QStringLiteral("/zemar-host.xml")));
    // Read once, at the database's first use: before it, as the desktop finds an installed file.
    qputenv("XDG_DATA_DIRS", (folder.path() + QStringLiteral(":/usr/share")).toLocal8Bit());

    const QByteArray archive = QByteArray("ZEMARRAF\x01\x00\x00\x00", 12) + QByteArray(64, '\0');
    write(folder.filePath(QStringLiteral("romaneio.raf")), archive);
    // Renamed by a clerk, or mailed without its ending: its first bytes still name it.
    write(folder.filePath(QStringLiteral("romaneio-da-semana")), archive);

    const QMimeDatabase db;
    for (const char* file : {"romaneio.raf", "romaneio-da-semana"}) {
        const QMimeType type = db.mimeTypeForFile(folder.filePath(QString::fromLatin1(file)));
        EXPECT_EQ(type.name(), QStringLiteral("application/x-zemar-report-archive")) << file;
        EXPECT_EQ(type.comment(), QStringLiteral("Zemar saved report")) << file;
    }
}
