#pragma once

#include "RoutineFixture.h"
#include "../support/Failure.h"
#include "../support/PrivatePostgres.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/DatabaseHandle.h"
#include "db/Engine.h"
#include "db/Query.h"
#include "db/sqlite/SqliteConnection.h"
#include "erp/ErpRoutines.h"
#include "erp/ErpSchema.h"

#include <QStringList>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <utility>
#include <vector>

using Binds = std::vector<std::pair<QString, rtl::Variant>>;

// One database session of a host on either backend: the embedded database (in memory, with the
// schema and the C++ routines) or a database of a PostgreSQL server where the ERP is installed;
// statements run through a Database component as the library runs them.
class BackendSession {
public:
    // The embedded backend.
    explicit BackendSession(const QString& user)
        : BackendSession(db::Engine::instance().OpenDatabase(
              QStringLiteral("ORACLE"), {QStringLiteral("SERVER NAME=:memory:"), QStringLiteral("USER NAME=") + user}))
    {
        erp::installSchema(*handle_->sqlite());
        erp::registerRoutines(*handle_->sqlite());
    }
    // A database that holds the ERP already: a server's (a keyword=value connection string) or
    // a file, which gets the C++ routines.
    BackendSession(const QString& serverName, const QString& user)
        : BackendSession(db::Engine::instance().OpenDatabase(
              QStringLiteral("ORACLE"), {QStringLiteral("SERVER NAME=") + serverName, QStringLiteral("USER NAME=") + user}))
    {
        if (!server())
            erp::registerRoutines(*handle_->sqlite());
    }
    ~BackendSession()
    {
        database_.SetHandle(nullptr);
        db::Engine::instance().CloseDatabase(handle_);
    }
    BackendSession(const BackendSession&) = delete;
    BackendSession& operator=(const BackendSession&) = delete;

    bool server() const { return handle_->sqlite() == nullptr; }
    // The embedded connection, for what only SQLite's own text can do; null on the server.
    db::sqlite::SqliteConnection* sqlite() const { return handle_->sqlite(); }
    QString backend() const { return server() ? QStringLiteral("server") : QStringLiteral("embedded"); }

    // The embedded routines read the role's password when they are registered; the server's
    // read it at each SET ROLE.
    void rereadRoutines()
    {
        if (!server())
            erp::registerRoutines(*handle_->sqlite());
    }
    // Every row of this embedded session's ERP tables into the target's tables of the same names,
    // through the target's components with bound values; the per-connection tables' rows become
    // the target connection's own.
    void copyRowsTo(BackendSession& target)
    {
        sqlite3_stmt* tables = nullptr;
        sqlite3_prepare_v2(handle_->sqlite()->handle(),
                           "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'ZEMAR%\\_\\_%' ESCAPE '\\'",
                           -1, &tables, nullptr);
        while (sqlite3_step(tables) == SQLITE_ROW) {
            const QString table =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(tables, 0))).replace(QLatin1String("__"), QLatin1String("."));
            auto rows = query(QStringLiteral("SELECT * FROM %1").arg(table));
            rows->Open();
            QStringList columns, binds;
            for (int f = 0; f < rows->FieldCount(); ++f) {
                columns << rows->Fields(f).FieldName();
                binds << u':' + rows->Fields(f).FieldName();
            }
            const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(table, columns.join(QStringLiteral(", ")), binds.join(QStringLiteral(", ")));
            for (; !rows->Eof(); rows->Next()) {
                Binds values;
                for (int f = 0; f < rows->FieldCount(); ++f)
                    values.emplace_back(columns[f], rows->Fields(f).AsVariant());
                target.exec(insert, values);
            }
        }
        sqlite3_finalize(tables);
    }

    std::unique_ptr<db::Query> query(const QString& text, const Binds& params = {})
    {
        auto q = std::make_unique<db::Query>(database_.DatabaseName());
        q->SQL().SetText(text);
        for (const auto& [name, value] : params)
            q->ParamByName(name).SetValue(value);
        return q;
    }
    void exec(const QString& text, const Binds& params = {}) { query(text, params)->ExecSQL(); }
    // The first row's fields as text ("" for null), fields joined by "|", rows as the list.
    QStringList rows(const QString& text, const Binds& params = {})
    {
        auto q = query(text, params);
        q->Open();
        QStringList out;
        for (; !q->Eof(); q->Next()) {
            QStringList fields;
            for (int f = 0; f < q->FieldCount(); ++f)
                fields << q->Fields(f).AsString();
            out << fields.join(u'|');
        }
        return out;
    }

private:
    explicit BackendSession(db::DatabaseHandle* handle) : handle_(handle)
    {
        static int sessions = 0;
        database_.SetDatabaseName(QStringLiteral("Base_%1").arg(++sessions));
        database_.SetDriverName(QStringLiteral("ORACLE"));
        database_.SetHandle(handle_);
    }

    db::DatabaseHandle* handle_;
    db::Database database_;
};

// A private PostgreSQL server, one per test program, with a database of its own per test.
class PrivateServer {
public:
    static PrivatePostgres& instance()
    {
        static PrivatePostgres server;
        return server;
    }
    // A new empty database on the server; its connection string, as user.
    static QString newDatabase(const QString& user = QStringLiteral("zemar"))
    {
        static int databases = 0;
        const QString name = QStringLiteral("erp_%1").arg(++databases);
        if (!instance().Execute(QStringLiteral("CREATE DATABASE %1").arg(name)))
            throw std::runtime_error(instance().Error().toStdString());
        return instance().ConnectionString(user) + QStringLiteral(" dbname=") + name;
    }
    // A login role of its own for a database user of the fixtures (lower case), with every right;
    // its password reaches libpq from the environment, as it would from a password file.
    static void addUser(const QString& user)
    {
        if (!instance().Execute(QStringLiteral("CREATE ROLE %1 LOGIN SUPERUSER PASSWORD 'senha-teste'").arg(user)))
            throw std::runtime_error(instance().Error().toStdString());
        qputenv("PGPASSWORD", "senha-teste");
    }
};
