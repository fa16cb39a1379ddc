#include "RdprintFixture.h"

#include "rdprint/PageDrawing.h"
#include "rdprint/PreviewWindow.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QtTest/QTest>

using namespace rd;

namespace {

class PreviewFixture : public RdprintFixture {
protected:
    void SetUp() override
    {
        RdprintFixture::SetUp();
        Document document{PageGrid{66, 80, Lpp::Seis, Cpp::S10cpp}, {}};
        for (int p = 1; p <= 4; ++p)
            document.pages.push_back(Page{{at(1, 1, 0, QStringLiteral("Página %1").arg(p))}});
        window = std::make_unique<PreviewWindow>(*app, document, [this] { ++printed; }, QStringLiteral("Espelho"));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        RdprintFixture::TearDown();
    }

    QToolButton* button(const char* name) const
    {
        return window->findChild<QToolButton*>(QLatin1String(name));
    }
    QString pageLabel() const { return window->findChild<QLabel*>(QStringLiteral("L_Pagina"))->text(); }

    std::unique_ptr<PreviewWindow> window;
    int printed = 0;
};

}  // namespace

TEST_F(PreviewFixture, navigationButtonsMoveThroughThePagesAndStopAtTheEnds)
{
    EXPECT_EQ(pageLabel(), QStringLiteral("Página 1 de 4"));
    EXPECT_FALSE(button("B_Anterior")->isEnabled());
    EXPECT_FALSE(button("B_Primeira")->isEnabled());
    QTest::mouseClick(button("B_Proxima"), Qt::LeftButton);
    QTest::mouseClick(button("B_Proxima"), Qt::LeftButton);
    EXPECT_EQ(window->CurrentPage(), 3);
    EXPECT_EQ(pageLabel(), QStringLiteral("Página 3 de 4"));
    QTest::mouseClick(button("B_Ultima"), Qt::LeftButton);
    EXPECT_EQ(window->CurrentPage(), 4);
    EXPECT_FALSE(button("B_Proxima")->isEnabled());
    EXPECT_FALSE(button("B_Ultima")->isEnabled());
    QTest::mouseClick(button("B_Anterior"), Qt::LeftButton);
    EXPECT_EQ(window->CurrentPage(), 3);
    QTest::mouseClick(button("B_Primeira"), Qt::LeftButton);
    EXPECT_EQ(window->CurrentPage(), 1);
}

TEST_F(PreviewFixture, pageKeysTurnPagesEvenWithTheFocusOnAButton)
{
    // A button does not take the page keys; they reach the window.
    QTest::keyClick(button("B_ZoomMais"), Qt::Key_PageDown);
    EXPECT_EQ(window->CurrentPage(), 2);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(window.get(), Qt::Key_PageDown);
    EXPECT_EQ(window->CurrentPage(), 4);
    QTest::keyClick(window.get(), Qt::Key_PageUp);
    EXPECT_EQ(window->CurrentPage(), 3);
    EXPECT_EQ(pageLabel(), QStringLiteral("Página 3 de 4"));
}

TEST_F(PreviewFixture, zoomStepsStayWithinTheirLimitsAndFitWidthFillsTheVisibleWidth)
{
    QTest::mouseClick(button("B_ZoomMais"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(window->Zoom(), 1.25);
    QTest::mouseClick(button("B_ZoomMenos"), Qt::LeftButton);
    QTest::mouseClick(button("B_ZoomMenos"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(window->Zoom(), 0.8);
    for (int i = 0; i < 20; ++i)
        window->ZoomOut();
    EXPECT_DOUBLE_EQ(window->Zoom(), 0.25);
    for (int i = 0; i < 20; ++i)
        window->ZoomIn();
    EXPECT_DOUBLE_EQ(window->Zoom(), 4.0);

    auto* area = window->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    QTest::mouseClick(button("B_Largura"), Qt::LeftButton);
    const int paper = area->widget()->width();
    EXPECT_LE(paper, area->viewport()->width());
    EXPECT_GE(paper, area->viewport()->width() - 4);
}

TEST_F(PreviewFixture, printButtonRunsThePrintDialogAndPrintsOnlyWhenAccepted)
{
    vcl::DialogProvider::UnattendedAnswers answers;
    answers.acceptPrintDialog = false;
    vcl::DialogProvider::instance().SetUnattended(answers);
    QTest::mouseClick(button("B_Imprimir"), Qt::LeftButton);
    EXPECT_EQ(printed, 0);
    answers.acceptPrintDialog = true;
    answers.outputFile = path(QStringLiteral("escolhido.pdf"));
    vcl::DialogProvider::instance().SetUnattended(answers);
    QTest::mouseClick(button("B_Imprimir"), Qt::LeftButton);
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(vcl::Printer().Target(), answers.outputFile);  // what the print callback prints to
}

TEST_F(PreviewFixture, escClosesTheWindow)
{
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const QPointer<PreviewWindow> alive(window.get());
    QTest::keyClick(window.get(), Qt::Key_Escape);
    // The key presses "Fechar", which lets go a moment later, as a click; the window closed goes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !alive || !alive->isVisible(); }, 2000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!alive)
        (void)window.release();
}

namespace {

// Right edge of the ink on pixel row band [top, bottom) of image, or -1.
int inkRight(const QImage& image, int top, int bottom)
{
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = top; y < bottom; ++y)
            if (qGray(image.pixel(x, y)) < 128)
                return x;
    return -1;
}

}  // namespace

// Ten characters on the default 10 cpi grid, at 100 dots per inch: an inch of ink at the default
// pitch, half an inch condensed to 20 cpi, two inches double width, 1.7 inches of six expanded
// characters at 17 cpi. Each line is 100/6 dots tall.
using PageDrawing = RdprintFixture;  // fonts need the application

TEST_F(PageDrawing, eachTextAdvancesAtItsOwnPitchFromItsColumn)
{
    const QString ten = QStringLiteral("MMMMMMMMMM");
    const PageGrid grid{6, 80, Lpp::Seis, Cpp::S10cpp};
    const Page page{{at(1, 1, 0, ten), at(2, 1, comp20, ten), at(3, 1, expandido, ten),
                     at(4, 11, comp17 | expandido, QStringLiteral("MMMMMM")), at(5, 1, 0, QStringLiteral("\t\x1B\x7F"))}};
    QImage image(900, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawPage(painter, page, grid, 100.0);
    painter.end();

    const auto lineRight = [&](int line) { return inkRight(image, (line - 1) * 100 / 6 + 1, line * 100 / 6 - 1); };
    EXPECT_NEAR(lineRight(1), 100, 6);
    EXPECT_NEAR(lineRight(2), 50, 4);
    EXPECT_NEAR(lineRight(3), 200, 12);
    EXPECT_NEAR(lineRight(4), 100 + 6 * 200 / 17, 12);
    EXPECT_EQ(lineRight(5), -1);  // control characters leave their cells blank
}
