#include "vcl/DialogProvider.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <array>
#include <cstdio>
#include <utility>

namespace vcl {

namespace {

struct ButtonInfo {
    MsgDlgBtn button;
    QMessageBox::StandardButton qt;
    TModalResult result;
    const char* name;
};

// In the order MsgDlgBtn lists them, which is also the order the buttons appear in.
constexpr std::array<ButtonInfo, 7> kButtons{{
    {mbYes, QMessageBox::Yes, mrYes, "Yes"},
    {mbNo, QMessageBox::No, mrNo, "No"},
    {mbOK, QMessageBox::Ok, mrOk, "OK"},
    {mbCancel, QMessageBox::Cancel, mrCancel, "Cancel"},
    {mbAbort, QMessageBox::Abort, mrAbort, "Abort"},
    {mbRetry, QMessageBox::Retry, mrRetry, "Retry"},
    {mbIgnore, QMessageBox::Ignore, mrIgnore, "Ignore"},
}};

const ButtonInfo& infoOf(MsgDlgBtn button)
{
    for (const ButtonInfo& info : kButtons)
        if (info.button == button)
            return info;
    return kButtons[2];
}

const char* typeName(MsgDlgType type)
{
    switch (type) {
    case MsgDlgType::Warning: return "warning";
    case MsgDlgType::Error: return "error";
    case MsgDlgType::Information: return "information";
    case MsgDlgType::Confirmation: return "confirmation";
    case MsgDlgType::Custom: break;
    }
    return "message";
}

QMessageBox::Icon iconOf(MsgDlgType type)
{
    switch (type) {
    case MsgDlgType::Warning: return QMessageBox::Warning;
    case MsgDlgType::Error: return QMessageBox::Critical;
    case MsgDlgType::Information: return QMessageBox::Information;
    case MsgDlgType::Confirmation: return QMessageBox::Question;
    case MsgDlgType::Custom: break;
    }
    return QMessageBox::NoIcon;
}

void writeLine(const QString& line)
{
    std::fputs(line.toUtf8().append('\n').constData(), stderr);
    std::fflush(stderr);
}

bool platformWithoutUser()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

TModalResult askUser(const MessageRequest& request)
{
    QMessageBox box(iconOf(request.type), request.caption, request.text);
    for (const ButtonInfo& info : kButtons)
        if (request.buttons & info.button)
            box.addButton(info.qt);
    box.setDefaultButton(infoOf(request.defaultButton).qt);
    box.exec();
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    for (const ButtonInfo& info : kButtons)
        if (info.qt == pressed)
            return info.result;
    return mrCancel;  // closed without a button
}

bool askUser(PrintChoice& choice)
{
    QPrinter printer;
    if (!choice.printerName.isEmpty())
        printer.setPrinterName(choice.printerName);
    printer.setOutputFileName(choice.outputFile);
    printer.setCopyCount(choice.copies);
    if (choice.pageRange) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(choice.fromPage, choice.toPage);
    }
    QPrintDialog dialog(&printer);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, choice.pageRangeAllowed);
    if (choice.pageRangeAllowed)
        dialog.setMinMax(choice.minPage, choice.maxPage);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    choice.printerName = printer.printerName();
    choice.outputFile = printer.outputFileName();
    choice.copies = printer.copyCount();
    choice.pageRange = printer.printRange() == QPrinter::PageRange;
    if (choice.pageRange) {
        choice.fromPage = printer.fromPage();
        choice.toPage = printer.toPage();
    }
    return true;
}

}  // namespace

DialogProvider& DialogProvider::instance()
{
    static DialogProvider provider;
    return provider;
}

bool DialogProvider::Unattended() const
{
    return unattended_.value_or(platformWithoutUser());
}

void DialogProvider::SetInteractive()
{
    unattended_ = false;
}

void DialogProvider::SetUnattended(const UnattendedAnswers& answers)
{
    unattended_ = true;
    answers_ = answers;
    if (answers_.copies < 1)
        answers_.copies = 1;
}

TModalResult DialogProvider::Message(const MessageRequest& request)
{
    if (!Unattended())
        return askUser(request);
    const ButtonInfo& answer = infoOf(request.defaultButton);
    QString line = QStringLiteral("[%1] ").arg(QLatin1String(typeName(request.type)));
    if (!request.caption.isEmpty())
        line += request.caption + QStringLiteral(": ");
    line += request.text + QStringLiteral(" -> ") + QLatin1String(answer.name);
    writeLine(line);
    ++messagesAnswered_;
    return answer.result;
}

bool DialogProvider::ExecutePrintDialog(PrintChoice& choice, const PrintDialogRunner& own)
{
    if (!Unattended())
        return own ? own(choice) : askUser(choice);
    if (!answers_.acceptPrintDialog) {
        writeLine(QStringLiteral("[print dialog] -> Cancel"));
        return false;
    }
    choice.printerName = answers_.printerName;
    choice.outputFile = answers_.outputFile;
    choice.copies = answers_.copies;
    choice.pageRange = false;
    if (answers_.reportPrintDialog) {
        const QString target = choice.outputFile.isEmpty()
            ? QStringLiteral("printer \"%1\"").arg(choice.printerName)
            : QStringLiteral("file \"%1\"").arg(choice.outputFile);
        writeLine(QStringLiteral("[print dialog] %1, %2 copies -> OK").arg(target).arg(choice.copies));
    }
    return true;
}

}  // namespace vcl
