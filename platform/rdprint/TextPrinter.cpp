#include "rdprint/TextPrinter.h"

#include "rdprint/CupsRawJob.h"
#include "rdprint/EscpOutput.h"
#include "rdprint/FileOutput.h"
#include "rdprint/PageDrawing.h"
#include "rdprint/PreviewWindow.h"
#include "rtl/Exception.h"
#include "vcl/Application.h"
#include "vcl/DialogProvider.h"
#include "vcl/Dialogs.h"
#include "vcl/GlobalPrinter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <memory>

namespace rd {
namespace {

// The settings that decide where a closed job goes, copied so that the preview window can
// print after the component is gone.
struct JobOutput {
    PrinterFamily family;
    Accents accents;
    bool progress;
    QString title;
};

// A window that follows a job page by page and lets the user cancel it. Nothing is shown when
// it is not wanted or nobody could see it.
class Progress {
public:
    Progress(const JobOutput& output, int total)
    {
        if (!output.progress || vcl::DialogProvider::instance().Unattended())
            return;
        dialog_ = std::make_unique<QProgressDialog>(QStringLiteral("Imprimindo..."), QStringLiteral("Cancelar"), 0,
                                                    total);
        dialog_->setWindowTitle(output.title);
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setMinimumDuration(0);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        dialog_->show();
    }

    // Whether to go on after done of the total pages have been sent.
    bool pageDone(int done)
    {
        if (!dialog_)
            return true;
        dialog_->setLabelText(QStringLiteral("Página %1 de %2 enviada.").arg(done).arg(dialog_->maximum()));
        dialog_->setValue(done);
        QCoreApplication::processEvents();
        return !dialog_->wasCanceled();
    }

private:
    std::unique_ptr<QProgressDialog> dialog_;
};

// Every copy starts with its own initialisation and ends with a form feed, so copies repeat the
// job's bytes rather than rely on the queue's copy handling, which a raw queue may not have.
// False when the user cancelled the job.
bool printEpson(const Document& document, const JobOutput& output)
{
    const int copies = vcl::Printer().Copies();
    std::vector<QByteArray> pieces;
    for (int copy = 0; copy < copies; ++copy) {
        for (size_t p = 0; p < document.pages.size(); ++p) {
            const QByteArray page = escpPage(document.pages[p], document.grid, output.accents);
            pieces.push_back(p == 0 ? escpJobStart(document.grid, output.accents) + page : page);
        }
    }
    Progress progress(output, int(pieces.size()));
    return sendRawJob(vcl::Printer().PrinterName(), output.title, pieces,
                      [&progress](int sent) { return progress.pageDone(sent); });
}

// False when the user cancelled the job.
bool printGraphic(const Document& document, const JobOutput& output)
{
    // Qt would quietly take another printer for a name it does not know, or write a PDF
    // nobody asked for when there is none.
    const QString name = vcl::Printer().PrinterName();
    const QPrinterInfo info = name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
    if (info.isNull())
        throw rtl::Exception(name.isEmpty() ? QStringLiteral("Nenhuma impressora padrão definida.")
                                            : QStringLiteral("Impressora não encontrada: \"%1\"").arg(name));
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(output.title);
    printer.setCopyCount(vcl::Printer().Copies());
    Progress progress(output, int(document.pages.size()));
    return paintPages(printer, document, [&progress](int done) { return progress.pageDone(done); });
}

// target: the file the job goes into, empty for the printer (GlobalPrinter::TakeTarget).
JobOutcome printDocument(const Document& document, const JobOutput& output, const QString& file)
{
    if (!file.isEmpty()) {
        writeOutputFile(file, document, output.accents);
        return {JobOutcome::Target::File, QFileInfo(file).absoluteFilePath(), int(document.pages.size())};
    }
    const bool sent = output.family == PrinterFamily::Epson ? printEpson(document, output) : printGraphic(document, output);
    if (!sent)
        return {};
    return {JobOutcome::Target::Printer, vcl::Printer().PrinterName(), int(document.pages.size())};
}

}  // namespace

TextPrinter::TextPrinter(QObject* owner) : QObject(owner) {}

TextPrinter::~TextPrinter() = default;

void TextPrinter::Abrir()
{
    document_ = Document{};
    document_.grid = PageGrid{TamanhoQteLinhas, TamanhoQteColunas, TamanhoQteLPP, FonteTamanhoPadrao};
    document_.pages.emplace_back();
    open_ = true;
}

void TextPrinter::Imp(int Linha, int Coluna, const QString& Texto)
{
    place(Linha, Coluna, 0, Texto);
}

void TextPrinter::ImpF(int Linha, int Coluna, TFonte Estilo, const QString& Texto)
{
    place(Linha, Coluna, Estilo, Texto);
}

void TextPrinter::place(int line, int column, TFonte style, const QString& text)
{
    const PageGrid& grid = document_.grid;
    const bool inside = open_ && line >= 1 && column >= 1 && line < 1000 && column < 1000
                        && line <= grid.lines && column <= grid.columns;
    if (!inside) {
        // The job goes on without this one text: a misplaced field must not cost the page.
        vcl::MessageDlg(QStringLiteral("Impressão fora da página (linha %1, coluna %2): \"%3\" não "
                                       "foi impresso.")
                            .arg(line)
                            .arg(column)
                            .arg(text),
                        vcl::MsgDlgType::Warning, vcl::mbOK);
        return;
    }
    document_.pages.back().items.push_back(TextItem{line, column, style, text});
}

void TextPrinter::Novapagina()
{
    if (open_)
        document_.pages.emplace_back();
}

JobOutcome TextPrinter::Fechar()
{
    return close(true);
}

JobOutcome TextPrinter::FecharAposErro()
{
    return close(false);
}

JobOutcome TextPrinter::close(bool complete)
{
    if (!open_)
        return {};
    open_ = false;
    lastOutcome_ = {};
    const JobOutput output{Impressora, Acentuacao, MostrarProgresso, Titulo};
    if (!OpcoesPreview.Preview) {
        // A file chosen in a print dialog is this job's alone, also when the job stops here.
        const QString target = vcl::Printer().TakeTarget();
        if (complete || target.isEmpty())
            lastOutcome_ = printDocument(document_, output, target);
        return lastOutcome_;
    }
    // The window joins the form list of the module whose form carries the component.
    vcl::Application* owner = vcl::Application::Of(this);
    if (!owner)
        throw rtl::Exception(QStringLiteral("O componente de impressão não está em nenhum formulário para mostrar a visualização."));
    lastOutcome_ = {JobOutcome::Target::Preview, {}, int(document_.pages.size())};
    const QPointer<TextPrinter> self(this);
    auto* window = new PreviewWindow(
        *owner, document_,
        [document = document_, output, self] {
            const JobOutcome printed = printDocument(document, output, vcl::Printer().TakeTarget());
            if (self)
                self->lastOutcome_ = printed;
        },
        Titulo);
    if (vcl::DialogProvider::instance().Unattended()) {
        window->Show();
        return lastOutcome_;
    }
    window->ShowModal();
    return lastOutcome_;
}

}  // namespace rd
