#include "VclFixture.h"

#include "db/DatabaseError.h"
#include "vcl/EAbort.h"
#include "vcl/Form.h"
#include "vcl/SpeedButton.h"

#include <QPointer>
#include <QTest>
#include <QWidget>
#include <functional>
#include <stdexcept>

using vcl::Application;
using vcl::Form;
using vcl::SpeedButton;

namespace {

struct RoutingCase {
    const char* name;
    std::function<void()> raise;
    bool reachesHandler;
    QString message;  // what the handler (or the plain box) gets
};

// Every error but the silent abort reaches the installed handler with its own message.
const RoutingCase kRoutingCases[] = {
    {"silentAbort", [] { vcl::Abort(); }, false, {}},
    {"databaseError",
     [] { throw db::EDatabaseError(QStringLiteral("ORA-00942: table or view does not exist")); }, true,
     QStringLiteral("ORA-00942: table or view does not exist")},
    {"standardError", [] { throw std::runtime_error("disk full"); }, true, QStringLiteral("disk full")},
};

class DispatchRouting : public VclFixture, public ::testing::WithParamInterface<RoutingCase> {};

}  // namespace

TEST_P(DispatchRouting, reachesTheInstalledHandlerUnlessSilentAndShowsNoBox)
{
    const RoutingCase& c = GetParam();
    QObject sender;
    QStringList received;
    QObject* receivedSender = nullptr;
    app->OnException = [&](QObject* s, const rtl::Exception& e) {
        received << e.message();
        receivedSender = s;
    };
    bool ran = true;
    const QStringList shown = providerOutput([&] { ran = app->Dispatch(&sender, c.raise); });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    if (c.reachesHandler) {
        EXPECT_EQ(received, QStringList{c.message});
        EXPECT_EQ(receivedSender, &sender);
    } else {
        EXPECT_TRUE(received.isEmpty());
    }
}

TEST_P(DispatchRouting, withoutHandlerShowsThePlainBoxUnlessSilent)
{
    const RoutingCase& c = GetParam();
    QObject sender;
    const QStringList shown = providerOutput([&] { app->Dispatch(&sender, c.raise); });
    if (c.reachesHandler)
        EXPECT_EQ(shown, QStringList{QStringLiteral("[error] ZemarLib: %1 -> OK").arg(c.message)});
    else
        EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Dispatch, DispatchRouting, ::testing::ValuesIn(kRoutingCases),
                         [](const auto& info) { return std::string(info.param.name); });

using DispatchTest = VclFixture;

TEST_F(DispatchTest, handlerGetsTheDatabaseErrorItselfNotACopyOfItsBase)
{
    int code = 0;
    app->OnException = [&](QObject*, const rtl::Exception& e) {
        if (auto* dbError = dynamic_cast<const db::EDatabaseError*>(&e))
            code = dbError->oraCode();
    };
    app->Dispatch(nullptr, [] { throw db::EDatabaseError(QStringLiteral("ORA-01476: divisor is equal to zero")); });
    EXPECT_EQ(code, 1476);
}

TEST_F(DispatchTest, errorOfTheHandlerItselfIsShownPlainAndGoesNoFurther)
{
    app->OnException = [](QObject*, const rtl::Exception&) { throw std::runtime_error("translation failed"); };
    const QStringList shown = providerOutput([&] {
        EXPECT_NO_THROW(app->Dispatch(nullptr, [] { throw db::EDatabaseError(QStringLiteral("ORA-1")); }));
    });
    EXPECT_EQ(shown, QStringList{QStringLiteral("[error] ZemarLib: translation failed -> OK")});
}

TEST_F(DispatchTest, boundHandlerGetsTheSenderAndAnEmptyOneCountsAsRun)
{
    QObject sender;
    QObject* seen = nullptr;
    EXPECT_TRUE(app->Dispatch(&sender, vcl::TNotifyEvent([&](QObject* s) { seen = s; })));
    EXPECT_EQ(seen, &sender);
    EXPECT_TRUE(app->Dispatch(&sender, vcl::TNotifyEvent()));
}

TEST_F(DispatchTest, clickOfAButtonInAFormReachesItsModulesHandlerNotAnotherModules)
{
    Application other(QStringLiteral("Host"));
    QStringList hostErrors, libraryErrors;
    other.OnException = [&](QObject*, const rtl::Exception& e) { hostErrors << e.message(); };
    app->OnException = [&](QObject*, const rtl::Exception& e) { libraryErrors << e.message(); };
    Form form(*app);
    auto* panel = new QWidget(&form);
    auto* button = new SpeedButton(panel);
    button->OnClick = [](QObject*) { throw db::EDatabaseError(QStringLiteral("ORA-00001: unique constraint")); };
    QTest::mouseClick(button, Qt::LeftButton);  // the exception must not cross Qt's signal
    EXPECT_EQ(libraryErrors, QStringList{QStringLiteral("ORA-00001: unique constraint")});
    EXPECT_TRUE(hostErrors.isEmpty());
    EXPECT_EQ(Application::Of(button), app.get());
}

TEST_F(DispatchTest, buttonOutsideAnyFormShowsItsErrorPlainAndItsAbortNot)
{
    SpeedButton button;
    EXPECT_EQ(Application::Of(&button), nullptr);
    button.OnClick = [](QObject*) { throw rtl::Exception(QStringLiteral("sem formulário")); };
    EXPECT_EQ(providerOutput([&] { QTest::mouseClick(&button, Qt::LeftButton); }),
              QStringList{QStringLiteral("[error] sem formulário -> OK")});
    button.OnClick = [](QObject*) { vcl::Abort(); };
    EXPECT_TRUE(providerOutput([&] { QTest::mouseClick(&button, Qt::LeftButton); }).isEmpty());
}

TEST_F(DispatchTest, onClickReplacedAtRunTimeRunsTheNewHandlerWhichMayCallTheOld)
{
    Form form(*app);
    auto* button = new SpeedButton(&form);
    QStringList calls;
    button->OnClick = [&](QObject* sender) { calls << QStringLiteral("original from %1").arg(sender == button); };
    // What the print form's click guard does: keep the bound handler, bind a wrapper.
    vcl::TNotifyEvent kept = button->OnClick;
    button->OnClick = [&, kept](QObject* sender) {
        calls << QStringLiteral("guard");
        kept(sender);
    };
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("guard"), QStringLiteral("original from 1")}));
}

TEST_F(DispatchTest, clickByCodeLetsTheErrorReachTheCaller)
{
    Form form(*app);
    SpeedButton* button = new SpeedButton(&form);
    button->setEnabled(false);
    button->OnClick = [](QObject*) { throw rtl::Exception(QStringLiteral("para o chamador")); };
    EXPECT_THROW(button->Click(), rtl::Exception);
}

namespace {

// A form whose constructor binds its creation handler, as the library's forms do.
class BindsOnCreate : public Form {
public:
    BindsOnCreate(Application& owner, QStringList& log, bool fail) : Form(owner)
    {
        OnCreate = [&log, fail, this](QObject* sender) {
            log << QStringLiteral("created %1").arg(sender == this);
            if (fail)
                throw rtl::Exception(QStringLiteral("falhou na criação"));
        };
    }
};

}  // namespace

TEST_F(DispatchTest, createFormRunsTheCreationHandlerBoundByTheConstructorAndRoutesItsError)
{
    QStringList log, errors;
    app->OnException = [&](QObject*, const rtl::Exception& e) { errors << e.message(); };
    BindsOnCreate* ok = app->CreateForm<BindsOnCreate>(log, false);
    BindsOnCreate* failed = app->CreateForm<BindsOnCreate>(log, true);
    EXPECT_EQ(log, (QStringList{QStringLiteral("created 1"), QStringLiteral("created 1")}));
    EXPECT_EQ(errors, QStringList{QStringLiteral("falhou na criação")});
    ASSERT_NE(failed, nullptr);  // the form exists all the same
    EXPECT_FALSE(ok->isVisible());
}

using ApplicationTest = VclFixture;

TEST_F(ApplicationTest, formListKeepsCreationOrderAndForgetsDeletedForms)
{
    Form* first = new Form(*app);
    Form* second = new Form(*app);
    Form* third = new Form(*app);
    Application other;
    Form foreign(other);
    ASSERT_EQ(app->FormCount(), 3);
    EXPECT_EQ(app->Forms(0), first);
    EXPECT_EQ(app->Forms(2), third);
    delete second;
    ASSERT_EQ(app->FormCount(), 2);
    EXPECT_EQ(app->Forms(1), third);
    EXPECT_EQ(other.FormCount(), 1);
}

TEST_F(ApplicationTest, teardownDeletesTheFormsStillAliveTheLastFirst)
{
    QStringList order;
    for (const QString& name : {QStringLiteral("A"), QStringLiteral("B")}) {
        Form* form = new Form(*app);
        form->SetName(name);
        QObject::connect(form, &QObject::destroyed, [&order, name] { order << name; });
    }
    app.reset();
    EXPECT_EQ(order, (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
}

TEST_F(ApplicationTest, releasedFormLivesUntilEventsAreHandledAndLeavesNothingPendingAtTeardown)
{
    QPointer<Form> handled = new Form(*app);
    handled->Release();
    EXPECT_FALSE(handled.isNull());  // deferred, so a handler of the form may release it
    EXPECT_EQ(app->FormCount(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(handled.isNull());
    EXPECT_EQ(app->FormCount(), 0);

    // Released inside a handler, then the module goes away before any event is handled.
    QPointer<Form> pending = new Form(*app);
    int destroyed = 0;
    QObject::connect(pending, &QObject::destroyed, [&] { ++destroyed; });
    app->Dispatch(pending, [&] { pending->Release(); });
    QPointer<QObject> orphan = new QObject;  // released by the module outside any form
    app->Dispatch(nullptr, [&] { orphan->deleteLater(); });
    app.reset();
    EXPECT_TRUE(pending.isNull());
    EXPECT_TRUE(orphan.isNull());
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ApplicationTest, hiddenWindowIsMadeOnceAndNeverShown)
{
    EXPECT_EQ(app->Handle(), nullptr);
    app->CreateHandle();
    QWidget* handle = app->Handle();
    ASSERT_NE(handle, nullptr);
    app->CreateHandle();
    EXPECT_EQ(app->Handle(), handle);
    EXPECT_TRUE(handle->isWindow());
    EXPECT_FALSE(handle->isVisible());
}

TEST_F(ApplicationTest, processApplicationOutlivesTheModuleThatMadeIt)
{
    QCoreApplication* qt = QCoreApplication::instance();
    ASSERT_NE(qt, nullptr);
    app.reset();
    EXPECT_EQ(QCoreApplication::instance(), qt);
    Application again;
    EXPECT_EQ(QCoreApplication::instance(), qt);
    EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());
}
