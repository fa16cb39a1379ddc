#pragma once

#include "erp/demo/DemoDatabase.h"
#include "host/HostSettings.h"

#include <QApplication>
#include <QDate>
#include <QString>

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

}  // namespace hostdemo
