#pragma once

#include "../erp/RoutineFixture.h"

#include "rtl/Exception.h"
#include "vcl/Application.h"
#include "vcl/DialogProvider.h"
#include "vcl/Form.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// A module's application that records the errors reaching its handler, an ERP session of a user
// who may print everything, and the dialog provider unattended.
class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = std::make_unique<vcl::Application>(QStringLiteral("ZemarLib"));
        vcl::DialogProvider::instance().SetUnattended({});
        app->OnException = [this](QObject*, const rtl::Exception& e) { errors << e.message(); };
        connectAs(QStringLiteral("vendas01"), QStringLiteral("INSERT INTO ZEMAR__USUARIO (USUARIO, ADMINISTRADOR, ATIVO) "
                                                             "VALUES ('VENDAS01', 1, 1);"));
    }
    void TearDown() override
    {
        app.reset();
        session.reset();
    }

    // A fresh ERP database of user, holding rows (SQLite text).
    void connectAs(const QString& user, const QString& rows)
    {
        session.reset();
        session = std::make_unique<ErpSession>(user);
        session->raw(rows);
    }

    static void showActive(vcl::Form* form)
    {
        form->Show();
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }

    // Gives control the focus and waits until it has it.
    static void focus(QWidget* control)
    {
        control->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([control] { return control->hasFocus(); }));
    }

    std::unique_ptr<vcl::Application> app;
    std::unique_ptr<ErpSession> session;
    QStringList errors;
};
