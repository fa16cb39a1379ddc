#pragma once

#include "TestPaths.h"
#include "CaseStatement.h"
#include "../support/Failure.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/DatabaseHandle.h"
#include "db/Engine.h"
#include "db/Query.h"
#include "db/sqlite/SqliteConnection.h"
#include "erp/ErpRoutines.h"
#include "erp/ErpSchema.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral("|")).toStdString() << ']';
}

// One database session of a host: an in-memory ERP database with the schema and the routines,
// lent to a Database component, and statements run on it as the library runs them.
// The Oracle text of the case of schema_cases/<file> whose title starts with `name`
// ("== Q_ProdutoCaixa ..."), without its comment lines; a line "@path" brings in that statement
// file of the repository.
inline QString schemaCase(const QString& file, const QString& name)
{
    QFile f(QStringLiteral(SRCDIR "/schema_cases/") + file);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + file.toStdString());
    QStringList lines;
    bool inCase = false;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (line.startsWith(QLatin1String("== "))) {
            if (inCase)
                break;
            inCase = line.mid(3).startsWith(name + u' ');
        } else if (inCase && !line.startsWith(u'#')) {
            lines << caseStatementLines(line);
        }
    }
    if (lines.isEmpty())
        throw std::runtime_error("no case " + name.toStdString() + " in " + file.toStdString());
    return lines.join(u'\n');
}

class ErpSession {
public:
    explicit ErpSession(const QString& user, const QString& databaseName = QStringLiteral("Data_Base"))
    {
        handle_ = db::Engine::instance().OpenDatabase(
            QStringLiteral("ORACLE"), {QStringLiteral("SERVER NAME=:memory:"), QStringLiteral("USER NAME=") + user});
        database_.SetDatabaseName(databaseName);
        database_.SetDriverName(QStringLiteral("ORACLE"));
        database_.SetHandle(handle_);
        erp::installSchema(sqlite());
        erp::registerRoutines(sqlite());
    }
    ~ErpSession()
    {
        database_.SetHandle(nullptr);
        db::Engine::instance().CloseDatabase(handle_);
    }
    ErpSession(const ErpSession&) = delete;
    ErpSession& operator=(const ErpSession&) = delete;

    db::sqlite::SqliteConnection& sqlite() { return *handle_->sqlite(); }

    // Fixture rows, in SQLite's own text (tables as SCHEMA__TABLE, dates as day counts).
    void raw(const QString& sqliteText) { sqlite().executeRaw(sqliteText); }

    // A statement of the ERP's dialect with its parameters bound by name, as the library does.
    std::unique_ptr<db::Query> query(const QString& text, const std::vector<std::pair<QString, rtl::Variant>>& params = {})
    {
        auto q = std::make_unique<db::Query>(database_.DatabaseName());
        q->SQL().SetText(text);
        for (const auto& [name, value] : params)
            q->ParamByName(name).SetValue(value);
        return q;
    }
    std::unique_ptr<db::Query> open(const QString& text, const std::vector<std::pair<QString, rtl::Variant>>& params = {})
    {
        auto q = query(text, params);
        q->Open();
        return q;
    }
    void exec(const QString& text, const std::vector<std::pair<QString, rtl::Variant>>& params = {})
    {
        query(text, params)->ExecSQL();
    }

    // One column of every row, as text ("" for null), for comparing whole results at once.
    QStringList column(const QString& text, const QString& field,
                       const std::vector<std::pair<QString, rtl::Variant>>& params = {})
    {
        auto q = open(text, params);
        QStringList values;
        for (; !q->Eof(); q->Next())
            values << q->FieldByName(field).AsString();
        return values;
    }

private:
    db::Database database_;
    db::DatabaseHandle* handle_ = nullptr;
};

// A session of the demo user, with two companies.
class RoutineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        session = std::make_unique<ErpSession>(QStringLiteral("vendas01"));
        session->raw(QStringLiteral(
            "INSERT INTO ZEMAR_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES"
            " (1, 'Frigorífico Serra Azul Ltda'), (2, 'Distribuidora Campo Verde S/A');"));
    }

    ErpSession& s() { return *session; }

    std::unique_ptr<ErpSession> session;
};
