// The default report page: its logo loaded once per page object (never when switched off, a
// company without one leaving the area empty), header and footer on the first and the last
// page, and its preview in the standard preview window of the module.
#include "FrameFixture.h"

#include "frame/U_Relatorio_Default.h"
#include "report/DBText.h"
#include "report/Image.h"
#include "report/Layout.h"
#include "report/MemoryPipeline.h"
#include "report/Viewer.h"
#include "rtl/DateTime.h"
#include "rtl/FormatDateTime.h"
#include "vcl/GlobalPrinter.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class RelatorioDefaultTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        savedPrinter = vcl::Printer();
        session->raw(QStringLiteral("INSERT INTO ZEMAR_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES"
                                    " (1, 'Frigorífico Serra Azul Ltda'), (2, 'Sem Logotipo S/A');"));
        QImage logo(40, 12, QImage::Format_RGB32);
        logo.fill(Qt::darkRed);
        session->raw(QStringLiteral("UPDATE ZEMAR_FIS__EMPRESA SET LOGOTIPO = X'%1' WHERE CODIGO_EMPRESA = 1")
                         .arg(QString::fromLatin1(png(logo).toHex())));
        empresa(1);
    }
    void TearDown() override
    {
        qunsetenv("ZEMAR_SQL_TRACE");
        vcl::Printer() = savedPrinter;
        FrameFixture::TearDown();
    }

    void empresa(int code)
    {
        session->exec(QStringLiteral("BEGIN ZEMAR.PKG_ZEMAR.SET_EMPRESA(:empresa); END;"),
                      {{QStringLiteral("empresa"), rtl::Variant(code)}});
    }

    // A derived report: rows numbered 1..count, 5 mm each, printed at a fixed moment.
    std::unique_ptr<TF_Relatorio_Default> relatorio(int count)
    {
        rows = report::MemoryPipeline({"N"});
        for (int n = 1; n <= count; ++n)
            rows.addRow({n});
        auto page = std::make_unique<TF_Relatorio_Default>(*app);
        page->DataPipeline = &rows;
        page->Clock = [] { return rtl::EncodeDate(2026, 12, 15) + rtl::EncodeTime(14, 30, 0, 0); };
        report::Band& detail = page->addBand(report::QuickRep::BandType::rbDetail, QStringLiteral("QRBand1"), 5);
        auto& n = page->addText<report::DBText>(detail, QStringLiteral("QRDBText1"), 0, 0, 20, 4.2);
        n.DataPipeline = &rows;
        n.DataField = QStringLiteral("N");
        return page;
    }

    // The statements that read the company's logo since the trace began.
    int logoQueries() const
    {
        QFile trace(folder.filePath(QStringLiteral("trace.sql")));
        if (!trace.open(QIODevice::ReadOnly))
            return 0;
        return int(trace.readAll().count("SQL: SELECT LOGOTIPO"));
    }

    vcl::Form* standardPreview() const
    {
        for (int i = 0; i < app->FormCount(); ++i)
            if (app->Forms(i)->ClassName() == QLatin1String("TQRStandardPreview"))
                return app->Forms(i);
        return nullptr;
    }

    report::MemoryPipeline rows{{"N"}};
    QTemporaryDir folder;
    vcl::GlobalPrinter savedPrinter;
};

std::vector<const report::TextItem*> texts(const report::Page& page)
{
    std::vector<const report::TextItem*> found;
    for (const report::PageItem& item : page.items)
        if (const auto* text = std::get_if<report::TextItem>(&item))
            found.push_back(text);
    return found;
}

bool has(const report::Page& page, const QString& text)
{
    for (const report::TextItem* item : texts(page))
        if (item->text == text)
            return true;
    return false;
}

const report::ImageItem* image(const report::Page& page)
{
    for (const report::PageItem& item : page.items)
        if (const auto* picture = std::get_if<report::ImageItem>(&item))
            return picture;
    return nullptr;
}

}  // namespace

TEST_F(RelatorioDefaultTest, previewThenPrintQueriesTheLogoOnceAndADisabledLogoNever)
{
    const struct {
        const char* name;
        bool enabled;
        int queries;
    } cases[] = {{"logo on", true, 1}, {"logo switched off", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(folder.filePath(QStringLiteral("trace.sql")));
        qputenv("ZEMAR_SQL_TRACE", folder.filePath(QStringLiteral("trace.sql")).toLocal8Bit());
        auto page = relatorio(3);
        page->QRImage1->Enabled = c.enabled;

        page->Preview();
        vcl::Form* preview = standardPreview();
        ASSERT_NE(preview, nullptr) << "the preview window is in the module's form list";
        EXPECT_TRUE(preview->isVisible());
        QTest::mouseClick(preview->findChild<QToolButton*>(QStringLiteral("Exit")), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(standardPreview(), nullptr) << "released when closed";

        vcl::Printer().SetOutputFile(folder.filePath(QStringLiteral("default.pdf")));
        page->Print();
        page->Print();
        EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("default.pdf"))));
        EXPECT_EQ(logoQueries(), c.queries);
    }
}

TEST_F(RelatorioDefaultTest, headerOnTheFirstPageFooterOnTheLastAndTheLogoOrAnEmptyArea)
{
    // Body: 297 - 10 - 10 - 14.8 - 9 = 253.2 mm, fifty rows of 5 mm; 60 rows make two pages.
    const struct {
        const char* name;
        int company;
        bool logo;
    } cases[] = {{"company with a logo", 1, true}, {"company without one", 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        empresa(c.company);
        auto page = relatorio(60);
        report::Layout layout(*page, page->Metrics(), page->Clock());
        const std::vector<report::Page>& pages = layout.run();
        ASSERT_EQ(pages.size(), 2u);
        for (size_t i = 0; i < pages.size(); ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_TRUE(has(pages[i], QStringLiteral("Título do Relatório")));
            EXPECT_TRUE(has(pages[i], QStringLiteral("ZEMAR - Sistemas Corporativos")));
            EXPECT_TRUE(has(pages[i], QStringLiteral("Emissão:")));
            EXPECT_TRUE(has(pages[i], rtl::DateTimeToStr(page->Clock())));
            EXPECT_TRUE(has(pages[i], QStringLiteral("Página:")));
            EXPECT_TRUE(has(pages[i], QString::number(i + 1)));
            const report::ImageItem* picture = image(pages[i]);
            if (!c.logo) {
                EXPECT_EQ(picture, nullptr) << "neither a logo nor the design-time picture";
                continue;
            }
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(QImage::fromData(picture->png).size(), QSize(40, 12));
            EXPECT_EQ(picture->box, (report::RectMm{10.5, 10.5, 38.6, 12.4}));
        }
        // The page number sits against the band's right edge, 10 mm from the paper's.
        for (const report::TextItem* text : texts(pages[1]))
            if (text->text == QLatin1String("2")) {
                EXPECT_NEAR(text->box.right(), 200, 0.01);
            }
    }
}

TEST_F(RelatorioDefaultTest, theStandardPreviewIsMaximisedZoomedToFitAndSavesAPdf)
{
    auto page = relatorio(120);
    page->Preview();
    vcl::Form* preview = standardPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->windowState().testFlag(Qt::WindowMaximized));
    auto* viewer = preview->findChild<report::Viewer*>(QStringLiteral("QRPreview"));
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->Zoom(), report::Viewer::ZoomSetting::WholePage);
    EXPECT_EQ(viewer->AbsolutePageNo(), 1);

    vcl::DialogProvider::UnattendedAnswers answers;
    answers.outputFile = folder.filePath(QStringLiteral("salvo.pdf"));
    vcl::DialogProvider::instance().SetUnattended(answers);
    QTest::mouseClick(preview->findChild<QToolButton*>(QStringLiteral("SaveReport")), Qt::LeftButton);
    QFile saved(answers.outputFile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().startsWith("%PDF"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();

    // Closing the page object closes its preview with it.
    page.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(standardPreview(), nullptr);
}
