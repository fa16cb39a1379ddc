// The single-purpose base form: its exit button, first on the tool bar, and Esc taking the
// button's path; and Esc in a print form that binds nothing to it.
#include "FrameFixture.h"

#include "frame/C_Form5.h"
#include "frame/C_Print_Form.h"
#include "vcl/Edit.h"
#include "vcl/MenuItem.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

#include <QPointer>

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

TEST_F(Form5Test, escapeInPrintFormWithNothingOnSair1DoesNothing)
{
    auto* form = app->CreateForm<TF_Print_Form>();
    auto* edit = new vcl::Edit(form);
    edit->setGeometry(10, 50, 100, 20);
    showActive(form);
    focus(edit);
    QTest::keyClick(edit, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}
