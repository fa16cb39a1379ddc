#include "support/PrivateCups.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cups/cups.h>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// A listening socket on 127.0.0.1 at a port the system chose; -1 when none could be made.
int listenOnLoopback(int* port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, 4) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    *port = ntohs(address.sin_port);
    return fd;
}

// The administration programs live in sbin, which an ordinary PATH may leave out.
QString findProgram(const QString& name)
{
    const QString found = QStandardPaths::findExecutable(name);
    if (!found.isEmpty())
        return found;
    return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
}

bool writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

}  // namespace

struct PrivateCups::State {
    QString queue;
    QString error;
    QString lpadmin;
    QString lpstat;
    QString server;
    QTemporaryDir folder;
    QProcess cupsd;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    std::optional<QByteArray> previousServer;
    bool serverSet = false;

    int listenFd = -1;
    std::thread listener;
    std::atomic<bool> stop{false};
    mutable std::mutex mutex;
    mutable std::condition_variable arrived;
    QByteArray received;

    bool start();
    bool startListener(int* port);
    bool writeConfiguration(int port);
    bool waitUntilRunning();
    bool run(const QString& program, const QStringList& arguments, QString* output = nullptr);
    QString errorLog() const;
    void listen();
    void receive(int client);
};

bool PrivateCups::State::startListener(int* port)
{
    listenFd = listenOnLoopback(port);
    if (listenFd < 0) {
        error = QStringLiteral("cannot listen on 127.0.0.1");
        return false;
    }
    listener = std::thread([this] { listen(); });
    return true;
}

// The socket backend connects once per job, sends it and closes its side.
void PrivateCups::State::listen()
{
    while (!stop) {
        pollfd waiting{listenFd, POLLIN, 0};
        if (::poll(&waiting, 1, 100) <= 0)
            continue;
        const int client = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0) {
            receive(client);
            ::close(client);
        }
    }
}

void PrivateCups::State::receive(int client)
{
    char buffer[4096];
    while (!stop) {
        pollfd waiting{client, POLLIN, 0};
        if (::poll(&waiting, 1, 100) <= 0)
            continue;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        std::lock_guard lock(mutex);
        received.append(buffer, n);
        arrived.notify_all();
    }
}

bool PrivateCups::State::writeConfiguration(int port)
{
    const QString dir = folder.path();
    for (const char* sub : {"spool", "cache", "state", "ssl", "tmp"})
        QDir(dir).mkpath(QLatin1String(sub));
    const QString cupsd = QStringLiteral(
                              "Listen 127.0.0.1:%1\n"
                              "Browsing Off\n"
                              "WebInterface No\n"
                              "LogLevel warn\n"
                              "DefaultAuthType None\n"
                              "<Location />\n"
                              "  Order allow,deny\n"
                              "  Allow all\n"
                              "</Location>\n"
                              "<Policy default>\n"
                              "  <Limit All>\n"
                              "    Order allow,deny\n"
                              "    Allow all\n"
                              "  </Limit>\n"
                              "</Policy>\n")
                              .arg(port);
    const QString files = QStringLiteral(
                              "ServerRoot %1\n"
                              "RequestRoot %1/spool\n"
                              "CacheDir %1/cache\n"
                              "StateDir %1/state\n"
                              "TempDir %1/tmp\n"
                              "AccessLog %1/access_log\n"
                              "ErrorLog %1/error_log\n"
                              "PageLog %1/page_log\n"
                              "ServerBin /usr/lib/cups\n"
                              "DataDir /usr/share/cups\n"
                              "ServerKeychain %1/ssl\n")
                              .arg(dir);
    if (!writeFile(dir + QStringLiteral("/cupsd.conf"), cupsd)
        || !writeFile(dir + QStringLiteral("/cups-files.conf"), files)) {
        error = QStringLiteral("cannot write the scheduler's configuration in %1").arg(dir);
        return false;
    }
    return true;
}

bool PrivateCups::State::run(const QString& program, const QStringList& arguments, QString* output)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(15000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        error = QStringLiteral("%1 %2 failed: %3").arg(program, arguments.join(u' '),
                                                       QString::fromLocal8Bit(process.readAllStandardError()));
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return true;
}

QString PrivateCups::State::errorLog() const
{
    QFile log(folder.path() + QStringLiteral("/error_log"));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(log.readAll().right(2000));
}

bool PrivateCups::State::waitUntilRunning()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
        if (cupsd.state() != QProcess::Running) {
            error = QStringLiteral("cupsd stopped: %1").arg(errorLog());
            return false;
        }
        // Until the scheduler listens, lpstat fails; only its last failure is worth keeping.
        QString output;
        if (run(lpstat, {QStringLiteral("-r")}, &output) && output.contains(QLatin1String("scheduler is running"))) {
            error.clear();
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    error = QStringLiteral("the scheduler did not report running within 15 s: %1").arg(errorLog());
    return false;
}

bool PrivateCups::State::start()
{
    if (!folder.isValid()) {
        error = QStringLiteral("cannot make a temporary folder");
        return false;
    }
    const QString program = findProgram(QStringLiteral("cupsd"));
    lpadmin = findProgram(QStringLiteral("lpadmin"));
    lpstat = findProgram(QStringLiteral("lpstat"));
    if (program.isEmpty() || lpadmin.isEmpty() || lpstat.isEmpty()) {
        error = QStringLiteral("cupsd, lpadmin or lpstat not installed (Debian packages cups, cups-client)");
        return false;
    }
    int printerPort = 0;
    if (!startListener(&printerPort))
        return false;
    // The scheduler's port: free when asked, taken by cupsd a moment later.
    int schedulerPort = 0;
    const int probe = listenOnLoopback(&schedulerPort);
    if (probe < 0) {
        error = QStringLiteral("no free port on 127.0.0.1");
        return false;
    }
    ::close(probe);
    if (!writeConfiguration(schedulerPort))
        return false;

    server = QStringLiteral("127.0.0.1:%1").arg(schedulerPort);
    environment.insert(QStringLiteral("CUPS_SERVER"), server);
    const QString dir = folder.path();
    cupsd.setProcessEnvironment(environment);
    cupsd.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    cupsd.start(program, {QStringLiteral("-f"), QStringLiteral("-c"), dir + QStringLiteral("/cupsd.conf"),
                          QStringLiteral("-s"), dir + QStringLiteral("/cups-files.conf")});
    if (!cupsd.waitForStarted(5000)) {
        error = QStringLiteral("cupsd did not start: %1").arg(cupsd.errorString());
        return false;
    }
    if (!waitUntilRunning())
        return false;
    if (!run(lpadmin, {QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"),
                       QStringLiteral("socket://127.0.0.1:%1").arg(printerPort)}))
        return false;

    if (qEnvironmentVariableIsSet("CUPS_SERVER"))
        previousServer = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", server.toUtf8());
    cupsSetServer(server.toUtf8().constData());
    serverSet = true;
    return true;
}

PrivateCups::PrivateCups(const QString& queue) : state_(std::make_unique<State>())
{
    state_->queue = queue;
    state_->start();
}

PrivateCups::~PrivateCups()
{
    State& s = *state_;
    if (s.serverSet) {
        if (s.previousServer)
            qputenv("CUPS_SERVER", *s.previousServer);
        else
            qunsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
    }
    if (s.cupsd.state() != QProcess::NotRunning) {
        s.cupsd.terminate();
        if (!s.cupsd.waitForFinished(10000)) {
            s.cupsd.kill();
            s.cupsd.waitForFinished();
        }
    }
    s.stop = true;
    if (s.listener.joinable())
        s.listener.join();
    if (s.listenFd >= 0)
        ::close(s.listenFd);
}

bool PrivateCups::Running() const
{
    return state_->serverSet;
}

const QString& PrivateCups::Error() const
{
    return state_->error;
}

const QString& PrivateCups::Queue() const
{
    return state_->queue;
}

const QString& PrivateCups::Server() const
{
    return state_->server;
}

QByteArray PrivateCups::WaitForBytes(qsizetype count, int timeoutMs) const
{
    std::unique_lock lock(state_->mutex);
    state_->arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [this, count] { return state_->received.size() >= count; });
    return state_->received;
}
