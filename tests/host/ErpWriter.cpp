// Another program writing to the ERP's database while the host works on it, as the ERP does
// while a billing clerk prints. Rows of the table TESTE_CONTADOR (ID, N) stand for its data.
//   erp_writer hold FILE       holds a write transaction (N of row 0 set to 99) until a line
//                              arrives on standard input, then commits
//   erp_writer loop FILE STOP  adds 1 to N of row 0, one commit at a time with a moment's work
//                              between commits, until the file STOP exists; then prints how
//                              many commits it made
// Prints "holding" / "started" when the transaction is held / the first commit is made.
// A failure is printed on standard error with status 1.
#include "db/sqlite/SqliteConnection.h"
#include "rtl/Exception.h"

#include <QFile>
#include <QString>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

void say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

void hold(db::sqlite::SqliteConnection& connection)
{
    connection.executeRaw(QStringLiteral("BEGIN IMMEDIATE; UPDATE TESTE_CONTADOR SET N = 99 WHERE ID = 0;"));
    say("holding");
    std::string line;
    std::getline(std::cin, line);
    connection.executeRaw(QStringLiteral("COMMIT"));
}

void loop(db::sqlite::SqliteConnection& connection, const QString& stop)
{
    long commits = 0;
    while (!QFile::exists(stop)) {
        connection.executeRaw(QStringLiteral("UPDATE TESTE_CONTADOR SET N = N + 1 WHERE ID = 0"));
        if (++commits == 1)
            say("started");
        QThread::msleep(1);
    }
    std::printf("%ld\n", commits);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 2 ? argv[1] : "";
    if (!(mode == "hold" && argc == 3) && !(mode == "loop" && argc == 4)) {
        std::fprintf(stderr, "usage: erp_writer hold FILE | erp_writer loop FILE STOP\n");
        return 2;
    }
    try {
        db::sqlite::SqliteConnection connection({QStringLiteral("SERVER NAME=") + QString::fromLocal8Bit(argv[2])});
        if (mode == "hold")
            hold(connection);
        else
            loop(connection, QString::fromLocal8Bit(argv[3]));
    } catch (const rtl::Exception& e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 1;
    }
    return 0;
}
