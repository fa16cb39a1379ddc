// The README's steps for a database server, read from the README itself and run as they stand
// by bash on a fresh private cluster whose superuser is "postgres", as on a Debian server: they
// must end with a clerk printing an invoice mirror. The shell gets what a user's shell has
// after "export PGHOST=...": the server's address, a home of its own, the programs on the path.
#include "TestPaths.h"
#include "support/PrivatePostgres.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The indented block that follows the README's note that this test runs it, without its indent.
QString serverSteps()
{
    QFile readme(QStringLiteral(ZEMAR_SOURCE_ROOT "/README.md"));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(readme.readAll()).split(u'\n');
    qsizetype at = 0;
    while (at < lines.size() && !lines[at].contains(QLatin1String("ReadmeServerTest.cpp")))
        ++at;
    QString block;
    for (++at; at < lines.size() && lines[at].startsWith(QLatin1String("    ")); ++at)
        block += lines[at].mid(4) + u'\n';
    return block;
}

bool writePrivate(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size()
           && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(ReadmeServer, theServerStepsRunAsWrittenAndEndWithAClerkPrintingAMirror)
{
    const QString steps = serverSteps();
    ASSERT_TRUE(steps.contains(QLatin1String("zemar-host mirror"))) << "no server steps found in the README";
    PrivatePostgres server(QStringLiteral("postgres"));
    if (!server.Running())
        GTEST_SKIP() << "no private PostgreSQL server: " << server.Error().toStdString();

    // The clone's root as the README's commands see it: the build beside them.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString host = QStringLiteral(ZEMAR_HOST);
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("build/host")));
    ASSERT_TRUE(QFile::link(host, root.filePath(QStringLiteral("build/host/zemar-host"))));
    ASSERT_TRUE(writePrivate(root.filePath(QStringLiteral("zemar_admin.senha")), "instala-2026\n"));
    ASSERT_TRUE(writePrivate(root.filePath(QStringLiteral("zemar_demo.senha")), "balcao 7 'aspas'\n"));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"PGPASSWORD", "PGPASSFILE", "PGUSER", "PGDATABASE", "PGSERVICE", "ZEMAR_ROLE_PASSWORD"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("PGHOST"), server.SocketFolder());
    environment.insert(QStringLiteral("PGPORT"), QString::number(server.Port()));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("PATH"), server.ProgramFolder() + u':' + environment.value(QStringLiteral("PATH")));
    QProcess shell;
    shell.setProcessEnvironment(environment);
    shell.setWorkingDirectory(root.path());
    shell.setProcessChannelMode(QProcess::MergedChannels);
    shell.start(QStringLiteral("bash"), {QStringLiteral("-euo"), QStringLiteral("pipefail"), QStringLiteral("-c"), steps});
    ASSERT_TRUE(shell.waitForFinished(600000));
    const QString said = QString::fromLocal8Bit(shell.readAll());
    ASSERT_EQ(shell.exitStatus(), QProcess::NormalExit) << said.toStdString();
    ASSERT_EQ(shell.exitCode(), 0) << said.toStdString();

    QFile mirror(root.filePath(QStringLiteral("m.txt")));
    ASSERT_TRUE(mirror.open(QIODevice::ReadOnly)) << said.toStdString();
    const QString pages = QString::fromUtf8(mirror.readAll());
    // Three invoices, each on pages of its own.
    EXPECT_GE(pages.count(u'\f'), 2) << pages.toStdString();
    // Nothing the steps wrote shows a password.
    EXPECT_FALSE(said.contains(QLatin1String("instala-2026")) || said.contains(QLatin1String("balcao 7")))
        << said.toStdString();
}

}  // namespace
