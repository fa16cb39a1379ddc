#include "VclFixture.h"

#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/ControlProperties.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/Panel.h"
#include "vcl/RadioButton.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

using vcl::CheckBox;
using vcl::ComboBox;
using vcl::Edit;
using vcl::RadioButton;

namespace {

// A shown, active form whose controls are stacked in the order they are added.
class ControlsFixture : public VclFixture {
protected:
    void SetUp() override
    {
        VclFixture::SetUp();
        form = new vcl::Form(*app);
        layout = new QVBoxLayout(form);
        app->OnException = [this](QObject*, const rtl::Exception& e) { errors << e.message(); };
    }

    template <class T>
    T* add()
    {
        auto* control = new T(form);
        layout->addWidget(control);
        return control;
    }

    void showActive()
    {
        form->Show();
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }

    // A handler that counts its calls and remembers its sender.
    vcl::TNotifyEvent counter(int& calls, QObject** sender = nullptr)
    {
        return [&calls, sender](QObject* s) {
            ++calls;
            if (sender)
                *sender = s;
        };
    }

    vcl::Form* form = nullptr;  // owned by app
    QVBoxLayout* layout = nullptr;
    QStringList errors;  // what reached the module's exception handler
};

}  // namespace

TEST_F(ControlsFixture, checkBoxClickFiresOnChangeAndOnClickOnceWithItselfAsSender)
{
    auto* box = add<CheckBox>();
    int changes = 0;
    int clicks = 0;
    QObject* sender = nullptr;
    box->OnChange = counter(changes, &sender);
    box->OnClick = counter(clicks);
    showActive();

    QTest::mouseClick(box, Qt::LeftButton);

    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sender, box);
}

TEST_F(ControlsFixture, checkBoxSetByCodeFiresOnChangeButNotOnClick)
{
    auto* box = add<CheckBox>();
    int changes = 0;
    int clicks = 0;
    box->OnChange = counter(changes);
    box->OnClick = counter(clicks);

    box->setChecked(true);
    box->setChecked(true);  // no change, no notice

    EXPECT_EQ(changes, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ControlsFixture, errorInCheckBoxHandlerReachesTheModulesHandlerAndTheBoxStaysChecked)
{
    auto* box = add<CheckBox>();
    box->OnChange = [](QObject*) { throw rtl::Exception(QStringLiteral("valor inválido")); };
    showActive();

    QTest::mouseClick(box, Qt::LeftButton);

    EXPECT_EQ(errors, QStringList{QStringLiteral("valor inválido")});
    EXPECT_TRUE(box->isChecked());
}

TEST_F(ControlsFixture, clickingARadioButtonUnchecksItsSiblingAndTellsBoth)
{
    auto* first = add<RadioButton>();
    auto* second = add<RadioButton>();
    first->setChecked(true);
    int firstChanges = 0;
    int secondChanges = 0;
    int secondClicks = 0;
    first->OnChange = counter(firstChanges);
    second->OnChange = counter(secondChanges);
    second->OnClick = counter(secondClicks);
    showActive();

    QTest::mouseClick(second, Qt::LeftButton);

    EXPECT_FALSE(first->isChecked());
    EXPECT_TRUE(second->isChecked());
    EXPECT_EQ(firstChanges, 1);
    EXPECT_EQ(secondChanges, 1);
    EXPECT_EQ(secondClicks, 1);
}

TEST_F(ControlsFixture, comboBoxItemsStartWithNothingChosen)
{
    auto* combo = add<ComboBox>();
    combo->SetItems({QStringLiteral("Bovino"), QStringLiteral("Suíno")});
    EXPECT_EQ(combo->Items(), (QStringList{QStringLiteral("Bovino"), QStringLiteral("Suíno")}));
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), QString());
}

TEST_F(ControlsFixture, comboBoxSelectionByKeyFiresOnChangeButSelectionByCodeDoesNot)
{
    auto* combo = add<ComboBox>();
    combo->SetItems({QStringLiteral("Bovino"), QStringLiteral("Suíno"), QStringLiteral("Aves")});
    int changes = 0;
    combo->OnChange = counter(changes);
    combo->SetItemIndex(0);
    EXPECT_EQ(changes, 0) << "code that sets the index is not the user choosing";
    showActive();
    combo->setFocus();

    QTest::keyClick(combo, Qt::Key_Down);

    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), QStringLiteral("Suíno"));
    EXPECT_EQ(changes, 1);
}

TEST_F(ControlsFixture, comboBoxOfDropDownStyleTakesTypedTextAndFiresOnChangePerKey)
{
    auto* combo = add<ComboBox>();
    combo->SetItems({QStringLiteral("Bovino")});
    combo->SetStyle(ComboBox::Style::DropDown);
    combo->SetStyle(ComboBox::Style::DropDown);  // again: must not bind the typing twice
    EXPECT_EQ(combo->style(), ComboBox::Style::DropDown);
    int changes = 0;
    combo->OnChange = counter(changes);
    showActive();
    combo->setFocus();

    QTest::keyClicks(combo->lineEdit(), QStringLiteral("abc"));

    EXPECT_EQ(combo->Text(), QStringLiteral("abc"));
    EXPECT_EQ(changes, 3);
}

TEST_F(ControlsFixture, comboBoxOfListStyleRejectsTyping)
{
    auto* combo = add<ComboBox>();
    combo->SetStyle(ComboBox::Style::DropDownList);
    EXPECT_EQ(combo->style(), ComboBox::Style::DropDownList);
    EXPECT_EQ(combo->lineEdit(), nullptr);
}

TEST_F(ControlsFixture, typingInAnEditFiresOnChangePerCharacter)
{
    auto* edit = add<Edit>();
    int changes = 0;
    edit->OnChange = counter(changes);
    showActive();
    edit->setFocus();

    QTest::keyClicks(edit, QStringLiteral("12"));

    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    EXPECT_EQ(changes, 2);
}

TEST_F(ControlsFixture, tabFromOneEditToTheNextFiresExitThenEnter)
{
    auto* first = add<Edit>();
    auto* second = add<Edit>();
    QStringList order;
    first->OnExit = [&](QObject*) { order << QStringLiteral("first exit"); };
    second->OnEnter = [&](QObject*) { order << QStringLiteral("second enter"); };
    showActive();
    form->SetActiveControl(first);

    QTest::keyClick(first, Qt::Key_Tab);

    EXPECT_EQ(form->ActiveControl(), second);
    EXPECT_EQ(order, (QStringList{QStringLiteral("first exit"), QStringLiteral("second enter")}));
}

TEST_F(ControlsFixture, anErrorInOnExitDoesNotKeepTheFocusFromMoving)
{
    auto* first = add<Edit>();
    auto* second = add<Edit>();
    first->OnExit = [](QObject*) { throw rtl::Exception(QStringLiteral("campo obrigatório")); };
    showActive();
    form->SetActiveControl(first);

    QTest::keyClick(first, Qt::Key_Tab);

    EXPECT_EQ(form->ActiveControl(), second);
    EXPECT_EQ(errors, QStringList{QStringLiteral("campo obrigatório")});
}

TEST_F(ControlsFixture, tabSkipsAControlThatIsNoTabStop)
{
    auto* first = add<Edit>();
    auto* skipped = add<CheckBox>();
    auto* last = add<Edit>();
    vcl::SetTabStop(*skipped, false);
    EXPECT_FALSE(vcl::TabStop(*skipped));
    EXPECT_TRUE(vcl::TabStop(*last));
    showActive();
    form->SetActiveControl(first);

    QTest::keyClick(first, Qt::Key_Tab);

    EXPECT_EQ(form->ActiveControl(), last);
}

TEST_F(ControlsFixture, colorFillsTheControlsBackground)
{
    auto panel = std::make_unique<vcl::Panel>();
    panel->SetBevel(false);
    vcl::SetColor(*panel, Qt::white);
    panel->resize(40, 20);
    EXPECT_EQ(vcl::Color(*panel), QColor(Qt::white));
    EXPECT_EQ(panel->grab().toImage().pixelColor(20, 10), QColor(Qt::white));
}

TEST_F(ControlsFixture, panelDrawsItsCaptionInItsMiddle)
{
    auto panel = std::make_unique<vcl::Panel>();
    panel->SetBevel(false);
    vcl::SetColor(*panel, Qt::white);
    panel->resize(200, 30);
    const QImage blank = panel->grab().toImage();
    panel->SetCaption(QStringLiteral("MMMM"));
    const QImage captioned = panel->grab().toImage();
    EXPECT_NE(blank, captioned);
    EXPECT_EQ(captioned.pixelColor(2, 2), QColor(Qt::white)) << "the corner is left to the background";
}

TEST_F(ControlsFixture, toolBarGivesItsButtonsItsSizeAndKeepsTheirOrder)
{
    auto* bar = add<vcl::ToolBar>();
    auto* sair = new vcl::SpeedButton;
    auto* imprime = new vcl::SpeedButton;
    bar->AddButton(sair);
    bar->AddSeparator(8);
    bar->AddButton(imprime);
    ASSERT_EQ(bar->ButtonCount(), 2);
    EXPECT_EQ(bar->Buttons(0), sair);
    EXPECT_EQ(bar->Buttons(1), imprime);
    EXPECT_EQ(sair->size(), QSize(70, 26));

    bar->SetButtonSize(QSize(87, 26));

    EXPECT_EQ(sair->size(), QSize(87, 26));
    EXPECT_EQ(imprime->size(), QSize(87, 26));
}

TEST_F(ControlsFixture, clickOnAToolBarButtonRunsItsHandlerThroughDispatch)
{
    auto* bar = add<vcl::ToolBar>();
    auto* sair = new vcl::SpeedButton;
    bar->AddButton(sair);
    sair->OnClick = [](QObject*) { throw rtl::Exception(QStringLiteral("sem permissão")); };
    showActive();

    QTest::mouseClick(sair, Qt::LeftButton);

    EXPECT_EQ(errors, QStringList{QStringLiteral("sem permissão")});
}

TEST_F(ControlsFixture, tabIntoAndOutOfEachControlFiresItsOnEnterAndOnExitOnce)
{
    // Each case adds its control between two plain edits and binds the two handlers to count.
    struct Case {
        const char* name;
        std::function<QWidget*(int& enters, int& exits)> add;
    };
    const auto bind = [](auto* control, int& enters, int& exits) {
        control->OnEnter = [&enters](QObject*) { ++enters; };
        control->OnExit = [&exits](QObject*) { ++exits; };
        return control;
    };
    const Case cases[] = {
        {"edit", [&](int& n, int& x) { return bind(add<Edit>(), n, x); }},
        {"check box", [&](int& n, int& x) { return bind(add<CheckBox>(), n, x); }},
        {"radio button", [&](int& n, int& x) { return bind(add<RadioButton>(), n, x); }},
        {"list combo", [&](int& n, int& x) { return bind(add<ComboBox>(), n, x); }},
        {"editable combo",
         [&](int& n, int& x) {
             auto* combo = add<ComboBox>();
             combo->SetStyle(ComboBox::Style::DropDown);
             return bind(combo, n, x);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form = new vcl::Form(*app);
        layout = new QVBoxLayout(form);
        auto* before = add<QLineEdit>();
        int enters = 0;
        int exits = 0;
        QWidget* control = c.add(enters, exits);
        add<QLineEdit>();
        showActive();
        form->SetActiveControl(before);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(control->hasFocus());
        EXPECT_EQ(enters, 1);
        EXPECT_EQ(exits, 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(enters, 1);
        EXPECT_EQ(exits, 1);
        form->hide();
    }
}
