#pragma once

#include "rdprint/Accents.h"
#include "rdprint/Document.h"
#include "rdprint/JobOutcome.h"
#include "rdprint/TextStyle.h"

#include <QObject>
#include <QString>

namespace rd {

/// Printer family of the text printer: what Fechar sends to a printer queue.
enum class PrinterFamily {
    Epson,    ///< a dot-matrix printer: ESC/P bytes as a raw job
    Graphic,  ///< any other printer: the pages drawn in a monospace font
};

/// The text printer component a window carries: a job of pages on a fixed grid of lines and
/// columns, texts placed at a (line, column) in a print style, and at the end of the job either
/// the component's preview window or the pages sent to the printer that the process's print
/// dialog chose (vcl::Printer()). Settings are plain members; they stay on the component after a
/// job, and those of the page grid are taken when a job opens.
class TextPrinter : public QObject {
public:
    /// owner deletes it with itself, as any child object.
    explicit TextPrinter(QObject* owner = nullptr);
    ~TextPrinter() override;

    struct PreviewOptions {
        /// true: Fechar shows the preview window (from which the user may print) instead of
        /// printing. false by default.
        bool Preview = false;
    };
    PreviewOptions OpcoesPreview;

    /// Lines per page. 66 by default.
    int TamanhoQteLinhas = 66;
    /// Columns per line, in the default pitch. 80 by default.
    int TamanhoQteColunas = 80;
    /// Line pitch. Six lines per inch by default.
    Lpp TamanhoQteLPP = Lpp::Seis;
    /// Default character pitch: of the column grid and of texts without a pitch style.
    /// 10 characters per inch by default.
    Cpp FonteTamanhoPadrao = Cpp::S10cpp;
    /// Epson by default.
    PrinterFamily Impressora = PrinterFamily::Epson;
    /// Transliterate by default.
    Accents Acentuacao = Accents::Transliterate;
    /// Shows a progress window while pages are sent to a printer. On by default; never shown
    /// when the dialog provider is unattended.
    bool MostrarProgresso = true;
    /// Name of the print job in the printer queue and caption of the preview window.
    QString Titulo = QStringLiteral("Relatório");

    /// Opens a job on the current grid settings; its first page is current. A job still open is
    /// dropped.
    void Abrir();
    /// Places Texto at (Linha, Coluna) of the current page in the default pitch. A position off
    /// the grid (line or column below 1, line beyond the page, column beyond the line, either
    /// 1000 or more) is refused with the component's message and the job goes on; so is any
    /// text when no job is open.
    void Imp(int Linha, int Coluna, const QString& Texto);
    /// As Imp, in the style set Estilo.
    void ImpF(int Linha, int Coluna, TFonte Estilo, const QString& Texto);
    /// The next page becomes current. Ignored when no job is open.
    void Novapagina();
    /// Ends the job: preview window when OpcoesPreview.Preview, otherwise the pages go to
    /// vcl::Printer(): an output file by its ending (".txt" plain text pages, ".prn" ESC/P
    /// bytes, ".pdf" drawn pages; see writeOutputFile), else its printer by Impressora (Epson:
    /// ESC/P bytes as a raw CUPS job, Copies times over; Graphic: the pages drawn), page by page
    /// under a progress window that can cancel the job. The job is closed even when printing
    /// fails; the failure is thrown as rtl::Exception. Ignored when no job is open (returns
    /// Nothing). Returns what the job produced, also kept as LastOutcome.
    /// The preview window is a form of the application whose form carries the component (one on
    /// no form throws rtl::Exception instead), modal: Fechar returns when the user closes it. When the dialog
    /// provider is unattended nobody could close it, so it is shown without waiting (it deletes
    /// itself once closed) and Fechar returns at once, having printed nothing; its print button
    /// still prints, for whoever drives the window. A print from the preview window updates
    /// LastOutcome while the component lives.
    JobOutcome Fechar();
    /// Ends a job that failed part way, for the caller to report the failure next: the preview
    /// window or a printer still receives the pages placed so far, as Fechar does; a file
    /// target is not written at all, so that a file holding part of a job never passes for a
    /// whole one and a former file stays as it was (returns Nothing then). Its own failure is
    /// thrown as Fechar's is.
    JobOutcome FecharAposErro();
    /// What the last job closed by Fechar or FecharAposErro produced; Nothing before any.
    const JobOutcome& LastOutcome() const { return lastOutcome_; }

    /// Whether a job is open (between Abrir and Fechar).
    bool Aberto() const { return open_; }
    /// The pages of the open job, or of the last one closed (empty before the first job).
    const Document& Pages() const { return document_; }

private:
    void place(int line, int column, TFonte style, const QString& text);
    JobOutcome close(bool complete);

    Document document_;
    bool open_ = false;
    JobOutcome lastOutcome_;
};

}  // namespace rd
