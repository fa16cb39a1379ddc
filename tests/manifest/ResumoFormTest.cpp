// The shipping summary through the manifest window, clicked as the clerk clicks: after the
// manifest's preview, with two or more loads selected, the summary is previewed or printed, and
// neither its page nor a preview of it outlives the action, also when it fails.
#include "ManifestFixture.h"

#include "errors/U_Erro.h"
#include "frame/U_Preview.h"
#include "frame/U_Relatorio_Default.h"
#include "manifest/U_Rel_Expedicao.h"
#include "manifest/U_Relatorio_Resumo_Expedicao.h"
#include "report/Archive.h"
#include "support/PrivateCups.h"
#include "vcl/CheckBox.h"
#include "vcl/DBGrid.h"
#include "vcl/DateEdit.h"
#include "vcl/GlobalPrinter.h"
#include "vcl/Memo.h"
#include "vcl/SpeedButton.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Loads 502 (sealed, 8 boxes of product 1001 shipped) and 503 (5 shipped, 6 not) of the fixture
// give one product row: 19 boxes of 20 kg, nothing under restriction. Loads 501 and 505 hold
// weight items of a product whose net weight is 0, not shipped: they count no units and their
// ordered kilograms.
class ResumoFormTest : public ManifestFixture {
protected:
    void SetUp() override
    {
        ManifestFixture::SetUp();
        erro = app->CreateForm<TF_Erro>();
        app->OnException = [this](QObject* sender, const rtl::Exception& e) { erro->Translate(sender, e); };
        form = app->CreateForm<TF_Rel_Expedicao>();
        form->Show();
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        form->UlmarDateTimeEdit1->SetDate(kDia);
        form->UlmarDateTimeEdit2->SetDate(kDia);
        // Sealed and unsealed loads alike.
        QTest::mouseClick(form->CheckBox2, Qt::LeftButton, {}, QPoint(6, form->CheckBox2->height() / 2));
    }
    void TearDown() override
    {
        vcl::Printer() = vcl::GlobalPrinter();
        ManifestFixture::TearDown();
    }

    // Selects the rows of cargas alone: a plain click on the first, Ctrl clicks on the others.
    void seleciona(const QStringList& cargas)
    {
        vcl::DBGrid* grid = form->DBGrid1;
        for (const QString& carga : cargas) {
            int row = 0;
            while (row < grid->model()->rowCount() && grid->CellText(row, 1) != carga)
                ++row;
            ASSERT_LT(row, grid->model()->rowCount()) << carga.toStdString();
            const QRect cell = grid->visualRect(grid->model()->index(row, 1));
            const Qt::KeyboardModifiers modifiers = carga == cargas.first() ? Qt::NoModifier : Qt::ControlModifier;
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, cell.center());
        }
        ASSERT_EQ(grid->SelectedRows().size(), size_t(cargas.size()));
    }

    // What the clerk saw while a button's action ran, in order.
    struct Resultado {
        QStringList janelas;  // "manifesto", "resumo", "erro"
        std::vector<report::Page> resumo;  // the summary's pages, as its preview saved them
        QString mensagem;  // the error dialog's text
        QString tecnica;   // and its technical text
    };

    // Clicks button. The manifest's preview is closed as the clerk closes it; the summary's
    // preview (shown without waiting, nobody being there) is saved to an archive the moment it
    // shows; the error dialog is read and closed with its OK button.
    Resultado clica(vcl::SpeedButton* button)
    {
        Resultado r;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* preview = dynamic_cast<TF_Preview*>(modal)) {
                r.janelas << QStringLiteral("manifesto");
                if (imprimeManifesto)
                    imprimeManifesto(preview);
                preview->Close();
            } else if (modal == erro) {
                r.janelas << QStringLiteral("erro");
                r.mensagem = erro->Memo1->Text();
                r.tecnica = erro->sMensagemTecnica;
                QTest::mouseClick(erro->SpeedButton1, Qt::LeftButton);
            }
        });
        SalvaResumo salva(r, pasta.filePath(QStringLiteral("resumo.raf")));
        qApp->installEventFilter(&salva);
        poll.start();
        QTest::mouseClick(button, Qt::LeftButton);
        qApp->removeEventFilter(&salva);
        return r;
    }

    // Saves the summary's preview into an archive when it shows.
    class SalvaResumo : public QObject {
    public:
        SalvaResumo(Resultado& r, QString arquivo) : r_(r), arquivo_(std::move(arquivo)) {}
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            auto* form = dynamic_cast<vcl::Form*>(watched);
            if (event->type() != QEvent::Show || !form || form->ClassName() != QLatin1String("TQRStandardPreview"))
                return false;
            r_.janelas << QStringLiteral("resumo");
            const vcl::DialogProvider::UnattendedAnswers antes = vcl::DialogProvider::instance().Answers();
            vcl::DialogProvider::UnattendedAnswers arquivo = antes;
            arquivo.outputFile = arquivo_;
            vcl::DialogProvider::instance().SetUnattended(arquivo);
            form->findChild<QToolButton*>(QStringLiteral("SaveReport"))->click();
            vcl::DialogProvider::instance().SetUnattended(antes);
            r_.resumo = report::loadArchive(arquivo_);
            return false;
        }

    private:
        Resultado& r_;
        QString arquivo_;
    };

    int previewsAbertos() const
    {
        int n = 0;
        for (int i = 0; i < app->FormCount(); ++i)
            n += app->Forms(i)->ClassName() == QLatin1String("TQRStandardPreview") ? 1 : 0;
        return n;
    }

    // Set: what the clerk does in the manifest's preview before closing it.
    std::function<void(TF_Preview*)> imprimeManifesto;
    TF_Rel_Expedicao* form = nullptr;  // owned by app
    TF_Erro* erro = nullptr;           // owned by app
    QTemporaryDir pasta;
};

bool temTexto(const std::vector<report::Page>& pages, const QString& text)
{
    for (const report::Page& page : pages)
        for (const report::PageItem& item : page.items)
            if (const auto* t = std::get_if<report::TextItem>(&item); t && t->text == text)
                return true;
    return false;
}

// One load: the manifest alone. Two: the summary follows the manifest, the loads in the title in
// the grid's order (newest first), the line sections only with the window's option.
TEST_F(ResumoFormTest, twoOrMoreLoadsGetTheSummaryAfterTheManifest)
{
    const struct {
        const char* name;
        QStringList cargas;
        bool resumoLinha;
        QStringList janelas;
    } cases[] = {
        {"one load", {"503"}, false, {"manifesto"}},
        {"two loads", {"502", "503"}, false, {"manifesto", "resumo"}},
        {"two loads with the line summary", {"503", "502"}, true, {"manifesto", "resumo"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->cbxResumoLinha->setChecked(c.resumoLinha);
        seleciona(c.cargas);
        const Resultado r = clica(form->B_Visualiza);
        EXPECT_EQ(r.janelas, c.janelas);
        EXPECT_EQ(F_Relatorio_Resumo_Expedicao, nullptr);
        EXPECT_EQ(previewsAbertos(), 0);
        if (c.cargas.size() < 2)
            continue;
        EXPECT_TRUE(temTexto(r.resumo, QStringLiteral("503, 502")));
        EXPECT_TRUE(temTexto(r.resumo, QStringLiteral("COSTELA BOVINA CONGELADA")));
        EXPECT_TRUE(temTexto(r.resumo, QStringLiteral("380,000")));
        EXPECT_TRUE(temTexto(r.resumo, QStringLiteral("19,00")));
        EXPECT_EQ(temTexto(r.resumo, QStringLiteral("Resumo por Linha de Produto")), c.resumoLinha);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// A weight item of a product without net weight cannot be counted in units: the summary reads
// it as the loading-place summary does, 0 units and its ordered kilograms (12.5 + 40), and the
// boxes of 501 (30 of 20 kg) still print above it.
TEST_F(ResumoFormTest, aWeightItemOfAProductWithoutNetWeightCountsNoUnitsAndItsOrderedKilos)
{
    form->cbxResumoLinha->setChecked(true);
    seleciona({QStringLiteral("501"), QStringLiteral("505")});
    const Resultado r = clica(form->B_Visualiza);
    EXPECT_EQ(r.janelas, (QStringList{QStringLiteral("manifesto"), QStringLiteral("resumo")}));
    EXPECT_TRUE(temTexto(r.resumo, QStringLiteral("PICANHA RESFRIADA")));
    EXPECT_TRUE(temTexto(r.resumo, QStringLiteral("52,500")));
    EXPECT_TRUE(temTexto(r.resumo, QStringLiteral("600,000")));
    // Grand totals: 30 + 0 units, 600 + 52.5 kg.
    EXPECT_TRUE(temTexto(r.resumo, QStringLiteral("30,00")));
    EXPECT_TRUE(temTexto(r.resumo, QStringLiteral("652,500")));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// "&Imprime" with 3 copies on a queue of a private CUPS scheduler. The clerk prints the manifest
// from its preview into a PDF file instead; the summary still goes where the window's print
// dialog said, three times, and the file keeps the manifest.
TEST_F(ResumoFormTest, imprimePrintsTheSummaryInTheCopiesOfThePrintDialog)
{
    PrivateCups cups(QStringLiteral("Expedicao"));
    if (!cups.Running())
        GTEST_SKIP() << "no private CUPS scheduler: " << cups.Error().toStdString();
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/setup installs poppler-utils)";
    vcl::DialogProvider::UnattendedAnswers answers;
    answers.printerName = cups.Queue();
    answers.copies = 3;
    vcl::DialogProvider::instance().SetUnattended(answers);
    seleciona({QStringLiteral("502"), QStringLiteral("503")});
    const QString manifesto = pasta.filePath(QStringLiteral("manifesto.pdf"));
    imprimeManifesto = [&](TF_Preview* preview) {
        vcl::DialogProvider::UnattendedAnswers arquivo = answers;
        arquivo.outputFile = manifesto;
        vcl::DialogProvider::instance().SetUnattended(arquivo);
        QTest::mouseClick(preview->B_Imprime, Qt::LeftButton);
        vcl::DialogProvider::instance().SetUnattended(answers);
    };

    const Resultado r = clica(form->B_Imprime);

    EXPECT_EQ(r.janelas, QStringList{QStringLiteral("manifesto")});
    EXPECT_EQ(F_Relatorio_Resumo_Expedicao, nullptr);
    QProcess manifestoTexto;
    manifestoTexto.start(QStringLiteral("pdftotext"), {manifesto, QStringLiteral("-")});
    ASSERT_TRUE(manifestoTexto.waitForFinished(60000));
    const QString paginasManifesto = QString::fromUtf8(manifestoTexto.readAllStandardOutput());
    EXPECT_TRUE(paginasManifesto.contains(QStringLiteral("Expedição - Romaneio:")));
    EXPECT_FALSE(paginasManifesto.contains(QStringLiteral("Romaneio (s)")));
    QByteArray pdf = cups.WaitForBytes(1);
    for (int wait = 0; wait < 40 && !pdf.trimmed().endsWith("%%EOF"); ++wait)
        pdf = cups.WaitForBytes(pdf.size() + 1, 500);
    ASSERT_TRUE(pdf.startsWith("%PDF-")) << pdf.left(200).toStdString();
    QFile file(pasta.filePath(QStringLiteral("recebido.pdf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    file.close();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {file.fileName(), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QStringList sheets = QString::fromUtf8(text.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
    int resumos = 0;
    for (const QString& sheet : sheets)
        resumos += sheet.contains(QStringLiteral("Resumo por Produto")) && sheet.contains(QStringLiteral("503, 502")) ? 1 : 0;
    EXPECT_EQ(resumos, 3) << sheets.join(QStringLiteral("\n----\n")).toStdString();
    EXPECT_EQ(sheets.size(), 3);
}

// A summary that fails, before its preview or while it prints: the error dialog shows it, no page
// and no preview is left, and the next print runs whole.
//   Loads 502 and 503 with the line summary, whose statements name a column the database no
//   longer has: the manifest prints, the summary's statement is refused.
//   Loads 502 and 503 on a printer that does not exist: the summary is made, and its print fails.
TEST_F(ResumoFormTest, aSummaryThatFailsLeavesNothingBehindAndTheNextPrintWorks)
{
    const struct {
        const char* name;
        QStringList cargas;
        const char* impressora;  // chosen in the print dialog; none: "&Visualiza"
        bool colunaRenomeada;    // CODIGO_LINHA renamed away, the line summary asked for
        QString tecnica;
    } cases[] = {
        {"a statement refused", {"502", "503"}, nullptr, true, QStringLiteral("ORA-00904")},
        {"unknown printer", {"502", "503"}, "Inexistente", false, QStringLiteral("Inexistente")},
    };
    const auto renomeia = [this](const char* de, const char* para) {
        session->raw(QStringLiteral("ALTER TABLE ZEMAR_VEN__LINHA RENAME COLUMN %1 TO %2").arg(QLatin1String(de), QLatin1String(para)));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vcl::DialogProvider::UnattendedAnswers answers;
        answers.printerName = QString::fromLatin1(c.impressora);
        vcl::DialogProvider::instance().SetUnattended(answers);
        if (c.colunaRenomeada)
            renomeia("CODIGO_LINHA", "CODIGO_LINHA_ANTIGO");
        form->cbxResumoLinha->setChecked(c.colunaRenomeada);
        seleciona(c.cargas);
        const Resultado falha = clica(c.impressora ? form->B_Imprime : form->B_Visualiza);
        if (c.colunaRenomeada)
            renomeia("CODIGO_LINHA_ANTIGO", "CODIGO_LINHA");
        EXPECT_EQ(falha.janelas, (QStringList{QStringLiteral("manifesto"), QStringLiteral("erro")}));
        EXPECT_TRUE(falha.tecnica.contains(c.tecnica)) << falha.tecnica.toStdString();
        EXPECT_FALSE(falha.mensagem.isEmpty());
        EXPECT_EQ(F_Relatorio_Resumo_Expedicao, nullptr);
        EXPECT_EQ(previewsAbertos(), 0);

        vcl::DialogProvider::instance().SetUnattended({});
        seleciona({QStringLiteral("502"), QStringLiteral("503")});
        const Resultado depois = clica(form->B_Visualiza);
        EXPECT_EQ(depois.janelas, (QStringList{QStringLiteral("manifesto"), QStringLiteral("resumo")}));
        EXPECT_TRUE(temTexto(depois.resumo, QStringLiteral("19,00")));
        EXPECT_EQ(F_Relatorio_Resumo_Expedicao, nullptr);
        EXPECT_EQ(previewsAbertos(), 0);
    }
}

// QRDestroi takes every stock preview of report pages out of the application, shown or released
// and not yet gone, and leaves the other windows alone.
TEST_F(ResumoFormTest, qrDestroiDestroysEveryStockPreviewAndNothingElse)
{
    std::vector<std::unique_ptr<TF_Relatorio_Default>> paginas;
    for (int i = 0; i < 3; ++i) {
        paginas.push_back(std::make_unique<TF_Relatorio_Default>(*app));
        paginas.back()->Preview();
    }
    ASSERT_EQ(previewsAbertos(), 3);
    // One closed by its user: released, its deletion still pending.
    for (int i = 0; i < app->FormCount(); ++i)
        if (app->Forms(i)->ClassName() == QLatin1String("TQRStandardPreview")) {
            app->Forms(i)->Close();
            break;
        }
    const int outras = app->FormCount() - previewsAbertos();

    form->QRDestroi();

    EXPECT_EQ(previewsAbertos(), 0);
    EXPECT_EQ(app->FormCount(), outras);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(erro->isVisible());
}

}  // namespace
