#include "db/sqlite/Savepoint.h"

#include "db/DatabaseError.h"
#include "db/sqlite/SqliteErrors.h"

#include <QByteArray>
#include <QString>
#include <sqlite3.h>

namespace db::sqlite {

Savepoint::Savepoint(sqlite3* db, const char* name)
    : db_(db), name_(name), beganTransaction_(sqlite3_get_autocommit(db) != 0)
{
    if (!execute("SAVEPOINT"))
        fail();
}

Savepoint::~Savepoint()
{
    if (released_)
        return;
    // SQLite itself rolls the whole transaction back on some errors (a full disk, say): then
    // there is nothing left to undo.
    if (beganTransaction_ && sqlite3_get_autocommit(db_))
        return;
    if (execute("ROLLBACK TO") && execute("RELEASE"))
        return;
    if (beganTransaction_)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Savepoint::release()
{
    if (!execute("RELEASE"))
        fail();
    released_ = true;
}

bool Savepoint::execute(const char* verb) const
{
    const QByteArray sql = QByteArray(verb) + ' ' + name_;
    return sqlite3_exec(db_, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

void Savepoint::fail() const
{
    throw EDatabaseError(oraMessage(sqlite3_extended_errcode(db_), QString::fromUtf8(sqlite3_errmsg(db_))));
}

}  // namespace db::sqlite
