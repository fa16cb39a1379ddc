#include "report/PrintDialog.h"

#include "vcl/DialogProvider.h"
#include "vcl/GlobalPrinter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>

namespace report {

namespace {

PrintDialog::FileType typeOf(const QString& file)
{
    return QFileInfo(file).suffix().compare(QLatin1String("raf"), Qt::CaseInsensitive) == 0
        ? PrintDialog::FileType::Archive
        : PrintDialog::FileType::Pdf;
}

// The dialog a user answers: what vcl::PrintChoice holds, with the file's type beside its name.
class PrintDialogWindow : public QDialog {
public:
    PrintDialogWindow(vcl::PrintChoice& choice, PrintDialog::FileType type, bool toFile, const QString& title)
        : choice_(choice)
    {
        setWindowTitle(QStringLiteral("Imprimir"));
        printer_ = new QComboBox(this);
        printer_->addItems(QPrinterInfo::availablePrinterNames());
        const QString start = choice.printerName.isEmpty() ? QPrinterInfo::defaultPrinterName() : choice.printerName;
        printer_->setCurrentText(start);
        copies_ = new QSpinBox(this);
        copies_->setRange(1, 999);
        copies_->setValue(choice.copies);
        all_ = new QRadioButton(QStringLiteral("Todas as páginas"), this);
        range_ = new QRadioButton(QStringLiteral("Páginas"), this);
        all_->setChecked(true);
        from_ = new QSpinBox(this);
        to_ = new QSpinBox(this);
        for (QSpinBox* box : {from_, to_})
            box->setRange(choice.minPage, choice.maxPage);
        from_->setValue(choice.minPage);
        to_->setValue(choice.maxPage == std::numeric_limits<int>::max() ? choice.minPage : choice.maxPage);
        toFile_ = new QCheckBox(QStringLiteral("Imprimir em arquivo"), this);
        toFile_->setChecked(toFile);
        type_ = new QComboBox(this);
        type_->addItems({QStringLiteral("PDF (*.pdf)"), QStringLiteral("Arquivo de relatório (*.raf)")});
        type_->setCurrentIndex(type == PrintDialog::FileType::Archive ? 1 : 0);
        file_ = new QLineEdit(PrintDialog::DefaultFileName(type, title), this);
        // A name the user did not type follows the type chosen.
        connect(type_, &QComboBox::currentIndexChanged, this, [this, title](int index) {
            file_->setText(PrintDialog::DefaultFileName(
                index == 1 ? PrintDialog::FileType::Archive : PrintDialog::FileType::Pdf, title));
        });

        auto* pages = new QHBoxLayout;
        pages->addWidget(all_);
        pages->addWidget(range_);
        pages->addWidget(from_);
        pages->addWidget(to_);
        auto* form = new QFormLayout(this);
        form->addRow(QStringLiteral("Impressora:"), printer_);
        form->addRow(QStringLiteral("Cópias:"), copies_);
        form->addRow(QStringLiteral("Intervalo:"), pages);
        form->addRow(toFile_);
        form->addRow(QStringLiteral("Tipo:"), type_);
        form->addRow(QStringLiteral("Arquivo:"), file_);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        form->addRow(buttons);
    }

    bool run()
    {
        if (exec() != QDialog::Accepted)
            return false;
        choice_.printerName = printer_->currentText();
        choice_.outputFile = toFile_->isChecked() ? file_->text() : QString();
        choice_.copies = copies_->value();
        choice_.pageRange = range_->isChecked();
        choice_.fromPage = from_->value();
        choice_.toPage = std::max(to_->value(), from_->value());
        return true;
    }

private:
    vcl::PrintChoice& choice_;
    QComboBox* printer_;
    QSpinBox* copies_;
    QRadioButton* all_;
    QRadioButton* range_;
    QSpinBox* from_;
    QSpinBox* to_;
    QCheckBox* toFile_;
    QComboBox* type_;
    QLineEdit* file_;
};

}  // namespace

QString PrintDialog::DefaultFileName(FileType type, const QString& title)
{
    // A fresh account may have no documents folder; a name there would fail only after OK.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QDir folder(QFileInfo(documents).isDir() ? documents : QDir::homePath());
    QString name = title.trimmed();
    // A title may hold what a file name cannot.
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]+")), QStringLiteral("-"));
    if (name.isEmpty() || name.startsWith(u'.'))
        name = QStringLiteral("Relatório");
    return folder.filePath(name + (type == FileType::Archive ? QStringLiteral(".raf") : QStringLiteral(".pdf")));
}

bool PrintDialog::Execute()
{
    vcl::PrintChoice choice;
    choice.printerName = vcl::Printer().PrinterName();
    choice.copies = Copies > 0 ? Copies : vcl::Printer().Copies();
    choice.pageRangeAllowed = true;
    choice.minPage = 1;
    choice.maxPage = std::max(MaxPage, 1);
    const FileType startType = vcl::Printer().OutputFile().isEmpty() ? TypeOfFile : typeOf(vcl::Printer().OutputFile());
    const auto own = [&](vcl::PrintChoice& asked) {
        return PrintDialogWindow(asked, startType, PrintToFile, Title).run();
    };
    if (!vcl::DialogProvider::instance().ExecutePrintDialog(choice, own))
        return false;
    vcl::Printer().SetPrinterName(choice.printerName);
    vcl::Printer().SetJobFile(choice.outputFile);
    vcl::Printer().SetCopies(choice.copies);
    Copies = vcl::Printer().Copies();
    PageRange = choice.pageRange;
    FromPage = choice.fromPage;
    ToPage = choice.toPage;
    PrintToFile = !choice.outputFile.isEmpty();
    if (PrintToFile)
        TypeOfFile = typeOf(choice.outputFile);
    return true;
}

}  // namespace report
