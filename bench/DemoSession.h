#pragma once

#include "db/Database.h"
#include "db/DatabaseHandle.h"
#include "db/Engine.h"
#include "db/sqlite/SqliteConnection.h"
#include "erp/ErpRoutines.h"
#include "erp/demo/DemoDatabase.h"
#include "vcl/Application.h"
#include "vcl/DialogProvider.h"

#include <QDate>
#include <QTemporaryDir>

#include <memory>

// The plug-in's side of a benchmark: its application, with the dialogs unattended, and the
// database "Data_Base" of the demo user on a demo database of scale (about 3,000 order items per
// unit) and anchor day, generated into a temporary folder, with the ERP's routines registered.
struct DemoSession {
    QTemporaryDir dir;
    std::unique_ptr<vcl::Application> app;
    db::DatabaseHandle* handle = nullptr;
    db::Database database;

    DemoSession(int scale, const QDate& anchor) { open(generate(dir.filePath(QStringLiteral("demo.db")), scale, anchor)); }

    /// The same over a demo database already made (file), which it may change.
    explicit DemoSession(const QString& file) { open(file); }

    void open(const QString& file)
    {
        app = std::make_unique<vcl::Application>(QStringLiteral("ZemarLib"));
        vcl::DialogProvider::instance().SetUnattended({});
        handle = db::Engine::instance().OpenDatabase(
            QStringLiteral("ORACLE"), {QStringLiteral("SERVER NAME=") + file, QStringLiteral("USER NAME=") + erp::demoUserName()});
        database.SetDatabaseName(QStringLiteral("Data_Base"));
        database.SetDriverName(QStringLiteral("ORACLE"));
        database.SetHandle(handle);
        erp::registerRoutines(*handle->sqlite());
    }
    ~DemoSession()
    {
        database.SetHandle(nullptr);
        db::Engine::instance().CloseDatabase(handle);
    }
    DemoSession(const DemoSession&) = delete;
    DemoSession& operator=(const DemoSession&) = delete;

    /// Writes a demo database of scale and anchor day to file; returns file.
    static QString generate(const QString& file, int scale, const QDate& anchor)
    {
        erp::DemoOptions options;
        options.scale = scale;
        options.anchor = anchor;
        options.rolePassword = QStringLiteral("bench");
        erp::generateDemoDatabase(file, options);
        return file;
    }
};
