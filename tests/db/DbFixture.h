#pragma once

#include "../support/Failure.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/DatabaseHandle.h"
#include "db/Engine.h"
#include "db/Query.h"
#include "db/Session.h"
#include "db/sqlite/SqliteConnection.h"

#include <gtest/gtest.h>

#include <ostream>

// Readable failure output for Qt's text types.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral("|")).toStdString() << ']';
}

// A host's view of the engine: an in-memory database opened in the default session, lent to a
// Database component named "Data_Base", as the library's data module holds it after DBSync.
class DbFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        handle = db::Engine::instance().OpenDatabase(
            QStringLiteral("ORACLE"), {QStringLiteral("SERVER NAME=:memory:"), QStringLiteral("USER NAME=zemar_teste")});
        database.SetDatabaseName(QStringLiteral("Data_Base"));
        database.SetDriverName(QStringLiteral("ORACLE"));
        database.SetHandle(handle);
    }

    void TearDown() override
    {
        database.SetHandle(nullptr);
        db::Engine::instance().CloseDatabase(handle);
    }

    db::sqlite::SqliteConnection& sqlite() { return *handle->sqlite(); }

    static void setSql(db::Query& q, const QString& text) { q.SQL().SetText(text); }

    db::Database database;
    db::DatabaseHandle* handle = nullptr;
};
