// The renderers against the page model: a PDF whose texts a PDF reader finds and whose fonts
// travel with it, and a PDF and a picture of the same page that put marker items where the
// page model says, to within 0.2 mm.
#include "ReportFixture.h"

#include "report/PageList.h"
#include "report/Renderers.h"
#include "report/ReportError.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace report;

namespace {

// The program's standard output; nothing when it failed.
std::optional<QString> run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool havePoppler()
{
    return !QStandardPaths::findExecutable("pdftoppm").isEmpty() && !QStandardPaths::findExecutable("pdffonts").isEmpty();
}

// Black squares and a text at positions that fall between whole millimetres.
Page markerPage()
{
    Page page;
    for (const RectMm& box : {RectMm{20, 30, 4, 4}, RectMm{150.25, 200.55, 4, 4}, RectMm{100.6, 280.3, 4, 4}})
        page.items.push_back(ShapeItem{box, ShapeKind::Rectangle, true, kBlack, false});
    page.items.push_back(TextItem{{60.35, 30, 80, 10}, "IIIIIIII", FontStyle{"Arial", 24}, kBlack, Alignment::Left});
    return page;
}

// The bounding box, in millimetres, of the dark pixels of picture (dots per millimetre given)
// inside the window around (left, top).
RectMm darkBox(const QImage& picture, double dotsPerMm, double left, double top, double size)
{
    int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
    const int wx = int((left - 2) * dotsPerMm), wy = int((top - 2) * dotsPerMm);
    const int we = int((left + size + 2) * dotsPerMm), he = int((top + size + 2) * dotsPerMm);
    for (int y = std::max(wy, 0); y < std::min(he, picture.height()); ++y)
        for (int x = std::max(wx, 0); x < std::min(we, picture.width()); ++x)
            if (qGray(picture.pixel(x, y)) < 128) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0)
        return {};
    return {x0 / dotsPerMm, y0 / dotsPerMm, (x1 + 1 - x0) / dotsPerMm, (y1 + 1 - y0) / dotsPerMm};
}

}  // namespace

TEST_F(ReportTest, PdfAndPictureOfOnePagePlaceMarkersAlike)
{
    if (!havePoppler())
        GTEST_SKIP() << "pdftoppm is not installed (scripts/setup installs poppler-utils)";
    QTemporaryDir dir;
    const QString pdf = dir.filePath("markers.pdf");
    PageList pages({markerPage()});
    const PdfOutput written = writePdf(pdf, pages, metrics);
    EXPECT_EQ(written.pages, 1);
    EXPECT_EQ(written.bytes, QFile(pdf).size());

    constexpr double dpi = 254;  // 10 dots per millimetre
    ASSERT_TRUE(run("pdftoppm", {"-r", "254", "-png", "-singlefile", pdf, dir.filePath("markers")}));
    const QImage fromPdf(dir.filePath("markers.png"));
    const QImage picture = renderImage(markerPage(), metrics, dpi);
    // A4 at 10 dots per millimetre; the PDF reader may round the sheet up by a dot.
    ASSERT_EQ(picture.size(), QSize(2100, 2970));
    ASSERT_NEAR(fromPdf.width(), 2100, 1);
    ASSERT_NEAR(fromPdf.height(), 2970, 1);

    for (const PageItem& item : markerPage().items) {
        const auto* shape = std::get_if<ShapeItem>(&item);
        if (!shape)
            continue;
        SCOPED_TRACE(shape->box.left);
        for (const QImage* image : {&fromPdf, &picture}) {
            const RectMm found = darkBox(*image, 10, shape->box.left, shape->box.top, 4);
            EXPECT_NEAR(found.left, shape->box.left, 0.2);
            EXPECT_NEAR(found.top, shape->box.top, 0.2);
            EXPECT_NEAR(found.right(), shape->box.right(), 0.2);
            EXPECT_NEAR(found.bottom(), shape->box.bottom(), 0.2);
        }
    }
    // The text's ink lies at the same place on both, and its capitals stand on the baseline, one
    // ascent under the box's top.
    const RectMm textOnPdf = darkBox(fromPdf, 10, 60.35, 30, 10);
    const RectMm textOnPicture = darkBox(picture, 10, 60.35, 30, 10);
    EXPECT_NEAR(textOnPdf.left, textOnPicture.left, 0.2);
    EXPECT_NEAR(textOnPdf.top, textOnPicture.top, 0.2);
    EXPECT_NEAR(textOnPdf.right(), textOnPicture.right(), 0.2);
    EXPECT_NEAR(textOnPdf.bottom(), textOnPicture.bottom(), 0.2);
    EXPECT_NEAR(textOnPdf.bottom(), 30 + metrics.ascent(FontStyle{"Arial", 24}), 0.2);
}

TEST_F(ReportTest, PdfTextIsExtractableAndFontsAreEmbedded)
{
    if (!havePoppler())
        GTEST_SKIP() << "pdftotext is not installed (scripts/setup installs poppler-utils)";
    Page page;
    page.items.push_back(TextItem{{20, 20, 100, 6}, "Relação Inconsistências", FontStyle{"Arial", 14, true}});
    page.items.push_back(TextItem{{20, 30, 100, 5}, "1.001.250,750", FontStyle{"Tahoma", 9}});
    page.items.push_back(TextItem{{20, 40, 100, 5}, "Courier 0123", FontStyle{"Courier New", 10}});
    QTemporaryDir dir;
    const QString pdf = dir.filePath("texts.pdf");
    PageList pages({page, page});
    EXPECT_EQ(writePdf(pdf, pages, metrics).pages, 2);

    const QString text = run("pdftotext", {"-layout", pdf, "-"}).value_or(QString());
    EXPECT_TRUE(text.contains("Relação Inconsistências")) << text.toStdString();
    EXPECT_TRUE(text.contains("1.001.250,750")) << text.toStdString();
    EXPECT_TRUE(text.contains("Courier 0123")) << text.toStdString();
    EXPECT_EQ(text.count(QChar('\f')), 2);

    // pdffonts: two heading lines, then one line per font whose "emb" column says yes.
    const QStringList fonts = run("pdffonts", {pdf}).value_or(QString()).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(fonts.size(), 3) << fonts.join('\n').toStdString();
    for (const QString& font : fonts) {
        const QStringList columns = font.split(' ', Qt::SkipEmptyParts);
        EXPECT_EQ(columns.at(columns.size() - 5), "yes") << font.toStdString();
    }
    EXPECT_TRUE(fonts.join('\n').contains("LiberationSans-Bold"));
    EXPECT_TRUE(fonts.join('\n').contains("DejaVuSans"));
    EXPECT_TRUE(fonts.join('\n').contains("LiberationMono"));
}

TEST_F(ReportTest, PdfOfNoPagesWritesNothing)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("none.pdf");
    PageList none(std::vector<Page>{});
    EXPECT_THROW(writePdf(pdf, none, metrics), ReportError);
    EXPECT_FALSE(QFile::exists(pdf));
}

// A page range printed twice comes out as whole sets in order: 2, 3, 2, 3.
TEST_F(ReportTest, PrinterGetsThePageRangeInWholeSets)
{
    if (!havePoppler())
        GTEST_SKIP() << "pdftotext is not installed (scripts/setup installs poppler-utils)";
    std::vector<Page> four;
    for (int n = 1; n <= 4; ++n) {
        Page page;
        page.items.push_back(TextItem{{20, 20, 100, 6}, QStringLiteral("Folha %1").arg(n), FontStyle{}});
        four.push_back(page);
    }
    PageList pages(four);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printed.pdf"));
    EXPECT_EQ(printPages(printer, pages, metrics, 2, 3, 2), 4);
    const QStringList sheets = run("pdftotext", {"-layout", dir.filePath("printed.pdf"), "-"})
                                   .value_or(QString())
                                   .split(QChar('\f'), Qt::SkipEmptyParts);
    QStringList found;
    for (const QString& sheet : sheets)
        found << sheet.trimmed();
    EXPECT_EQ(found, QStringList({"Folha 2", "Folha 3", "Folha 2", "Folha 3"}));
}
