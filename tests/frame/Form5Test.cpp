// The base forms: the exit button, first on the tool bar, and Esc, Alt+S and the pop-up menu's
// "Sair" taking the button's path in every form of either base.
#include "FrameFixture.h"

#include "frame/C_Form5.h"
#include "frame/C_Print_Form.h"
#include "vcl/Edit.h"
#include "vcl/MenuItem.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>

#include <functional>

namespace {

// A derived form whose own exit handler records that it ran before closing as the base does.
class TF_Saida : public TF_Single_Form5 {
public:
    explicit TF_Saida(vcl::Application& owner) : TF_Single_Form5(owner)
    {
        edit = new vcl::Edit(this);
        edit->setGeometry(10, 50, 100, 20);
        B_Sair->OnClick = [this](QObject* sender) {
            senders.push_back(sender);
            visibleWhenAsked = isVisible();
            B_SairClick(sender);
        };
    }
    vcl::Edit* edit = nullptr;
    std::vector<QObject*> senders;
    bool visibleWhenAsked = false;
};

using Form5Test = FrameFixture;

}  // namespace

TEST_F(Form5Test, escapeClosesThroughSair)
{
    auto* form = app->CreateForm<TF_Saida>();
    showActive(form);
    focus(form->edit);
    QTest::keyClick(form->edit, Qt::Key_Escape);
    ASSERT_EQ(form->senders.size(), 1u) << "Esc did not run the handler bound to B_Sair";
    EXPECT_EQ(form->senders[0], form->B_Sair);
    EXPECT_TRUE(form->visibleWhenAsked);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

TEST_F(Form5Test, clickOnSairClosesTheForm)
{
    auto* form = app->CreateForm<TF_Single_Form5>();
    showActive(form);
    QTest::mouseClick(form->B_Sair, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(Form5Test, sairIsFirstOnTheBarWithItsTexts)
{
    auto* form = app->CreateForm<TF_Single_Form5>();
    showActive(form);
    ASSERT_EQ(form->ToolBar1->ButtonCount(), 1);
    EXPECT_EQ(form->ToolBar1->Buttons(0), form->B_Sair);
    EXPECT_LT(form->B_Sair->x(), form->Panel_Separator_1->x());
    EXPECT_EQ(form->B_Sair->size(), QSize(65, 26));
    EXPECT_EQ(form->B_Sair->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(form->B_Sair->toolTip(), QStringLiteral("Fechar a tela"));
    EXPECT_EQ(form->Sair1->ShortCut(), QKeySequence(Qt::Key_Escape));
    EXPECT_EQ(form->Panel_ToolBar->geometry(), QRect(0, 0, form->width(), 37));
}

// Every window of either base closes from the keyboard and from its pop-up menu, through its
// exit button: Esc, Alt+S, and a click on the menu's "Sair" entry.
TEST_F(Form5Test, escAltSAndThePopUpSairCloseEveryBaseForm)
{
    struct Form {
        const char* name;
        std::function<vcl::Form*()> make;
    };
    const Form forms[] = {
        {"TF_Single_Form5", [this] { return app->CreateForm<TF_Single_Form5>(); }},
        {"TF_Print_Form", [this] { return app->CreateForm<TF_Print_Form>(); }},
    };
    struct Way {
        const char* name;
        std::function<void(vcl::Form*, QWidget* edit)> act;
    };
    const Way ways[] = {
        {"Esc", [](vcl::Form*, QWidget* edit) { QTest::keyClick(edit, Qt::Key_Escape); }},
        {"Alt+S", [](vcl::Form* form, QWidget* edit) {
             QTest::keyClick(edit, Qt::Key_S, Qt::AltModifier);
             // A mnemonic presses the button and lets it go a moment later, as a click.
             EXPECT_TRUE(QTest::qWaitFor([form] { return !form->isVisible(); }, 2000));
         }},
        {"pop-up Sair", [](vcl::Form* form, QWidget*) {
             // The window's context menu, as a right click asks for it, then a click on the entry.
             const QPoint at(200, 120);
             QContextMenuEvent request(QContextMenuEvent::Mouse, at, form->mapToGlobal(at));
             QApplication::sendEvent(form, &request);
             auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
             ASSERT_NE(menu, nullptr) << "no pop-up menu";
             QAction* sair = form->findChild<vcl::MenuItem*>(QStringLiteral("Sair1"));
             ASSERT_NE(sair, nullptr);
             QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(sair).center());
         }},
    };
    for (const Form& f : forms) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(f.name) + ", " + way.name);
            QPointer<vcl::Form> form = f.make();
            auto* edit = new vcl::Edit(form);
            edit->setGeometry(10, 50, 100, 20);
            int exits = 0;
            auto* sair = form->findChild<vcl::SpeedButton*>(QStringLiteral("B_Sair"));
            ASSERT_NE(sair, nullptr);
            const vcl::TNotifyEvent close = sair->OnClick;
            sair->OnClick = [&](QObject* sender) {
                ++exits;
                close(sender);
            };
            showActive(form);
            focus(edit);
            way.act(form, edit);
            QApplication::processEvents();
            EXPECT_EQ(exits, 1) << "not through the exit button";
            EXPECT_FALSE(form->isVisible());
            delete form;
        }
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}
