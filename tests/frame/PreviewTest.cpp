// The report preview window driven with real keys and clicks: zoom choices, the page field,
// the navigation keys on the viewer's scroll box, Esc, and one laying out per showing.
#include "FrameFixture.h"

#include "frame/U_Preview.h"
#include "report/BuilderReport.h"
#include "report/DBText.h"
#include "report/Label.h"
#include "report/MemoryPipeline.h"
#include "report/PageSource.h"
#include "report/Viewer.h"
#include "vcl/ComboBox.h"
#include "vcl/Label.h"
#include "vcl/NumEdit.h"
#include "vcl/SpeedButton.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <functional>

namespace {

// A report of 160 numbered rows, 40 an A4 page: four pages, each taller than the window.
class PreviewTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        for (int n = 1; n <= 160; ++n)
            rows.addRow({n});
        relatorio.DataPipeline = &rows;
        relatorio.BeforePrint = [this](report::Report&, bool&) { ++runs; };
        report::Band& header = relatorio.addPageHeader(QStringLiteral("Header"), 10);
        header.add<report::Label>(QStringLiteral("Titulo"), report::RectMm{0, 0, 100, 5}).Caption = QStringLiteral("Números");
        report::Band& detail = relatorio.addDetail(QStringLiteral("Detail"), 6.2);
        auto& n = detail.add<report::DBText>(QStringLiteral("N"), report::RectMm{0, 0, 30, 5});
        n.DataPipeline = &rows;
        n.DataField = QStringLiteral("N");
        preview = app->CreateForm<TF_Preview>();
    }

    // Runs Execute; script runs once the window is shown maximised with its first page up.
    void execute(const std::function<void()>& script)
    {
        bool ran = false;
        int tries = 0;
        const int before = runs;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // The offscreen platform has no window manager to activate a window being shown.
            if (preview->isVisible() && !preview->isActiveWindow())
                QApplication::setActiveWindow(preview);
            if (++tries > 1000) {
                poll.stop();
                preview->Close();
            } else if (preview->isVisible() && preview->NumEdit1->hasFocus() && runs > before
                       && preview->ppViewer1->AbsolutePageNo() == 1 && preview->ppViewer1->ClientHeight() > 300) {
                poll.stop();
                ran = true;
                script();
                if (preview->isVisible())
                    QTest::keyClick(preview->NumEdit1, Qt::Key_Escape);
            }
        });
        poll.start();
        relatorio.DeviceType = QStringLiteral("Screen");
        preview->Execute(relatorio);
        ASSERT_TRUE(ran) << "the window showed its first page";
    }

    // Clicks the page field's key with modifiers, as the user types it there.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(preview->NumEdit1, k, modifiers);
    }

    int page() const { return preview->ppViewer1->AbsolutePageNo(); }
    int field() const { return int(preview->NumEdit1->Value()); }
    QScrollBar* vertical() const { return preview->ppViewer1->VertScrollBar(); }
    int bottom() const { return preview->ppViewer1->VertRange() - preview->ppViewer1->ClientHeight(); }

    report::MemoryPipeline rows{{"N"}};
    report::BuilderReport relatorio;
    int runs = 0;
    TF_Preview* preview = nullptr;
};

}  // namespace

TEST_F(PreviewTest, opensMaximisedOnPageOneAtPageWidthAndLaysTheReportOutOnce)
{
    execute([&] {
        EXPECT_EQ(preview->windowTitle(), QStringLiteral("Visualização"));
        EXPECT_TRUE(preview->windowState().testFlag(Qt::WindowMaximized));
        EXPECT_TRUE(preview->isModal());
        EXPECT_EQ(preview->UlmarComboBox1->ItemIndex(), 0);
        EXPECT_EQ(preview->UlmarComboBox1->Text(), QStringLiteral("Largura da Página"));
        // Both buttons on the bar itself, none behind its overflow arrow.
        EXPECT_TRUE(preview->B_Sair->isVisible());
        EXPECT_TRUE(preview->B_Imprime->isVisible());
        EXPECT_EQ(preview->ppViewer1->Zoom(), report::Viewer::ZoomSetting::PageWidth);
        EXPECT_TRUE(preview->NumEdit1->hasFocus());
        EXPECT_EQ(field(), 1);
        // Page width: the paper fills the box's width but for the dead space round it.
        EXPECT_EQ(preview->ppViewer1->HorzRange(), preview->ppViewer1->ClientWidth());
        EXPECT_GT(preview->ppViewer1->VertRange(), preview->ppViewer1->ClientHeight());
        EXPECT_EQ(runs, 1);
        // The rest is laid out while the window is idle, the status line saying how far.
        ASSERT_TRUE(QTest::qWaitFor([&] { return preview->ppViewer1->AllPagesReady(); }));
        EXPECT_EQ(preview->L_Status->Caption(), QStringLiteral("Página 1 de 4"));
    });
    EXPECT_FALSE(preview->isVisible()) << "Esc closed it and Execute returned";
    EXPECT_EQ(runs, 1);
}

TEST_F(PreviewTest, zoomChoicesSetTheViewerAndGiveTheFocusBackWithoutLayingOutAgain)
{
    execute([&] {
        // Ctrl+Z puts the focus on the zoom list; an arrow key chooses the next item.
        key(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_TRUE(preview->UlmarComboBox1->hasFocus());
        QTest::keyClick(preview->UlmarComboBox1, Qt::Key_Down);
        EXPECT_EQ(preview->UlmarComboBox1->Text(), QStringLiteral("Página Inteira"));
        EXPECT_EQ(preview->ppViewer1->Zoom(), report::Viewer::ZoomSetting::WholePage);
        EXPECT_LE(preview->ppViewer1->VertRange(), preview->ppViewer1->ClientHeight()) << "the whole page fits";
        EXPECT_TRUE(preview->NumEdit1->hasFocus());

        key(Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(preview->UlmarComboBox1, Qt::Key_End);
        EXPECT_EQ(preview->UlmarComboBox1->Text(), QStringLiteral("150%"));
        EXPECT_EQ(preview->ppViewer1->ZoomPercentage(), 150);
        // An A4 page at 150% of 96 dots per inch, with 30 pixels round it.
        EXPECT_NEAR(preview->ppViewer1->HorzRange(), 210 / 25.4 * 96 * 1.5 + 60, 1);
        EXPECT_TRUE(preview->NumEdit1->hasFocus());

        // "Tamanho Normal" and "100%" both give 100.
        key(Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(preview->UlmarComboBox1, Qt::Key_Home);
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(preview->UlmarComboBox1, Qt::Key_Down);
        EXPECT_EQ(preview->UlmarComboBox1->Text(), QStringLiteral("Tamanho Normal"));
        EXPECT_EQ(preview->ppViewer1->Zoom(), report::Viewer::ZoomSetting::Percentage);
        EXPECT_EQ(preview->ppViewer1->ZoomPercentage(), 100);
        key(Qt::Key_G, Qt::ControlModifier);
        EXPECT_TRUE(preview->NumEdit1->hasFocus());
    });
    EXPECT_EQ(runs, 1) << "no zoom or focus change lays the report out again";
}

TEST_F(PreviewTest, aTypedPageWithEnterAndTheButtonsMoveThroughThePages)
{
    execute([&] {
        preview->NumEdit1->selectAll();
        QTest::keyClicks(preview->NumEdit1, QStringLiteral("3"));
        EXPECT_EQ(page(), 1) << "nothing moves before Enter";
        key(Qt::Key_Return);
        EXPECT_EQ(page(), 3);
        EXPECT_EQ(field(), 3);
        QTest::mouseClick(preview->SpeedButton5, Qt::LeftButton);
        EXPECT_EQ(page(), 4);
        EXPECT_EQ(field(), 4);
        QTest::mouseClick(preview->SpeedButton4, Qt::LeftButton);
        EXPECT_EQ(page(), 3);
        QTest::mouseClick(preview->SpeedButton3, Qt::LeftButton);
        EXPECT_EQ(page(), 1);
        QTest::mouseClick(preview->SpeedButton6, Qt::LeftButton);
        EXPECT_EQ(page(), 4);
        EXPECT_TRUE(preview->NumEdit1->hasFocus()) << "the buttons leave the focus in the page field";
        // Beyond the end the viewer stays on the last page; below 1 it goes to the first.
        preview->NumEdit1->selectAll();
        QTest::keyClicks(preview->NumEdit1, QStringLiteral("0"));
        key(Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(page(), 1);
    });
}

TEST_F(PreviewTest, ctrlHomeAndCtrlEndTurnPagesOnlyWithCtrlAlone)
{
    execute([&] {
        key(Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(page(), 4);
        EXPECT_EQ(field(), 4);
        key(Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(page(), 1);
        EXPECT_EQ(field(), 1);

        // Ctrl+Shift is not Ctrl: End and Home scroll within the page.
        key(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(page(), 1);
        EXPECT_EQ(vertical()->value(), bottom());
        EXPECT_GT(bottom(), 0);
        QTest::mouseClick(preview->SpeedButton5, Qt::LeftButton);
        key(Qt::Key_End);
        key(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(page(), 2);
        EXPECT_EQ(vertical()->value(), 0);
    });
}

TEST_F(PreviewTest, pageDownAtTheBottomOfAPageShowsTheTopOfTheNextAndPageUpTheOtherWay)
{
    execute([&] {
        QTest::mouseClick(preview->SpeedButton5, Qt::LeftButton);
        ASSERT_EQ(page(), 2);
        // Within a page Page Down moves ten lines, the arrows one.
        key(Qt::Key_Down);
        EXPECT_EQ(vertical()->value(), preview->ppViewer1->LineIncrement());
        key(Qt::Key_PageDown);
        EXPECT_EQ(vertical()->value(), 11 * preview->ppViewer1->LineIncrement());
        EXPECT_EQ(page(), 2);

        key(Qt::Key_End);
        ASSERT_EQ(vertical()->value(), bottom());
        key(Qt::Key_PageDown);
        EXPECT_EQ(page(), 3);
        EXPECT_EQ(field(), 3);
        EXPECT_EQ(vertical()->value(), 0);

        key(Qt::Key_PageUp);
        EXPECT_EQ(page(), 2);
        EXPECT_EQ(field(), 2);
        EXPECT_EQ(vertical()->value(), bottom());
    });
}

TEST_F(PreviewTest, eachShowingLaysTheReportOutOnceAndEscClosesIt)
{
    execute([] {});
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(preview->isVisible());
    execute([&] { EXPECT_EQ(field(), 1); });
    EXPECT_EQ(runs, 2) << "a new showing lays the report out again";
}
