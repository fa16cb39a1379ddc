// Labels, memos and pop-up menus: the memo's line text, and menu shortcuts that act on the
// whole form before the focused control sees the key.
#include "VclFixture.h"

#include "vcl/Form.h"
#include "vcl/Label.h"
#include "vcl/Memo.h"
#include "vcl/MenuItem.h"
#include "vcl/PopupMenu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using vcl::Memo;
using vcl::MenuItem;
using vcl::PopupMenu;

namespace {

// Adds nothing to VclFixture, so these tests get the application object without the form, focus
// and menu that PopupMenuTest sets up.
class MemoTest : public VclFixture {};

// A shown form with an edit, a memo and a pop-up menu with two items: Enter and Ctrl+K.
class PopupMenuTest : public VclFixture {
protected:
    void SetUp() override
    {
        // Creates app, which the form takes by reference on the next line, so this has to run
        // first.
        VclFixture::SetUp();
        form = new vcl::Form(*app);
        auto* layout = new QVBoxLayout(form);
        edit = new QLineEdit(form);
        memo = new Memo(form);
        layout->addWidget(edit);
        layout->addWidget(memo);
        menu = new PopupMenu(form);
        enter = new MenuItem(QStringLiteral("Fechar"));
        enter->SetShortCut(QKeySequence(Qt::Key_Return));
        // Records the sender's caption, so a test sees which item ran and not merely that one did.
        // The cast relies on the item passing itself as sender.
        enter->OnClick = [this](QObject* sender) { chosen << static_cast<MenuItem*>(sender)->Caption(); };
        menu->Add(enter);
        ctrlK = new MenuItem(QStringLiteral("Copiar"));
        ctrlK->SetShortCut(QKeySequence(Qt::CTRL | Qt::Key_K));
        ctrlK->OnClick = [this](QObject* sender) { chosen << static_cast<MenuItem*>(sender)->Caption(); };
        menu->Add(ctrlK);
        memo->SetPopupMenu(menu);
        form->Show();
        QApplication::setActiveWindow(form);
        // Activation is only requested above and may arrive later, while the key tests need a
        // focused window. A failure here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }

    vcl::Form* form = nullptr;  // owned by app
    // The edit, memo and menu have the form as parent and are destroyed with it.
    QLineEdit* edit = nullptr;
    Memo* memo = nullptr;
    PopupMenu* menu = nullptr;
    MenuItem* enter = nullptr;
    MenuItem* ctrlK = nullptr;
    QStringList chosen;
};

}  // namespace

TEST_F(MemoTest, textGivesEveryLineFollowedByCrLf)
{
    struct Case {
        const char* name;
        QString set;
        QString text;
        int lines;
    };
    // Text ends each line with CR LF, whatever break was set, and a closing break opens no further
    // line. So "a\n\n" is two lines, "a" and an empty one, giving "a\r\n\r\n", while empty text
    // has no line at all.
    const Case cases[] = {
        {"empty", QString(), QString(), 0},
        {"one line", QStringLiteral("abc"), QStringLiteral("abc\r\n"), 1},
        {"a closing break is no extra line", QStringLiteral("abc\r\n"), QStringLiteral("abc\r\n"), 1},
        {"LF breaks", QStringLiteral("a\nb"), QStringLiteral("a\r\nb\r\n"), 2},
        {"CR breaks", QStringLiteral("a\rb"), QStringLiteral("a\r\nb\r\n"), 2},
        {"an empty line inside is kept", QStringLiteral("a\r\n\r\nb"), QStringLiteral("a\r\n\r\nb\r\n"), 3},
        {"an empty last line is kept", QStringLiteral("a\n\n"), QStringLiteral("a\r\n\r\n"), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Memo memo;
        // Earlier content proves that SetText replaces rather than appends. Without it the empty
        // case would pass even if SetText did nothing.
        memo.SetText(QStringLiteral("before"));
        memo.SetText(c.set);
        EXPECT_EQ(memo.Text(), c.text);
        EXPECT_EQ(memo.LineCount(), c.lines);
    }
}

TEST_F(MemoTest, readOnlyAndBorderlessAreItsOwnSettings)
{
    Memo memo;
    EXPECT_FALSE(memo.ReadOnly());
    EXPECT_TRUE(memo.Border());
    memo.SetReadOnly(true);
    memo.SetBorder(false);
    EXPECT_TRUE(memo.ReadOnly());
    EXPECT_FALSE(memo.Border());
    // The setting has to reach the frame Qt draws, not just be stored.
    EXPECT_EQ(memo.frameShape(), QFrame::NoFrame);
}

TEST_F(MemoTest, labelShowsAPictureOrACaptionAndNeverTakesTheFocus)
{
    vcl::Label label;
    label.SetCaption(QStringLiteral("&Nome"));
    EXPECT_EQ(label.Caption(), QStringLiteral("&Nome"));
    EXPECT_EQ(label.focusPolicy(), Qt::NoFocus);
    // Unequal sides, so that swapped width and height would show.
    QPixmap picture(7, 5);
    picture.fill(Qt::red);
    label.SetPicture(picture);
    EXPECT_EQ(label.pixmap().size(), QSize(7, 5));
    EXPECT_FALSE(label.Stretch());
    label.SetStretch(true);
    EXPECT_TRUE(label.hasScaledContents());
}

TEST_F(PopupMenuTest, aShortcutChoosesItsItemWhereverTheFocusIs)
{
    struct Case {
        const char* name;
        std::function<QWidget*()> focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QStringList chosen;
    };
    // Key and modifiers must both match, so Shift+Return and a plain K choose nothing. The keypad
    // is the one allowance: Key_Enter with KeypadModifier is matched as Key_Return with no
    // modifier.
    const Case cases[] = {
        {"Enter in an edit", [this] { return static_cast<QWidget*>(edit); }, Qt::Key_Return, Qt::NoModifier, {"Fechar"}},
        {"Enter in a memo that takes Enter itself", [this] { return static_cast<QWidget*>(memo); }, Qt::Key_Return,
         Qt::NoModifier, {"Fechar"}},
        {"keypad Enter counts as Return", [this] { return static_cast<QWidget*>(edit); }, Qt::Key_Enter,
         Qt::KeypadModifier, {"Fechar"}},
        {"on the form itself", [this] { return static_cast<QWidget*>(form); }, Qt::Key_Return, Qt::NoModifier, {"Fechar"}},
        {"with its modifier", [this] { return static_cast<QWidget*>(memo); }, Qt::Key_K, Qt::ControlModifier, {"Copiar"}},
        {"without the modifier it is a letter", [this] { return static_cast<QWidget*>(memo); }, Qt::Key_K,
         Qt::NoModifier, {}},
        {"Enter with a modifier is another key", [this] { return static_cast<QWidget*>(edit); }, Qt::Key_Return,
         Qt::ShiftModifier, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chosen.clear();
        // The plain K case types into the memo, so its text is reset along with the recorded
        // choices.
        memo->SetText(QString());
        QWidget* target = c.focus();
        target->setFocus();
        QTest::keyClick(target, c.key, c.modifiers);
        EXPECT_EQ(chosen, c.chosen);
    }
}

TEST_F(PopupMenuTest, aChosenShortcutNeverReachesTheControl)
{
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("ab"));
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("c"));
    // Had Return also reached the memo, the text would be "ab\r\nc\r\n".
    EXPECT_EQ(memo->Text(), QStringLiteral("abc\r\n"));
    EXPECT_EQ(chosen, QStringList{QStringLiteral("Fechar")});
}

TEST_F(PopupMenuTest, aDisabledOrHiddenItemLeavesTheKeyToTheControl)
{
    struct Case {
        const char* name;
        bool enabled;
        bool visible;
    };
    const Case cases[] = {
        {"disabled", false, true},
        {"hidden", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chosen.clear();
        // Both flags are set on each pass, so the hidden case starts from an item that is enabled
        // again.
        enter->setEnabled(c.enabled);
        enter->setVisible(c.visible);
        memo->SetText(QStringLiteral("a"));
        memo->setFocus();
        // With the cursor in front of the "a", Return would give "\r\na\r\n" instead of the
        // expected empty second line.
        memo->moveCursor(QTextCursor::End);
        QTest::keyClick(memo, Qt::Key_Return);
        EXPECT_TRUE(chosen.isEmpty());
        EXPECT_EQ(memo->Text(), QStringLiteral("a\r\n\r\n"));
    }
}

TEST_F(PopupMenuTest, anotherFormsKeysAreNotItsShortcuts)
{
    // Belongs to the same application but has no menu. The first form stays open with its Return
    // shortcut, so only the form that gets the key may decide.
    auto* other = new vcl::Form(*app);
    auto* otherEdit = new QLineEdit(other);
    other->Show();
    QApplication::setActiveWindow(other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(other));
    otherEdit->setFocus();
    QTest::keyClick(otherEdit, Qt::Key_Return);
    EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(PopupMenuTest, theHandlerBoundAtKeyTimeRunsAndItsErrorReachesTheApplication)
{
    QStringList handled;
    // The sender arrives as a plain QObject, so the object name set below tells which item raised
    // the error.
    app->OnException = [&](QObject* sender, const rtl::Exception& e) {
        handled << sender->objectName() + u':' + e.message();
    };
    enter->setObjectName(QStringLiteral("Fechar1"));
    // Replaces the handler after the item was added to the menu, so the key press has to read
    // OnClick at that moment and not a copy taken earlier. The exception must also be caught
    // before it leaves keyClick, or the check below is never reached.
    enter->OnClick = [](QObject*) { throw rtl::Exception(QStringLiteral("falhou")); };
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(handled, QStringList{QStringLiteral("Fechar1:falhou")});
}

TEST_F(PopupMenuTest, theMemosContextMenuRequestOpensItsPopupMenu)
{
    EXPECT_FALSE(menu->isVisible());
    // A right click lands on the text area inside the memo's frame.
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), memo->viewport()->mapToGlobal(QPoint(5, 5)));
    // sendEvent returns once the event is handled, so the menu has to open without waiting for a
    // choice; otherwise the visibility check would come too late.
    QApplication::sendEvent(memo->viewport(), &request);
    EXPECT_TRUE(menu->isVisible());
    // An open pop-up takes the mouse and keyboard input, so it is closed before the test ends.
    menu->hide();
}

TEST_F(PopupMenuTest, findShortCutNamesTheItemOfAKey)
{
    EXPECT_EQ(menu->FindShortCut(Qt::Key_Return, Qt::NoModifier), enter);
    // The lookup itself does the keypad matching, so callers can pass the event's key and
    // modifiers as they are.
    EXPECT_EQ(menu->FindShortCut(Qt::Key_Enter, Qt::KeypadModifier), enter);
    EXPECT_EQ(menu->FindShortCut(Qt::Key_K, Qt::ControlModifier), ctrlK);
    EXPECT_EQ(menu->FindShortCut(Qt::Key_K, Qt::NoModifier), nullptr);
    EXPECT_EQ(menu->FindShortCut(Qt::Key_Escape, Qt::NoModifier), nullptr);
}

TEST_F(PopupMenuTest, aControlsMenuTakesItsKeysThereBeforeTheFormsMenu)
{
    auto* editMenu = new PopupMenu(form);
    // Ties this menu to the edit although the form is its parent; the fixture's menu has no such
    // call and serves the whole form.
    editMenu->SetControl(edit);
    auto* search = new MenuItem(QStringLiteral("Localizar"));
    // The same key as the fixture's "Fechar" item, so both menus could answer Return in the edit.
    search->SetShortCut(QKeySequence(Qt::Key_Return));
    search->OnClick = [this](QObject* sender) { chosen << static_cast<MenuItem*>(sender)->Caption(); };
    editMenu->Add(search);

    // Focus is not moved between these clicks: the widget that receives the key decides which menu
    // is asked first.
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_K, Qt::ControlModifier);

    // The edit's Enter is its own menu's; elsewhere, and for keys the edit's menu lacks, the
    // form's menu acts.
    EXPECT_EQ(chosen, (QStringList{"Localizar", "Fechar", "Copiar"}));
}
