// The command line as a hostile or careless user meets it: each case an argument vector run by
// the real program on a copy of the demo database, and what must come of it: the exit status, a
// part of the message, and the files of the case's folder, hashed before and after. A file not
// named among those the case may change must be left byte for byte; a refusal leaves all.
#include "HostDemo.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sqlite3.h>

namespace {

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
    bool finished = false;
};

// The first column of every row of sql on the SQLite file, straight through SQLite.
QStringList raw(const QString& file, const QString& sql)
{
    sqlite3* db = nullptr;
    QStringList values;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return {QStringLiteral("(cannot open)")};
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW)
            values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    } else {
        values << QString::fromUtf8(sqlite3_errmsg(db));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return values;
}

// What a folder holds: for each name, a hash of the file's bytes, or of a link's target.
std::map<QString, QByteArray> snapshot(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        const QString name = QDir(folder).relativeFilePath(info.filePath());
        if (info.isSymLink()) {
            files[name] = "link to " + info.symLinkTarget().toUtf8();
            continue;
        }
        QFile file(info.filePath());
        files[name] = file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex()
                                                     : QByteArray("(unreadable)");
    }
    return files;
}

// The demo database the cases copy, and rows of it that the arguments name.
struct Demo {
    QTemporaryDir folder;
    QString file = folder.filePath(QStringLiteral("demo.db"));
    QString load;
    QString invoice;
    QString otherInvoice;
};
Demo* demo = nullptr;

// Runs the program with arguments in which "@NAME" stands for NAME in folder and {load},
// {invoice}, {other-invoice} for demo rows. A run that outlives deadlineMs is killed and
// reported unfinished: nothing of these may wait for anyone.
Outcome run(const QString& folder, QStringList arguments, const std::map<QString, QString>& environment = {},
            int deadlineMs = 120000)
{
    for (QString& argument : arguments) {
        if (argument.startsWith(u'@'))
            argument = QDir(folder).filePath(argument.mid(1));
        argument.replace(QStringLiteral("{load}"), demo->load);
        argument.replace(QStringLiteral("{invoice}"), demo->invoice);
        argument.replace(QStringLiteral("{other-invoice}"), demo->otherInvoice);
    }
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : environment) {
        if (value.isNull())
            env.remove(name);
        else
            env.insert(name, value.startsWith(u'@') ? QDir(folder).filePath(value.mid(1)) : value);
    }
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    // "--shell SCRIPT" runs the program from a shell script, as "$0": for arguments that are
    // bytes rather than text, which a QString cannot carry.
    if (arguments.value(0) == QLatin1String("--shell"))
        process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), arguments.value(1), QStringLiteral(ZEMAR_HOST)});
    else
        process.start(QStringLiteral(ZEMAR_HOST), arguments);
    Outcome outcome;
    outcome.finished = process.waitForFinished(deadlineMs);
    if (!outcome.finished) {
        process.kill();
        process.waitForFinished();
    }
    outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    outcome.out = QString::fromUtf8(process.readAllStandardOutput());
    outcome.err = QString::fromUtf8(process.readAllStandardError());
    return outcome;
}

class CommandLine : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        demo = new Demo;
        hostdemo::generate(demo->file);
        const auto first = [](const QString& sql) { return raw(demo->file, sql).value(0); };
        demo->load = first(QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM ZEMAR_VEN__V_ROMANEIO WHERE CODIGO_EMPRESA = 1"
                                    " AND NUMERO_LACRE IS NULL ORDER BY SEQUENCIAL_ROMANEIO DESC LIMIT 1"));
        demo->invoice = first(QStringLiteral("SELECT SEQUENCIAL_NOTA_SAIDA FROM ZEMAR_MAT__NOTA_SAIDA WHERE CODIGO_EMPRESA = 1"
                                       " ORDER BY NOTA_SAIDA LIMIT 1"));
        demo->otherInvoice = first(QStringLiteral("SELECT SEQUENCIAL_NOTA_SAIDA FROM ZEMAR_MAT__NOTA_SAIDA WHERE CODIGO_EMPRESA = 2"
                                            " ORDER BY NOTA_SAIDA LIMIT 1"));
    }
    static void TearDownTestSuite()
    {
        delete demo;
        demo = nullptr;
    }
};

// A case's folder starts with a copy of the demo database as demo.db; prepare adds to it.
struct Case {
    const char* name;
    QStringList arguments;
    int exitCode;
    QString message;  // in the standard error (the standard output for status 0)
    QStringList changed = {};  // the files that may be made, changed or removed
    std::function<void(const QString& folder)> prepare = {};
    std::map<QString, QString> environment = {};
    std::function<void(const QString& folder)> check = {};
    bool quiet = false;  // nothing at all on the standard error
};

void link(const QString& folder, const char* target, const char* name)
{
    ASSERT_TRUE(QFile::link(QString::fromUtf8(target), QDir(folder).filePath(QString::fromUtf8(name))));
}

void copyDemo(const QString& folder, const char* name)
{
    ASSERT_TRUE(QFile::copy(QDir(folder).filePath(QStringLiteral("demo.db")), QDir(folder).filePath(QString::fromUtf8(name))));
}

void write(const QString& folder, const char* name, const QByteArray& bytes)
{
    QFile file(QDir(folder).filePath(QString::fromUtf8(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The log of another database, left by a writer killed before its checkpoint: frames of pages
// that are not the demo's.
void foreignLog(const QString& folder, const char* name)
{
    const QString other = QDir(folder).filePath(QStringLiteral("other.db"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(other.toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                           "CREATE TABLE T (X TEXT); WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 5000)"
                           " INSERT INTO T SELECT printf('%0500d', I) FROM N;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_TRUE(QFile::copy(other + QStringLiteral("-wal"), QDir(folder).filePath(QString::fromUtf8(name))));
    sqlite3_close(db);
    QFile::remove(other);
}

// Runs sql on the case's copy of the demo database.
void alter(const QString& folder, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QDir(folder).filePath(QStringLiteral("demo.db")).toUtf8().constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The first bytes of the real plug-in, as a copy cut short leaves them.
void truncatedPlugin(const QString& folder, const char* name, qint64 bytes)
{
    QFile plugin(QFileInfo(QStringLiteral(ZEMAR_HOST)).dir().filePath(QStringLiteral("libzemarlib.so")));
    ASSERT_TRUE(plugin.open(QIODevice::ReadOnly));
    write(folder, name, plugin.read(bytes));
}

QString integrity(const QString& file)
{
    return raw(file, QStringLiteral("PRAGMA integrity_check")).join(u'\n');
}

void runCases(const std::vector<Case>& cases, int deadlineMs = 120000)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString folder = dir.path();
        ASSERT_TRUE(QFile::copy(demo->file, QDir(folder).filePath(QStringLiteral("demo.db"))));
        if (c.prepare)
            c.prepare(folder);
        const std::map<QString, QByteArray> before = snapshot(folder);
        const Outcome result = run(folder, c.arguments, c.environment, deadlineMs);
        EXPECT_TRUE(result.finished) << "still running at its deadline";
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err.toStdString();
        const QString said = c.exitCode == 0 ? result.out : result.err;
        EXPECT_TRUE(said.contains(c.message)) << "expected \"" << c.message.toStdString() << "\" in:\n" << said.toStdString();
        if (c.quiet) {
            EXPECT_TRUE(result.err.isEmpty()) << "the standard error holds:\n" << result.err.toStdString();
        }
        std::map<QString, QByteArray> after = snapshot(folder);
        for (const auto& [name, hash] : before) {
            if (c.changed.contains(name))
                continue;
            EXPECT_TRUE(after.count(name) && after[name] == hash) << name.toStdString() << " was changed or removed";
        }
        for (const auto& [name, hash] : after)
            EXPECT_TRUE(before.count(name) || c.changed.contains(name)) << name.toStdString() << " was made";
        if (c.check)
            c.check(folder);
    }
}

const QString kManifest = QStringLiteral("manifest");
const QString kMirror = QStringLiteral("mirror");

// Nothing a command writes may be what it reads: the database, its companions, the plug-in,
// the trace, or another of its own outputs. Refused before anything is written.
TEST_F(CommandLine, outputsNeverTouchInputs)
{
    const QStringList mirror{kMirror, QStringLiteral("--layout"), QStringLiteral("tervina"), QStringLiteral("--invoices"),
                             QStringLiteral("{invoice}")};
    const QStringList manifest{kManifest, QStringLiteral("--loads"), QStringLiteral("{load}")};
    runCases({
        {"manifest over its database (pdf)",
         manifest + QStringList{QStringLiteral("--db"), QStringLiteral("@same.pdf"), QStringLiteral("--output"), QStringLiteral("@same.pdf")},
         2, QStringLiteral("is the database"), {}, [](const QString& f) { copyDemo(f, "same.pdf"); }},
        {"manifest archive over its database",
         manifest + QStringList{QStringLiteral("--db"), QStringLiteral("@same.raf"), QStringLiteral("--output"), QStringLiteral("@same.raf")},
         2, QStringLiteral("is the database"), {}, [](const QString& f) { copyDemo(f, "same.raf"); }},
        {"dot-matrix manifest over its database",
         manifest + QStringList{QStringLiteral("--db"), QStringLiteral("@same.prn"), QStringLiteral("--matricial"), QStringLiteral("@same.prn")},
         2, QStringLiteral("--matricial"), {}, [](const QString& f) { copyDemo(f, "same.prn"); }},
        {"summary over the database",
         manifest + QStringList{QStringLiteral("--db"), QStringLiteral("@same.pdf"), QStringLiteral("--output"), QStringLiteral("@m.pdf"),
                                QStringLiteral("--summary"), QStringLiteral("@same.pdf")},
         2, QStringLiteral("--summary"), {}, [](const QString& f) { copyDemo(f, "same.pdf"); }},
        {"summary over the manifest",
         QStringList{kManifest,QStringLiteral("--db"), QStringLiteral("@demo.db"), QStringLiteral("--output"), QStringLiteral("@m.pdf"),
                                QStringLiteral("--summary"), QStringLiteral("@m.pdf")},
         2, QStringLiteral("each printout needs a file of its own")},
        {"summary through a link to the manifest",
         QStringList{kManifest,QStringLiteral("--db"), QStringLiteral("@demo.db"), QStringLiteral("--output"), QStringLiteral("@m.pdf"),
                                QStringLiteral("--summary"), QStringLiteral("@s.pdf")},
         2, QStringLiteral("each printout needs a file of its own"), {}, [](const QString& f) { link(f, "m.pdf", "s.pdf"); }},
        {"mirror over its database",
         mirror + QStringList{QStringLiteral("--db"), QStringLiteral("@same.txt"), QStringLiteral("--output"), QStringLiteral("@same.txt")},
         2, QStringLiteral("is the database"), {}, [](const QString& f) { copyDemo(f, "same.txt"); }},
        {"manifest through a link to its database",
         manifest + QStringList{QStringLiteral("--db"), QStringLiteral("@sl.db"), QStringLiteral("--output"), QStringLiteral("@sl.pdf")},
         2, QStringLiteral("is the database"), {},
         [](const QString& f) { copyDemo(f, "sl.db"); link(f, "sl.db", "sl.pdf"); }},
        {"mirror through a link to the database's log",
         mirror + QStringList{QStringLiteral("--db"), QStringLiteral("@demo.db"), QStringLiteral("--output"), QStringLiteral("@log.txt")},
         2, QStringLiteral("is the database's log"), {}, [](const QString& f) { link(f, "demo.db-wal", "log.txt"); }},
        {"mirror over the plug-in",
         mirror + QStringList{QStringLiteral("--db"), QStringLiteral("@demo.db"), QStringLiteral("--plugin"), QStringLiteral("@p.prn"),
                              QStringLiteral("--output"), QStringLiteral("@p.prn")},
         2, QStringLiteral("is the plug-in"), {}, [](const QString& f) { write(f, "p.prn", "plug-in"); }},
        {"mirror over the SQL trace",
         mirror + QStringList{QStringLiteral("--db"), QStringLiteral("@demo.db"), QStringLiteral("--output"), QStringLiteral("@trace.txt")},
         2, QStringLiteral("is the SQL trace"), {}, [](const QString& f) { write(f, "trace.txt", "trace"); },
         {{QStringLiteral("ZEMAR_SQL_TRACE"), QStringLiteral("@trace.txt")}}},
    });
}

// demo-db puts a whole database in place: a log left by another file's writer is not replayed
// onto it, and the commands then find it sound.
TEST_F(CommandLine, demoDbRemovesTheFormerFilesCompanions)
{
    runCases({
        {"leftover log of another database",
         {QStringLiteral("demo-db"), QStringLiteral("@demo.db"), QStringLiteral("--force"), QStringLiteral("--seed"), QStringLiteral("2")},
         0, QString(), {QStringLiteral("demo.db"), QStringLiteral("demo.db-wal"), QStringLiteral("demo.db-shm")},
         [](const QString& f) {
             foreignLog(f, "demo.db-wal");
             write(f, "demo.db-shm", QByteArray(32768, '\x01'));
         },
         {},
         [](const QString& f) {
             const QString file = QDir(f).filePath(QStringLiteral("demo.db"));
             EXPECT_FALSE(QFile::exists(file + QStringLiteral("-wal")));
             EXPECT_FALSE(QFile::exists(file + QStringLiteral("-shm")));
             EXPECT_EQ(integrity(file), QStringLiteral("ok"));
             EXPECT_EQ(raw(file, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'T'")).value(0), QStringLiteral("0"));
             EXPECT_FALSE(QFile::exists(file + QStringLiteral(".lock")));
         }},
    });
}

// Two demo-db runs for one file: the second, started while the first holds the file, is
// refused and touches nothing; the first puts a sound database in place.
TEST_F(CommandLine, concurrentDemoDbRunsAreRefusedNotInterleaved)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("demo.db"));
    QProcess first;
    // Large enough to be still at work when the second starts.
    first.start(QStringLiteral(ZEMAR_HOST), {QStringLiteral("demo-db"), file, QStringLiteral("--scale"), QStringLiteral("10")});
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(file + QStringLiteral(".lock")) && first.state() != QProcess::NotRunning && waited.elapsed() < 60000)
        first.waitForFinished(5);
    ASSERT_TRUE(QFile::exists(file + QStringLiteral(".lock"))) << "the first run never took the file";

    const Outcome second = run(dir.path(), {QStringLiteral("demo-db"), file, QStringLiteral("--force")});
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_TRUE(second.err.contains(QStringLiteral("another program is writing %1").arg(file))) << second.err.toStdString();

    ASSERT_TRUE(first.waitForFinished(120000));
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    EXPECT_EQ(integrity(file), QStringLiteral("ok"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("demo.db")});
}

}  // namespace

namespace {

QStringList on(const QString& command, const QStringList& rest)
{
    return QStringList{command, QStringLiteral("--db"), QStringLiteral("@demo.db")} + rest;
}

const QStringList kTervina{QStringLiteral("--layout"), QStringLiteral("tervina"), QStringLiteral("--invoices"), QStringLiteral("{invoice}")};

// Every option is read once, whole and in its range; a repeated, unknown, empty or conflicting
// one is refused by name with its value, before anything is opened.
TEST_F(CommandLine, nothingIsSilentlyIgnoredOrAltered)
{
    const QStringList manifest = on(kManifest, {QStringLiteral("--output"), QStringLiteral("@m.pdf")});
    const QStringList mirror = on(kMirror, kTervina + QStringList{QStringLiteral("--output"), QStringLiteral("@m.txt")});
    const auto plus = [](const QStringList& base, const QStringList& more) { return base + more; };
    runCases({
        {"repeated --loads", plus(manifest, {"--loads", "5069", "--loads", "5070"}), 2,
         QStringLiteral("--loads is given twice (\"5069\", then \"5070\")")},
        {"repeated --company", plus(manifest, {"--company", "1", "--company=2"}), 2,
         QStringLiteral("--company is given twice (\"1\", then \"2\")")},
        {"repeated --output", plus(manifest, {"--output", "@n.pdf"}), 2, QStringLiteral("--output is given twice")},
        {"repeated --db", plus(mirror, {"--db", "@demo.db"}), 2, QStringLiteral("--db is given twice")},
        {"repeated --layout", plus(mirror, {"--layout", "pelor"}), 2, QStringLiteral("--layout is given twice (\"tervina\", then \"pelor\")")},
        {"repeated --invoices", plus(mirror, {"--invoices", "2"}), 2, QStringLiteral("--invoices is given twice")},
        {"repeated switch", plus(mirror, {"--verbose", "--verbose"}), 2, QStringLiteral("--verbose is given twice")},
        {"output and a dot-matrix file", plus(manifest, {"--matricial", "@r.prn"}), 2,
         QStringLiteral("either --output FILE or --printer QUEUE (or --matricial FILE)")},
        {"unknown option", plus(mirror, {"--copy", "2"}), 2, QStringLiteral("unknown option \"--copy\" for mirror")},
        {"a value that is missing", on(kMirror, kTervina + QStringList{"--output"}), 2, QStringLiteral("--output needs a FILE")},
        {"a switch with a value", plus(mirror, {"--preview=yes"}), 2, QStringLiteral("--preview takes no value, not \"yes\"")},
        {"copies beyond the bound", plus(mirror, {"--copies", "999999999"}), 2,
         QStringLiteral("--copies takes a whole number from 1 to 999, not \"999999999\"")},
        {"an empty dot-matrix file", on(kManifest, {"--matricial", ""}), 2,
         QStringLiteral("--matricial needs a FILE, not an empty value")},
        {"an empty plug-in", plus(mirror, {"--plugin", ""}), 2, QStringLiteral("--plugin needs a PATH, not an empty value")},
        {"an empty user", plus(mirror, {"--user="}), 2, QStringLiteral("--user needs a NAME, not an empty value")},
        {"from after to", plus(manifest, {"--from", "20/12/2026", "--to", "10/12/2026"}), 2,
         QStringLiteral("--from 20/12/2026 is after --to 10/12/2026")},
        {"a bad scale", {"demo-db", "@new.db", "--scale", "x"}, 2, QStringLiteral("--scale takes a whole number from 1 to 1000, not \"x\"")},
        {"a language out of range", on(QStringLiteral("check"), {"--language", "4"}), 2,
         QStringLiteral("--language takes a whole number from 1 to 3, not \"4\"")},
        {"a name that is not UTF-8",
         {"--shell", "exec \"$0\" sql --db \"$(printf 'x\\377.db')\" 'select 1 x from dual'"}, 2,
         QStringLiteral("argument 3 is not UTF-8 text (\"x%FF.db\")")},
        // A leap day of a year to come is a date, whatever this year is.
        {"the 29th of February of a leap year", plus(manifest, {"--from", "29/02/2028", "--to", "29/02/2028"}), 1,
         QStringLiteral("ATENÇÃO: É necessário selecionar o(s) romaneio(s) !")},
    });
}

// A refusal names the file and the real reason; no file is made or changed on the way.
TEST_F(CommandLine, refusalsGiveTheRightReason)
{
    const QStringList mirror = kTervina + QStringList{QStringLiteral("--output"), QStringLiteral("@m.txt")};
    runCases({
        {"an empty database file", QStringList{kMirror, "--db", "@empty.db"} + mirror, 1, QStringLiteral("empty.db: is empty, not a database file"),
         {}, [](const QString& f) { write(f, "empty.db", {}); }},
        {"a file that is no database", QStringList{kMirror, "--db", "/proc/self/status"} + mirror, 1,
         QStringLiteral("/proc/self/status: is not a database file")},
        {"a folder", QStringList{kMirror, "--db", "@folder"} + mirror, 1, QStringLiteral("folder: is a folder, not a database file"),
         {}, [](const QString& f) { QDir(f).mkdir(QStringLiteral("folder")); }},
        {"a device", QStringList{kMirror, "--db", "/dev/null"} + mirror, 1,
         QStringLiteral("/dev/null: is not a regular file, so not a database file")},
        // Run by an ordinary user: the superuser may write whatever the permissions say.
        {"a read-only database",
         {"--shell", "exec setpriv --reuid=65534 --regid=65534 --clear-groups \"$0\" mirror --db ro.db --layout tervina"
                     " --invoices {invoice} --output m.txt"},
         1, QStringLiteral("ro.db: is read-only: the host writes its session rows into the database"), {},
         [](const QString& f) {
             copyDemo(f, "ro.db");
             const auto readable = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
             QFile::setPermissions(QDir(f).filePath(QStringLiteral("ro.db")), readable);
             QFile::setPermissions(f, readable | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ExeGroup
                                          | QFileDevice::ExeOther);
         }},
        {"a trace that cannot be written", on(kMirror, mirror), 1, QStringLiteral("ZEMAR_SQL_TRACE: cannot write"), {}, {},
         {{QStringLiteral("ZEMAR_SQL_TRACE"), QStringLiteral("/proc/zemar/trace.sql")}}},
        {"a plug-in that is a folder", on(kMirror, mirror + QStringList{"--plugin", "@folder"}), 1,
         QStringLiteral("folder: not a regular file"), {}, [](const QString& f) { QDir(f).mkdir(QStringLiteral("folder")); }},
        {"a plug-in cut after its header", on(kMirror, mirror + QStringList{"--plugin", "@cut.so"}), 1,
         QStringLiteral("cut.so: the file is truncated or damaged"), {}, [](const QString& f) { truncatedPlugin(f, "cut.so", 4096); }},
        {"a plug-in cut in its code", on(kMirror, mirror + QStringList{"--plugin", "@cut.so"}), 1,
         QStringLiteral("cut.so: the file is truncated or damaged"), {}, [](const QString& f) { truncatedPlugin(f, "cut.so", 300000); }},
        {"a plug-in cut further on", on(kManifest, {"--output", "@m.pdf", "--plugin", "@cut.so"}), 1,
         QStringLiteral("cut.so: the file is truncated or damaged"), {}, [](const QString& f) { truncatedPlugin(f, "cut.so", 600000); }},
        {"a plug-in that is text", on(kMirror, mirror + QStringList{"--plugin", "@text.so"}), 1,
         QStringLiteral("text.so: not a shared library"), {}, [](const QString& f) { write(f, "text.so", "#!/bin/sh\n"); }},
        {"a device as a report archive", {"view", "/dev/zero"}, 1, QStringLiteral("não é um arquivo comum.")},
        {"a device as a statement", on(QStringLiteral("sql"), {"--file", "/dev/zero"}), 1,
         QStringLiteral("cannot read /dev/zero: not a regular file")},
        {"an archive whose header claims a terabyte", {"view", "@big.raf"}, 1, QStringLiteral("grande demais"), {},
         [](const QString& f) { write(f, "big.raf", QByteArray("ZEMARRAF\0\0\0\1\0\0\1\0\0\0\0\0", 20) + QByteArray(64, 'x')); }},
    });
}

// Whoever runs a print must be a user of the ERP, print for one of his companies, and hold the
// right to print from the window he uses; a name is never read as anything but a name.
TEST_F(CommandLine, printsOnlyWhatTheUserMayPrint)
{
    const QStringList mirror = kTervina + QStringList{QStringLiteral("--output"), QStringLiteral("@m.txt")};
    const QStringList otherMirror{QStringLiteral("--layout"), QStringLiteral("tervina"), QStringLiteral("--invoices"),
                                  QStringLiteral("{other-invoice}"), QStringLiteral("--output"), QStringLiteral("@m.txt")};
    runCases({
        {"a company the user may not see", on(kMirror, otherMirror + QStringList{"--user", "ZEMAR_VENDAS", "--company", "2"}), 1,
         QStringLiteral("company 2 is not among the companies of the user ZEMAR_VENDAS")},
        {"a user that does not exist", on(kMirror, otherMirror + QStringList{"--user", "fulano", "--company", "2"}), 1,
         QStringLiteral("the database user \"FULANO\" is not a user of the ERP")},
        {"a user name that is a statement", on(kMirror, otherMirror + QStringList{"--user", "x' OR 1=1 --", "--company", "2"}), 1,
         QStringLiteral("the database user \"X' OR 1=1 --\" is not a user of the ERP")},
        {"the manifest for a company the user may not see",
         on(kManifest, {"--output", "@m.pdf", "--user", "ZEMAR_VENDAS", "--company", "2"}), 1,
         QStringLiteral("company 2 is not among the companies of the user ZEMAR_VENDAS")},
        {"the manifest without the right to print it", on(kManifest, {"--output", "@m.pdf", "--user", "ZEMAR_VENDAS"}), 1,
         QStringLiteral("the user ZEMAR_VENDAS has no right to print from F_Rel_Expedicao")},
        {"the mirror without the right to print it", on(kMirror, mirror + QStringList{"--user", "ZEMAR_VENDAS"}), 1,
         QStringLiteral("the user ZEMAR_VENDAS has no right to print from F_Espelho_Nota_Saida")},
        {"check of a company the user may not see", on(QStringLiteral("check"), {"--user", "ZEMAR_VENDAS", "--company", "2"}), 1,
         QStringLiteral("company 2 is not among the companies of the user ZEMAR_VENDAS")},
        {"a mirror the user may print", on(kMirror, mirror), 0, QStringLiteral("m.txt"), {QStringLiteral("m.txt")}, {},
         {{QStringLiteral("XDG_RUNTIME_DIR"), QString()}}, {}, true},
    });
}

// Nothing waits for an answer nobody can give: a table or view the manifest window reads is
// missing, the library reports it in its error dialog, the dialog is answered, its text is on
// the standard error, and the run ends with status 1 well before the deadline.
TEST_F(CommandLine, unattendedRunsAnswerEveryWindowAndNeverHang)
{
    std::vector<Case> cases;
    // The host's own checks read the users and their rights: they say which table is missing.
    for (const char* table : {"ZEMAR__PERMISSAO_USUARIO", "ZEMAR__USUARIO"}) {
        cases.push_back({table, on(kManifest, {"--output", "@m.pdf", "--loads", "{load}"}), 1, QStringLiteral("ORA-00942"),
                         {}, [table](const QString& f) { alter(f, QStringLiteral("DROP TABLE %1").arg(QLatin1String(table)).toUtf8().constData()); }});
    }
    // The manifest window's load list reads these: the library's error dialog says so.
    cases.push_back({"ZEMAR_VEN__ITEM_PEDIDO", on(kManifest, {"--output", "@m.pdf", "--loads", "{load}"}), 1, QStringLiteral("[error] "), {},
                     [](const QString& f) { alter(f, "DROP TABLE ZEMAR_VEN__ITEM_PEDIDO"); }});
    cases.push_back({"ZEMAR_VEN__V_ROMANEIO", on(kManifest, {"--output", "@m.pdf", "--loads", "{load}"}), 1, QStringLiteral("[error] "), {},
                     [](const QString& f) { alter(f, "DROP VIEW ZEMAR_VEN__V_ROMANEIO"); }});
    runCases(cases, 60000);
}

}  // namespace
