// The print-options base form: the guard that refuses a second preview or print while one runs,
// the sender its actions receive, the buttons that follow the right to print, and its look.
#include "FrameFixture.h"

#include "frame/C_Print_Form.h"
#include "vcl/EAbort.h"
#include "vcl/Edit.h"
#include "vcl/MenuItem.h"
#include "vcl/PrintDialog.h"
#include "vcl/SpeedButton.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <functional>
#include <vector>

namespace {

// A report form in the manner of the library's: one action bound to both buttons, told apart by
// the sender. What the action does is up to each test.
class TF_Rel_Teste : public TF_Print_Form {
public:
    explicit TF_Rel_Teste(vcl::Application& owner) : TF_Print_Form(owner)
    {
        SetName(QStringLiteral("F_Rel_Teste"));
        setWindowTitle(QStringLiteral("Relatório de teste"));
        filtro = new vcl::Edit(this);
        filtro->setGeometry(10, 50, 100, 20);
        filtro->OnExit = [this](QObject*) { exits.push_back(int(senders.size())); };
        B_Visualiza->OnClick = [this](QObject* sender) { Relatorio(sender); };
        B_Imprime->OnClick = [this](QObject* sender) { Relatorio(sender); };
    }

    void Relatorio(QObject* sender)
    {
        senders.push_back(sender);
        if (action)
            action(sender);
    }

    vcl::Edit* filtro = nullptr;
    std::function<void(QObject*)> action;
    std::vector<QObject*> senders;
    std::vector<int> exits;  // how many actions had started when the filter lost the focus
};

class PrintFormTest : public FrameFixture {
protected:
    TF_Rel_Teste* openForm()
    {
        auto* form = app->CreateForm<TF_Rel_Teste>();
        showActive(form);
        return form;
    }

    // The lines the dialog provider wrote while body ran: what it would have shown.
    template <class F>
    static QStringList shownWhile(F&& body)
    {
        ::testing::internal::CaptureStderr();
        body();
        QStringList lines;
        for (const QString& line : QString::fromStdString(::testing::internal::GetCapturedStderr()).split(u'\n'))
            if (line.startsWith(u'['))
                lines << line;
        return lines;
    }
};

}  // namespace

TEST_F(PrintFormTest, secondClickWhileReportRunsDoesNothing)
{
    auto* form = openForm();
    int nested = 0;
    form->action = [&](QObject*) {
        if (nested++ > 0)
            return;
        // Clicks that arrive while the report pumps messages, on either button.
        QTest::mouseClick(form->B_Imprime, Qt::LeftButton);
        QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
        QApplication::processEvents();
    };
    const QStringList shown = shownWhile([&] { QTest::mouseClick(form->B_Imprime, Qt::LeftButton); });
    EXPECT_EQ(form->senders.size(), 1u) << "a click ran while the first action was running";
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    EXPECT_TRUE(form->isVisible());

    QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
    ASSERT_EQ(form->senders.size(), 2u) << "the guard stayed closed after the action ended";
    EXPECT_EQ(form->senders[1], form->B_Visualiza);
}

TEST_F(PrintFormTest, secondClickByCodeWhileReportRunsIsASilentAbort)
{
    auto* form = openForm();
    bool aborted = false;
    form->action = [&](QObject*) {
        if (form->senders.size() > 1)
            return;
        try {
            form->B_Visualiza->Click();
        } catch (const vcl::EAbort&) {
            aborted = true;
        }
    };
    QTest::mouseClick(form->B_Imprime, Qt::LeftButton);
    EXPECT_TRUE(aborted);
    EXPECT_EQ(form->senders.size(), 1u);
}

TEST_F(PrintFormTest, guardIsResetWhenTheHandlerRaises)
{
    auto* form = openForm();
    form->action = [&](QObject*) {
        if (form->senders.size() == 1)
            throw rtl::Exception(QStringLiteral("Falha ao gerar o relatório"));
    };
    QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(errors, QStringList{QStringLiteral("Falha ao gerar o relatório")});
    QTest::mouseClick(form->B_Imprime, Qt::LeftButton);
    EXPECT_EQ(form->senders.size(), 2u) << "the guard stayed closed after the action raised";
}

TEST_F(PrintFormTest, derivedHandlerReceivesTheClickedButton)
{
    auto* form = openForm();
    QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
    QTest::mouseClick(form->B_Imprime, Qt::LeftButton);
    EXPECT_EQ(form->senders, (std::vector<QObject*>{form->B_Visualiza, form->B_Imprime}));
}

TEST_F(PrintFormTest, editInProgressEndsBeforeTheActionStarts)
{
    auto* form = openForm();
    focus(form->filtro);
    form->B_Imprime->Click();
    EXPECT_EQ(form->exits, std::vector<int>{0}) << "the filter still had the focus when the action started";
    EXPECT_EQ(form->senders.size(), 1u);
}

TEST_F(PrintFormTest, printButtonsFollowTheRights)
{
    const QString rows = QStringLiteral(
        "INSERT INTO ZEMAR__USUARIO (USUARIO, ADMINISTRADOR, ATIVO) VALUES ('VENDAS01', 0, 1), ('VENDAS02', 0, 1);"
        "INSERT INTO ZEMAR__PERMISSAO_USUARIO (USUARIO, FORMULARIO, ACAO, PERMITIDO) VALUES"
        " ('VENDAS01', 'F_Rel_Teste', 'print', 1),"
        " ('VENDAS02', 'F_Rel_Teste', 'open', 1),"
        " ('VENDAS02', 'F_Outro', 'print', 1);");
    const struct {
        const char* user;
        bool allowed;
    } cases[] = {{"vendas01", true}, {"vendas02", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        connectAs(QString::fromUtf8(c.user), rows);
        auto* form = app->CreateForm<TF_Rel_Teste>();
        // The opposite state first, so that only the show can give the expected one.
        form->B_Imprime->setEnabled(!c.allowed);
        form->B_Visualiza->setEnabled(!c.allowed);
        showActive(form);
        EXPECT_EQ(form->B_Imprime->isEnabled(), c.allowed);
        EXPECT_EQ(form->B_Visualiza->isEnabled(), c.allowed);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
        form->hide();
    }
}

TEST_F(PrintFormTest, configuraOpensThePrintDialogWithPageRange)
{
    auto* form = openForm();
    EXPECT_TRUE(form->PrintDialog1->PageNums);
    const QStringList shown = shownWhile([&] { form->B_ConfiguraClick(form); });
    EXPECT_FALSE(shown.isEmpty()) << "no print dialog was opened";
}

TEST_F(PrintFormTest, layoutCarriesTheFormsTexts)
{
    auto* form = app->CreateForm<TF_Print_Form>();
    showActive(form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Relatorio"));
    EXPECT_EQ(form->size(), QSize(467, 199));
    EXPECT_EQ(form->B_Visualiza->toolTip(), QStringLiteral("Exibe o relatório no vídeo"));
    EXPECT_EQ(form->B_Imprime->toolTip(), QStringLiteral("Imprime o relatório"));
    EXPECT_EQ(form->B_Sair->toolTip(), QStringLiteral("Fecha a tela"));
    const int x0 = form->B_Visualiza->x();
    EXPECT_EQ(form->B_Imprime->x() - x0, 80);
    EXPECT_EQ(form->B_Sair->x() - x0, 168);
    EXPECT_EQ(form->Imprime1->ShortCut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(form->Visualiza1->ShortCut(), QKeySequence(Qt::CTRL | Qt::Key_L));

    // For a person to look at: the print form as the offscreen platform draws it.
    const QString file = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("print_form.png"));
    const QImage image = form->grab().toImage();
    EXPECT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(file)) << file.toStdString();
}
