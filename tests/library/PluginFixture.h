#pragma once

// The plug-in as a host meets it: the real libzemarlib.so loaded with dlopen into a process
// that already runs a QApplication, lent an in-memory ERP database of a host session. Its
// hidden state is read where it shows: the database, the engine's components (the engine is
// shared with the plug-in), Qt's top-level widgets and the dialog provider's standard error.
#include "db/Database.h"
#include "db/DatabaseHandle.h"
#include "db/Engine.h"
#include "db/Query.h"
#include "db/Session.h"
#include "db/sqlite/SqliteConnection.h"
#include "erp/ErpRoutineProvider.h"
#include "erp/ErpSchema.h"
#include "host/PluginLoader.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral("|")).toStdString() << ']';
}

class PluginTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The host's application object, made before the plug-in loads, as a host must.
        static int argc = 1;
        static char name[] = "test_library";
        static char* argv[] = {name, nullptr};
        if (!qApp)
            new QApplication(argc, argv);
        erp::provideRoutines();
    }

    void SetUp() override
    {
        handle = db::Engine::instance().OpenDatabase(
            QStringLiteral("ORACLE"),
            {QStringLiteral("SERVER NAME=:memory:"), QStringLiteral("USER NAME=ZEMAR_TESTE")});
        erp::installSchema(*handle->sqlite());
    }

    void TearDown() override
    {
        plugin.Unload();
        db::Engine::instance().CloseDatabase(handle);
    }

    void load() { plugin.Load(QStringLiteral(ZEMARLIB_PATH)); }

    void raw(const QString& sqliteText) { handle->sqlite()->executeRaw(sqliteText); }

    // One column of a statement run on the host's own component, never on the plug-in's.
    QStringList column(const QString& text, const QString& field)
    {
        db::Database database;
        database.SetDatabaseName(QStringLiteral("HOST_TEST"));
        database.SetHandle(handle);
        db::Query query(database.DatabaseName());
        query.SQL().SetText(text);
        query.Open();
        QStringList values;
        for (; !query.Eof(); query.Next())
            values << query.FieldByName(field).AsString();
        return values;
    }

    // The plug-in's database component, found by name in the engine both binaries share.
    static db::Database* pluginDatabase()
    {
        return db::Engine::instance().defaultSession().FindDatabase(QStringLiteral("Data_Base"));
    }

    // Live top-level widgets named name (deferred deletions carried out first).
    static QList<QWidget*> windows(const QString& name)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<QWidget*> found;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == name)
                found << widget;
        return found;
    }

    db::DatabaseHandle* handle = nullptr;
    host::PluginLoader plugin;
};
