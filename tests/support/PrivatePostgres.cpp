#include "support/PrivatePostgres.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <pwd.h>
#include <signal.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Debian keeps the server's programs out of PATH, in one folder per major version; a link to
// them elsewhere leads back there, where psql lies beside them.
QString findProgram(const QString& name)
{
    QString found = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/lib/postgresql/15/bin")});
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(name);
    return found.isEmpty() ? found : QFileInfo(found).canonicalFilePath();
}

bool writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

}  // namespace

struct PrivatePostgres::State {
    QString error;
    QTemporaryDir folder{QDir::tempPath() + QStringLiteral("/zemar-pg-XXXXXX")};
    QString data;
    QString bin;
    QString account;  // the account the server runs as when we are root; empty otherwise
    QString superuser;
    bool running = false;
    int port = 5432;

    bool start();
    bool launch();  // starts the server on the cluster made
    bool chooseAccount();
    // Runs one of the server's programs as the server's account; false with error set.
    bool run(const QString& program, const QStringList& arguments, int timeoutMs = 60000);
    QString log() const;
    void stop();
};

bool PrivatePostgres::State::chooseAccount()
{
    if (::geteuid() != 0)
        return true;
    const passwd* entry = ::getpwnam("postgres");
    if (!entry) {
        error = QStringLiteral("running as root and there is no account \"postgres\" to run the server as");
        return false;
    }
    account = QStringLiteral("postgres");
    // The server must own its folder; root reaches the socket in it all the same.
    if (::chown(QFile::encodeName(folder.path()).constData(), entry->pw_uid, entry->pw_gid) != 0) {
        error = QStringLiteral("cannot give %1 to the postgres account").arg(folder.path());
        return false;
    }
    return true;
}

bool PrivatePostgres::State::run(const QString& program, const QStringList& arguments, int timeoutMs)
{
    QProcess process;
    // The server's account may not enter the test's own working folder.
    process.setWorkingDirectory(folder.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (account.isEmpty())
        process.start(bin + u'/' + program, arguments);
    else
        process.start(QStringLiteral("runuser"),
                      QStringList{QStringLiteral("-u"), account, QStringLiteral("--"), bin + u'/' + program} + arguments);
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        error = QStringLiteral("%1 failed: %2 %3").arg(program, QString::fromLocal8Bit(process.readAll()), log());
        process.kill();
        process.waitForFinished();
        return false;
    }
    return true;
}

QString PrivatePostgres::State::log() const
{
    QFile file(folder.path() + QStringLiteral("/server.log"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(file.readAll().right(2000));
}

bool PrivatePostgres::State::start()
{
    if (!folder.isValid()) {
        error = QStringLiteral("cannot make a temporary folder");
        return false;
    }
    const QString initdb = findProgram(QStringLiteral("initdb"));
    if (initdb.isEmpty() || findProgram(QStringLiteral("pg_ctl")).isEmpty()) {
        error = QStringLiteral("initdb or pg_ctl not installed (Debian package postgresql-15)");
        return false;
    }
    bin = QFileInfo(initdb).absolutePath();
    const QString socket = folder.path() + QStringLiteral("/.s.PGSQL.%1").arg(port);
    if (QFile::encodeName(socket).size() >= qsizetype(sizeof(sockaddr_un::sun_path))) {
        error = QStringLiteral("the socket path %1 is too long for a Unix socket (TMPDIR)").arg(socket);
        return false;
    }
    if (!chooseAccount())
        return false;
    data = folder.path() + QStringLiteral("/data");
    // Byte order and English messages, as the embedded database gives them; no fsync: the
    // cluster lives as long as the test.
    if (!run(QStringLiteral("initdb"), {QStringLiteral("-D"), data, QStringLiteral("-U"), superuser,
                                        QStringLiteral("--no-locale"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                                        QStringLiteral("--no-sync"), QStringLiteral("-A"), QStringLiteral("trust")}))
        return false;
    if (!writeFile(data + QStringLiteral("/pg_hba.conf"),
                   QStringLiteral("local all %1 trust\nlocal all all scram-sha-256\n").arg(superuser))) {
        error = QStringLiteral("cannot write %1/pg_hba.conf").arg(data);
        return false;
    }
    return launch();
}

bool PrivatePostgres::State::launch()
{
    const QString options = QStringLiteral("-c listen_addresses= -c unix_socket_directories=%1 -c port=%2 "
                                           "-c fsync=off -c full_page_writes=off -c synchronous_commit=off")
                                .arg(folder.path())
                                .arg(port);
    if (!run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), data, QStringLiteral("-l"),
                                        folder.path() + QStringLiteral("/server.log"), QStringLiteral("-o"), options,
                                        QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"),
                                        QStringLiteral("start")}))
        return false;
    running = true;
    return true;
}

void PrivatePostgres::State::stop()
{
    running = false;
    // Also after a start that failed late: pg_ctl may give up waiting on a server that runs.
    if (data.isEmpty() || !QFile::exists(data + QStringLiteral("/postmaster.pid")))
        return;
    if (run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), data, QStringLiteral("-m"), QStringLiteral("fast"),
                                       QStringLiteral("-w"), QStringLiteral("stop")}))
        return;
    // A server that would not stop must not outlive its folder.
    QFile pidFile(data + QStringLiteral("/postmaster.pid"));
    if (pidFile.open(QIODevice::ReadOnly)) {
        const pid_t pid = pid_t(pidFile.readLine().trimmed().toLong());
        if (pid > 0)
            ::kill(pid, SIGKILL);
    }
}

PrivatePostgres::PrivatePostgres(const QString& superuser) : state_(std::make_unique<State>())
{
    state_->superuser = superuser;
    if (!state_->start()) {
        const QString why = state_->error;
        state_->stop();
        state_->error = why;
    }
}

PrivatePostgres::~PrivatePostgres()
{
    state_->stop();
}

bool PrivatePostgres::Running() const
{
    return state_->running;
}

const QString& PrivatePostgres::Error() const
{
    return state_->error;
}

QString PrivatePostgres::SocketFolder() const
{
    return state_->folder.path();
}

int PrivatePostgres::Port() const
{
    return state_->port;
}

QString PrivatePostgres::ConnectionString(const QString& user) const
{
    return QStringLiteral("host=%1 port=%2 dbname=postgres user=%3")
        .arg(SocketFolder())
        .arg(Port())
        .arg(user.isEmpty() ? state_->superuser : user);
}

QString PrivatePostgres::ProgramFolder() const
{
    return state_->bin;
}

bool PrivatePostgres::Stop()
{
    if (!state_->running)
        return false;
    state_->stop();
    return !QFile::exists(state_->data + QStringLiteral("/postmaster.pid"));
}

bool PrivatePostgres::Start()
{
    return !state_->running && !state_->data.isEmpty() && state_->launch();
}

bool PrivatePostgres::Execute(const QString& sql)
{
    QProcess psql;
    psql.setProcessChannelMode(QProcess::MergedChannels);
    psql.start(state_->bin + QStringLiteral("/psql"),
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                QStringLiteral("-d"), ConnectionString(), QStringLiteral("-c"), sql});
    if (!psql.waitForFinished(60000) || psql.exitStatus() != QProcess::NormalExit || psql.exitCode() != 0) {
        state_->error = QStringLiteral("psql failed (%1): %2").arg(psql.errorString(), QString::fromLocal8Bit(psql.readAll()));
        psql.kill();
        psql.waitForFinished();
        return false;
    }
    return true;
}
