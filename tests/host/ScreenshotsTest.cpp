// The host on a real X display (Xvfb): the main window, the manifest window it opens and the
// manifest's preview, each photographed from the screen into the build folder for a person to
// look at. Run through xvfb-run on Qt's X11 platform.
#include "HostDemo.h"
#include "erp/demo/DemoDatabase.h"
#include "host/DesktopFinish.h"
#include "host/MainWindow.h"
#include "host/UiAutomation.h"
#include "vcl/DialogProvider.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The whole screen as the X server shows it, saved as name.png in the build folder; how many
// colours it holds, so that a blank or black screen is caught.
int photograph(const QString& name)
{
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    EXPECT_TRUE(shot.save(QDir(QStringLiteral(SCREENSHOT_DIR)).filePath(name + QStringLiteral(".png"))));
    QSet<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 4)
        for (int x = 0; x < shot.width(); x += 4)
            colours.insert(shot.pixel(x, y));
    return int(colours.size());
}

TEST(UnderXvfb, theMainWindowTheManifestWindowAndItsPreviewReachTheScreen)
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    hostdemo::ensureApplication();
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under xvfb-run";
    host::speakPortuguese();
    erp::DemoOptions options;
    options.anchor = QDate::currentDate();
    options.rolePassword = host::rolePassword();
    erp::generateDemoDatabase(dir.filePath(QStringLiteral("demo.db")), options);
    // Printing asks nobody: the preview is what is looked at.
    vcl::DialogProvider::instance().SetUnattended({});

    host::MainWindow w({dir.filePath(QStringLiteral("demo.db")), erp::demoUserName(), QStringLiteral(ZEMARLIB)});
    w.resize(1100, 700);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::qWait(300);
    EXPECT_GT(photograph(QStringLiteral("janela-principal")), 20);

    w.manifestModelessAction->trigger();
    QWidget* manifest = host::visibleWindow(QStringLiteral("F_Rel_Expedicao"));
    ASSERT_NE(manifest, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(manifest));
    QTest::qWait(300);
    EXPECT_GT(photograph(QStringLiteral("romaneio")), 20);

    int previewColours = 0;
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != QLatin1String("F_Preview") || previewColours)
            return;
        previewColours = -1;
        // The first page is laid out and painted in the preview's own loop.
        QTimer::singleShot(1500, modal, [modal, &previewColours] {
            previewColours = photograph(QStringLiteral("visualizacao"));
            modal->close();
        });
    });
    watch.start();
    // The day's shipped loads too: some of the unshipped ones have no approved order yet, of
    // which the window says so and prints nothing.
    host::control<QAbstractButton>(manifest, QStringLiteral("CheckBox2"))->click();
    host::control<QAbstractButton>(manifest, QStringLiteral("b_executa"))->click();
    auto* grid = host::control<QTableView>(manifest, QStringLiteral("DBGrid1"));
    ASSERT_NE(grid, nullptr);
    for (int row = 0; row < grid->model()->rowCount() && !previewColours; ++row) {
        host::clickRow(grid, row, 1, Qt::NoModifier);
        host::control<QAbstractButton>(manifest, QStringLiteral("B_Visualiza"))->click();
    }
    EXPECT_GT(previewColours, 20) << "the preview was not shown or is blank";
    manifest->close();
}

}  // namespace
