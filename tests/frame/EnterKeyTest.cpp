// Enter as field advance in both base forms: edits lose the key and pass the focus on, a data
// grid steps through its columns, a memo keeps Enter only in the single-purpose form.
#include "FrameFixture.h"

#include "db/DataSource.h"
#include "db/Query.h"
#include "frame/C_Form5.h"
#include "frame/C_Print_Form.h"
#include "vcl/DBGrid.h"
#include "vcl/Edit.h"
#include "vcl/Memo.h"

#include <QSignalSpy>
#include <functional>
#include <vector>

namespace {

// Below the tool bar, in tab order: an edit, a three-column grid, a memo and a last edit.
struct Campos {
    vcl::Edit* edit = nullptr;
    vcl::DBGrid* grid = nullptr;
    vcl::Memo* memo = nullptr;
    vcl::Edit* last = nullptr;
};

class EnterKeyTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        session->raw(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, NOME VARCHAR2(40), CIDADE VARCHAR2(40));"
                                    "INSERT INTO T VALUES (1, 'um', 'Lages'), (2, 'dois', 'Tubarao');"));
        query = std::make_unique<db::Query>(QStringLiteral("Data_Base"));
        query->SQL().Add(QStringLiteral("select ID, NOME, CIDADE from T order by ID"));
        query->Open();
        source = std::make_unique<db::DataSource>(query.get());
    }
    void TearDown() override
    {
        FrameFixture::TearDown();
        source.reset();
        query.reset();
    }

    Campos fill(vcl::Form* form)
    {
        Campos c;
        c.edit = new vcl::Edit(form);
        c.edit->setGeometry(10, 45, 120, 20);
        c.grid = new vcl::DBGrid(form);
        c.grid->setGeometry(10, 70, 300, 60);
        c.grid->SetDataSource(source.get());
        c.memo = new vcl::Memo(form);
        c.memo->setGeometry(10, 135, 200, 40);
        c.last = new vcl::Edit(form);
        c.last->setGeometry(220, 135, 120, 20);
        return c;
    }

    // Each base form with its controls, shown and active, to run the same check on both.
    void onBothForms(const std::function<void(vcl::Form*, const Campos&)>& check)
    {
        vcl::Form* forms[] = {app->CreateForm<TF_Single_Form5>(), app->CreateForm<TF_Print_Form>()};
        for (vcl::Form* form : forms) {
            SCOPED_TRACE(form->Name().toStdString());
            const Campos c = fill(form);
            showActive(form);
            check(form, c);
            form->hide();
        }
    }

    std::unique_ptr<db::Query> query;
    std::unique_ptr<db::DataSource> source;
};

}  // namespace

TEST_F(EnterKeyTest, enterInAnEditMovesFocusWithoutACharacter)
{
    onBothForms([](vcl::Form*, const Campos& c) {
        c.edit->setText(QStringLiteral("abc"));
        focus(c.edit);
        QSignalSpy returned(c.edit, &QLineEdit::returnPressed);
        QTest::keyClick(c.edit, Qt::Key_Return);
        EXPECT_TRUE(c.grid->hasFocus());
        EXPECT_EQ(c.edit->text(), QStringLiteral("abc"));
        EXPECT_EQ(returned.count(), 0) << "the edit saw the Enter key";

        focus(c.last);
        QTest::keyClick(c.last, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_FALSE(c.last->hasFocus()) << "keypad Enter is Enter too";
        EXPECT_TRUE(c.last->text().isEmpty());
    });
}

TEST_F(EnterKeyTest, enterOnLastGridColumnWrapsToFirst)
{
    onBothForms([](vcl::Form*, const Campos& c) {
        ASSERT_EQ(c.grid->ColumnCount(), 3);
        focus(c.grid);
        c.grid->SetSelectedIndex(2);
        QTest::keyClick(c.grid, Qt::Key_Return);
        EXPECT_EQ(c.grid->SelectedIndex(), 0);
        EXPECT_EQ(c.grid->currentIndex().column(), 0);
        EXPECT_EQ(c.grid->currentIndex().row(), 0) << "the row stays";
        EXPECT_TRUE(c.grid->hasFocus());
    });
}

TEST_F(EnterKeyTest, enterInGridMovesToNextColumn)
{
    onBothForms([](vcl::Form*, const Campos& c) {
        focus(c.grid);
        c.grid->SetSelectedIndex(0);
        std::vector<int> seen;
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(c.grid, Qt::Key_Return);
            seen.push_back(c.grid->SelectedIndex());
        }
        EXPECT_EQ(seen, (std::vector<int>{1, 2}));
        EXPECT_TRUE(c.grid->hasFocus());
    });
}

TEST_F(EnterKeyTest, enterInMemoOfSingleFormAddsALine)
{
    auto* form = app->CreateForm<TF_Single_Form5>();
    const Campos c = fill(form);
    showActive(form);
    c.memo->SetText(QStringLiteral("abc"));
    focus(c.memo);
    c.memo->moveCursor(QTextCursor::End);
    QTest::keyClick(c.memo, Qt::Key_Return);
    QTest::keyClicks(c.memo, QStringLiteral("d"));
    EXPECT_TRUE(c.memo->hasFocus());
    EXPECT_EQ(c.memo->Text(), QStringLiteral("abc\r\nd\r\n"));
}

TEST_F(EnterKeyTest, enterInMemoOfPrintFormMovesOn)
{
    auto* form = app->CreateForm<TF_Print_Form>();
    const Campos c = fill(form);
    showActive(form);
    c.memo->SetText(QStringLiteral("abc"));
    focus(c.memo);
    c.memo->moveCursor(QTextCursor::End);
    QTest::keyClick(c.memo, Qt::Key_Return);
    EXPECT_TRUE(c.last->hasFocus());
    EXPECT_EQ(c.memo->Text(), QStringLiteral("abc\r\n"));
}

TEST_F(EnterKeyTest, otherKeysReachTheControlUnchanged)
{
    onBothForms([](vcl::Form*, const Campos& c) {
        c.edit->clear();
        focus(c.edit);
        QTest::keyClicks(c.edit, QStringLiteral("x1"));
        EXPECT_EQ(c.edit->text(), QStringLiteral("x1"));
        EXPECT_TRUE(c.edit->hasFocus());
    });
}
