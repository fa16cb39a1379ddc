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

    DemoSession(int scale, const QDate& anchor)
    {
        const QString file = dir.filePath(QStringLiteral("demo.db"));
        erp::DemoOptions options;
        options.scale = scale;
        options.anchor = anchor;
        options.rolePassword = QStringLiteral("bench");
        erp::generateDemoDatabase(file, options);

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
};
