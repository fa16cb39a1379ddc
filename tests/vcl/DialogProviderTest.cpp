#include "VclFixture.h"

#include "vcl/Clipboard.h"
#include "vcl/Dialogs.h"
#include "vcl/GlobalPrinter.h"
#include "vcl/PrintDialog.h"
#include "vcl/SqlWaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

using vcl::DialogProvider;
using vcl::MsgDlgType;

namespace {

struct MessageCase {
    const char* name;
    MsgDlgType type;
    vcl::MsgDlgButtons buttons;
    vcl::TModalResult answer;
    QString line;
};

// The default button: OK when offered, else Yes, else the first offered.
const MessageCase kMessageCases[] = {
    {"warningWithOk", MsgDlgType::Warning, vcl::mbOK, vcl::mrOk,
     QStringLiteral("[warning] Aviso: Data/hora do servidor é muito diferente do computador local. -> OK")},
    {"okWinsOverYes", MsgDlgType::Confirmation, vcl::mbYes | vcl::mbOK, vcl::mrOk,
     QStringLiteral("[confirmation] Confirmação: Continuar? -> OK")},
    {"yesWithoutOk", MsgDlgType::Confirmation, vcl::mbNo | vcl::mbYes, vcl::mrYes,
     QStringLiteral("[confirmation] Confirmação: Continuar? -> Yes")},
    {"firstOfTheOthers", MsgDlgType::Error, vcl::mbIgnore | vcl::mbRetry | vcl::mbAbort, vcl::mrAbort,
     QStringLiteral("[error] Erro: Continuar? -> Abort")},
    {"noButtonsMeansOk", MsgDlgType::Information, 0, vcl::mrOk,
     QStringLiteral("[information] Informação: Continuar? -> OK")},
    {"customHasNoCaption", MsgDlgType::Custom, vcl::mbCancel, vcl::mrCancel,
     QStringLiteral("[message] Continuar? -> Cancel")},
};

class UnattendedMessage : public VclFixture, public ::testing::WithParamInterface<MessageCase> {};

}  // namespace

TEST_P(UnattendedMessage, isWrittenToStandardErrorAndAnsweredWithTheDefaultButton)
{
    const MessageCase& c = GetParam();
    const QString text = c.type == MsgDlgType::Warning
        ? QStringLiteral("Data/hora do servidor é muito diferente do computador local.")
        : QStringLiteral("Continuar?");
    vcl::TModalResult answer = vcl::mrNone;
    EXPECT_EQ(providerOutput([&] { answer = vcl::MessageDlg(text, c.type, c.buttons); }), QStringList{c.line});
    EXPECT_EQ(answer, c.answer);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, UnattendedMessage, ::testing::ValuesIn(kMessageCases),
                         [](const auto& info) { return std::string(info.param.name); });

class PrintDialogFixture : public VclFixture {
protected:
    void SetUp() override
    {
        VclFixture::SetUp();
        saved = vcl::Printer();
    }
    void TearDown() override { vcl::Printer() = saved; }
    vcl::GlobalPrinter saved;
};

TEST_F(PrintDialogFixture, unattendedPrintDialogAnswersFromSettingsAndSetsTheGlobalPrinter)
{
    DialogProvider::UnattendedAnswers answers;
    answers.outputFile = QStringLiteral("/tmp/romaneio.pdf");
    answers.printerName = QStringLiteral("Expedicao");
    answers.copies = 3;
    DialogProvider::instance().SetUnattended(answers);
    vcl::Printer().SetOutputFile(QString());
    vcl::PrintDialog dialog;
    dialog.PageNums = true;
    dialog.MaxPage = 9;
    dialog.PageRangeChosen = true;  // left from an earlier interactive run
    dialog.FromPage = 2;
    dialog.ToPage = 4;
    const QStringList shown = providerOutput([&] { EXPECT_TRUE(dialog.Execute()); });
    EXPECT_EQ(shown, QStringList{QStringLiteral("[print dialog] file \"/tmp/romaneio.pdf\", 3 copies -> OK")});
    EXPECT_EQ(dialog.Copies, 3);
    EXPECT_FALSE(dialog.PageRangeChosen);  // an unattended run prints every page
    // The file is the next job's target; the printer and the copies stay for every later job.
    EXPECT_EQ(vcl::Printer().Target(), QStringLiteral("/tmp/romaneio.pdf"));
    EXPECT_EQ(vcl::Printer().OutputFile(), QString());
    EXPECT_EQ(vcl::Printer().PrinterName(), QStringLiteral("Expedicao"));
    EXPECT_EQ(vcl::Printer().Copies(), 3);
}

TEST_F(PrintDialogFixture, cancelledPrintDialogChangesNothing)
{
    vcl::Printer().SetPrinterName(QStringLiteral("Faturamento"));
    vcl::Printer().SetCopies(2);
    DialogProvider::UnattendedAnswers answers;
    answers.printerName = QStringLiteral("Expedicao");
    answers.acceptPrintDialog = false;
    DialogProvider::instance().SetUnattended(answers);
    vcl::PrintDialog dialog;
    dialog.Copies = 5;
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.Copies, 5);
    EXPECT_EQ(vcl::Printer().PrinterName(), QStringLiteral("Faturamento"));
    EXPECT_EQ(vcl::Printer().Copies(), 2);
}

TEST_F(PrintDialogFixture, copiesBelowOneCountAsOne)
{
    DialogProvider::UnattendedAnswers answers;
    answers.copies = 0;
    DialogProvider::instance().SetUnattended(answers);
    EXPECT_EQ(DialogProvider::instance().Answers().copies, 1);
    vcl::Printer().SetCopies(-2);
    EXPECT_EQ(vcl::Printer().Copies(), 1);
}

using SqlWaitCursorTest = VclFixture;

TEST_F(SqlWaitCursorTest, showsTheWaitCursorAndRestoresItAlsoWhenAnErrorPasses)
{
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    try {
        vcl::SqlWaitCursor outer;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            vcl::SqlWaitCursor nested;
        }
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);  // the inner one restored only its own
        throw rtl::Exception(QStringLiteral("ORA-03113: end-of-file on communication channel"));
    } catch (const rtl::Exception&) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

using ClipboardTest = VclFixture;

TEST_F(ClipboardTest, textGoesInAndComesBackWithItsLineBreaks)
{
    const QString text = QStringLiteral("****** Mensagem Exibida ******\r\nTabela não existe\r\n\r\n");
    vcl::SetClipboardText(text);
    EXPECT_EQ(vcl::ClipboardText(), text);
}
