#pragma once

#include "db/Database.h"
#include "db/Query.h"
#include "erp/demo/DemoDatabase.h"
#include "host/HostSession.h"
#include "host/HostSettings.h"

#include <QApplication>
#include <QDate>
#include <QString>
#include <QStringList>

// What the host's in-process tests share: the host's application object, made before the
// plug-in loads as a host must, and the demo database generated for the anchor day with the
// host's role password.
namespace hostdemo {

inline const QDate kAnchor(2026, 12, 15);

inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "zemar-host-test";
    static char* argv[] = {name, nullptr};
    if (!qApp)
        new QApplication(argc, argv);
}

inline void generate(const QString& file)
{
    erp::DemoOptions options;
    options.anchor = kAnchor;
    options.rolePassword = host::rolePassword();
    erp::generateDemoDatabase(file, options);
}

// The first column of a statement run on session, on a component of the test's own.
inline QStringList column(host::HostSession& session, const QString& text)
{
    db::Database database;
    database.SetDatabaseName(QStringLiteral("TEST_CHECK"));
    database.SetHandle(session.Handle());
    db::Query query(database.DatabaseName());
    query.SQL().SetText(text);
    query.Open();
    QStringList values;
    for (; !query.Eof(); query.Next())
        values << query.Fields(0).AsString();
    return values;
}

}  // namespace hostdemo
