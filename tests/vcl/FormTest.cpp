/*
 * Exercises a form's life: modal loops and their results, closes that handlers allow, refuse or
 * fail in, modeless close actions, key preview and the active control. The fixture builds one form
 * with two edits and an OK button whose click sets the modal result. ShowModal blocks until its
 * loop ends, so the modal tests queue their steps with whenModal before calling it and check the
 * returned value afterwards. Tests that type into an edit first make the window active and then
 * focus the edit. Errors thrown in handlers are collected through the application's OnException.
 */
#include "VclFixture.h"

#include "vcl/EAbort.h"
#include "vcl/Form.h"
#include "vcl/SpeedButton.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

using vcl::CloseAction;
using vcl::Form;
using vcl::SpeedButton;

namespace {

// A form with an OK button that ends it confirmed, and two edits.
class FormFixture : public VclFixture {
protected:
    void SetUp() override
    {
        // The base fixture must run first, because the form is constructed on the app it provides.
        VclFixture::SetUp();
        form = new Form(*app);
        auto* layout = new QVBoxLayout(form);
        first = new QLineEdit(form);
        second = new QLineEdit(form);
        ok = new SpeedButton(form);
        ok->setText(QStringLiteral("&OK"));
        ok->OnClick = [this](QObject*) { form->SetModalResult(vcl::mrOk); };
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(ok);
    }

    // Runs step from inside the next modal loop.
    static void whenModal(std::function<void()> step) { QTimer::singleShot(0, std::move(step)); }

    // Keyboard focus goes to the active window, so tests that focus an edit and type call this
    // before SetActiveControl. The fatal assertion ends only this helper; the calling test still
    // goes on.
    void showActive()
    {
        form->Show();
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }

    Form* form = nullptr;  // owned by app
    QLineEdit* first = nullptr;
    QLineEdit* second = nullptr;
    SpeedButton* ok = nullptr;
};

}  // namespace

TEST_F(FormFixture, showModalReturnsTheModalResultSetByAButtonAndHidesTheForm)
{
    bool visibleWhileModal = false;
    // The step checks visibility from inside the loop and stores it, since by the time ShowModal
    // returns the form is hidden again.
    whenModal([&] {
        visibleWhileModal = form->isVisible() && form->isModal();
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    EXPECT_EQ(form->ShowModal(), vcl::mrOk);
    EXPECT_TRUE(visibleWhileModal);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->isModal());
}

TEST_F(FormFixture, resultSetWhileShowingIsDroppedAndTheLoopWaitsForTheNextOne)
{
    int shown = 0;
    // OnShow sets mrOk before the loop waits. Were that result kept, ShowModal would return mrOk
    // without reaching the queued step; the expected mrNo proves it was dropped.
    form->OnShow = [&](QObject*) {
        ++shown;
        form->SetModalResult(vcl::mrOk);
    };
    whenModal([&] { form->SetModalResult(vcl::mrNo); });
    EXPECT_EQ(form->ShowModal(), vcl::mrNo);
    EXPECT_EQ(shown, 1);
}

TEST_F(FormFixture, refusedCloseKeepsTheModalFormOpenUntilAllowed)
{
    int asked = 0;
    // The counter decides the answer: the first question gives 1 > 1, a refusal, and the second
    // gives 2 > 1, which lets the form close.
    form->OnCloseQuery = [&](QObject*, bool& canClose) { canClose = ++asked > 1; };
    whenModal([&] {
        form->SetModalResult(vcl::mrOk);
        // Queued from within the first step, this one runs on a later turn of the same loop, after
        // the refused close has been dealt with and the result cleared.
        whenModal([&] {
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(form->ModalResult(), vcl::mrNone);  // a refused close clears the result
            form->SetModalResult(vcl::mrYes);
        });
    });
    EXPECT_EQ(form->ShowModal(), vcl::mrYes);
    EXPECT_EQ(asked, 2);
}

TEST_F(FormFixture, errorWhileAskingToCloseIsRoutedAndTheModalFormStays)
{
    QStringList errors;
    app->OnException = [&](QObject*, const rtl::Exception& e) { errors << e.message(); };
    bool fail = true;
    form->OnCloseQuery = [&](QObject*, bool&) {
        // The exchange yields true once and false from then on, so the first Close throws and the
        // second passes with canClose untouched.
        if (std::exchange(fail, false))
            throw rtl::Exception(QStringLiteral("não fecha"));
    };
    whenModal([&] {
        form->Close();
        // The first Close failed and left the loop running; this second one ends it, and a close
        // without a result of its own gives mrCancel.
        whenModal([&] { form->Close(); });
    });
    EXPECT_EQ(form->ShowModal(), vcl::mrCancel);
    EXPECT_EQ(errors, QStringList{QStringLiteral("não fecha")});
}

TEST_F(FormFixture, windowFrameCloseEndsAModalFormWithCancel)
{
    // Goes through QWidget::close rather than the form's own Close, and must end the loop with the
    // same mrCancel.
    whenModal([&] { form->close(); });  // what the window system's close button does
    EXPECT_EQ(form->ShowModal(), vcl::mrCancel);
}

TEST_F(FormFixture, showModalOfAVisibleFormIsRefused)
{
    form->Show();
    EXPECT_THROW(form->ShowModal(), rtl::Exception);
    EXPECT_TRUE(form->isVisible());
}

// Shown counts 1 after the first Show, stays at 1 for the second, and reaches 2 when the form is
// shown again after Close has hidden it.
TEST_F(FormFixture, showRunsOnShowEachTimeTheFormBecomesVisible)
{
    int shown = 0;
    form->OnShow = [&](QObject*) { ++shown; };
    form->Show();
    form->Show();  // already visible: no second show
    form->Close();
    form->Show();
    EXPECT_EQ(shown, 2);
}

namespace {

// One modeless close: allow is the answer to OnCloseQuery and action the one OnClose picks.
// visibleAfter is checked right after Close, deletedAfterEvents only once deferred deletes have
// run.
struct ModelessCloseCase {
    const char* name;
    bool allow;
    CloseAction action;
    bool visibleAfter;
    bool deletedAfterEvents;
};

// The default action of a modeless close is to hide; Free hides and releases.
const ModelessCloseCase kModelessCloseCases[] = {
    {"defaultHides", true, CloseAction::Hide, false, false},
    {"refusedStaysOpen", false, CloseAction::Hide, true, false},
    {"actionNoneStaysOpen", true, CloseAction::None, true, false},
    {"actionFreeReleases", true, CloseAction::Free, false, true},
};

class ModelessClose : public FormFixture, public ::testing::WithParamInterface<ModelessCloseCase> {};

}  // namespace

TEST_P(ModelessClose, endsAsTheHandlersDecide)
{
    const ModelessCloseCase& c = GetParam();
    // The guarded pointer turns null when the form is destroyed, which the raw form pointer could
    // not show.
    QPointer<Form> watched = form;
    form->OnCloseQuery = [&](QObject*, bool& canClose) { canClose = c.allow; };
    bool toldToClose = false;
    form->OnClose = [&](QObject*, CloseAction& action) {
        toldToClose = true;
        // The handler is handed the default action, Hide, and may replace it before the form acts
        // on it.
        EXPECT_EQ(action, CloseAction::Hide);
        action = c.action;
    };
    form->Show();
    form->Close();
    // OnClose runs only after OnCloseQuery has allowed the close, so a refusal leaves toldToClose
    // false and the case's action unused.
    EXPECT_EQ(toldToClose, c.allow);
    EXPECT_EQ(form->isVisible(), c.visibleAfter);
    // No event loop runs here, so deferred deletes must be delivered by hand. Until then a
    // released form is still alive, which is why isVisible can be read above.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(watched.isNull(), c.deletedAfterEvents);
}

// The lambda makes each case's name part of its test name, so the names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Form, ModelessClose, ::testing::ValuesIn(kModelessCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormFixture, escapeAndEnterDoNothingOnTheirOwn)
{
    form->Show();
    QTest::keyClick(form, Qt::Key_Escape);
    QTest::keyClick(form, Qt::Key_Return);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->ModalResult(), vcl::mrNone);
}

namespace {

struct PreviewCase {
    const char* name;
    bool keyPreview;
    bool swallow;
    QString textAfter;  // what the edit holds after typing "ab"
    // Entries are the key, a colon and the edit's text at that moment: "b:a" means the form saw b
    // while the edit held only a. A swallowed a leaves "b:" instead.
    QStringList previewed;
};

const PreviewCase kPreviewCases[] = {
    {"previewOnPassesKeys", true, false, QStringLiteral("ab"), {QStringLiteral("a:"), QStringLiteral("b:a")}},
    {"previewOnSwallowsKeys", true, true, QString(), {QStringLiteral("a:"), QStringLiteral("b:")}},
    {"previewOffLeavesKeysToTheControl", false, true, QStringLiteral("ab"), {}},
};

class KeyPreview : public FormFixture, public ::testing::WithParamInterface<PreviewCase> {};

}  // namespace

TEST_P(KeyPreview, formSeesEachKeyBeforeTheFocusedControl)
{
    const PreviewCase& c = GetParam();
    form->KeyPreview = c.keyPreview;
    QStringList previewed;  // each key with the edit's text when the form saw it
    form->OnKeyPress = [&](QObject* sender, QChar& key) {
        EXPECT_EQ(sender, form);
        previewed << QString(key) + u':' + first->text();
        // Setting the key to a null character is how the handler swallows it; the edit then never
        // receives it.
        if (c.swallow)
            key = QChar();
    };
    showActive();
    form->SetActiveControl(first);
    QTest::keyClicks(first, QStringLiteral("ab"));
    EXPECT_EQ(first->text(), c.textAfter);
    EXPECT_EQ(previewed, c.previewed);
}

INSTANTIATE_TEST_SUITE_P(Form, KeyPreview, ::testing::ValuesIn(kPreviewCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormFixture, keyTheControlIgnoresIsPreviewedOnceThoughItTravelsUpToTheForm)
{
    // A line edit lets Enter go on to its parents; the form must not see it a second time.
    form->KeyPreview = true;
    int enters = 0;
    // Character 13 is the carriage return that the Return key carries; the comparison adds 1 for
    // it and 0 for other keys.
    form->OnKeyPress = [&](QObject*, QChar& key) { enters += key == QChar(13); };
    showActive();
    form->SetActiveControl(first);
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(enters, 1);
}

TEST_F(FormFixture, errorInKeyPreviewIsRoutedAndTheKeyIsSwallowed)
{
    QStringList errors;
    app->OnException = [&](QObject*, const rtl::Exception& e) { errors << e.message(); };
    form->KeyPreview = true;
    // Of "xyz", x raises an error that is reported, y aborts silently, and both are swallowed; z
    // passes. The edit ends with "z" and one message is collected.
    form->OnKeyPress = [&](QObject*, QChar& key) {
        if (key == u'x')
            throw rtl::Exception(QStringLiteral("tecla recusada"));
        if (key == u'y')
            vcl::Abort();
    };
    showActive();
    form->SetActiveControl(first);
    QTest::keyClicks(first, QStringLiteral("xyz"));
    EXPECT_EQ(first->text(), QStringLiteral("z"));
    EXPECT_EQ(errors, QStringList{QStringLiteral("tecla recusada")});
}

TEST_F(FormFixture, clearingTheActiveControlEndsItsEditNow)
{
    int finished = 0;
    QObject::connect(first, &QLineEdit::editingFinished, [&] { ++finished; });
    showActive();
    form->SetActiveControl(first);
    EXPECT_EQ(form->ActiveControl(), first);
    QTest::keyClicks(first, QStringLiteral("12"));
    // Taking the focus away makes the line edit emit editingFinished at once, so the count is
    // checked without processing events.
    form->SetActiveControl(nullptr);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(form->ActiveControl(), nullptr);
    form->SetActiveControl(second);
    EXPECT_EQ(form->ActiveControl(), second);
}
