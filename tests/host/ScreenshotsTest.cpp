// The host on a real X display (Xvfb) with a window manager: the main window, the manifest window
// it opens, the manifest's preview at page width and whole page, the invoice-mirror window and
// each search dialog, photographed from the screen into the build folder for a person to look
// at. Run through xvfb-run on Qt's X11 platform.
#include "HostDemo.h"
#include "erp/demo/DemoDatabase.h"
#include "host/DesktopFinish.h"
#include "host/MainWindow.h"
#include "host/UiAutomation.h"
#include "vcl/DialogProvider.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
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

#include <functional>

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

// Runs trigger; the modal window named name that it opens is photographed as file once shown
// (after prepare, run in its own loop), then closed. The colours of the photograph; 0 when the
// window never came.
int photographModal(const std::function<void()>& trigger, const QString& name, const QString& file,
                    const std::function<void(QWidget*)>& prepare = {})
{
    int colours = 0;
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != name || colours)
            return;
        colours = -1;
        QTimer::singleShot(700, modal, [&, modal] {
            if (prepare)
                prepare(modal);
            QTest::qWait(700);
            colours = photograph(file);
            modal->close();
        });
    });
    watch.start();
    trigger();
    return colours;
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
    int wholePageColours = 0;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != QLatin1String("F_Preview") || previewColours)
            return;
        previewColours = -1;
        // The first page is laid out and painted in the preview's own loop.
        QTimer::singleShot(1500, modal, [modal, &previewColours, &wholePageColours] {
            previewColours = photograph(QStringLiteral("visualizacao"));
            // "Página Inteira", chosen from the zoom list with the keyboard.
            auto* zoom = host::control<QComboBox>(modal, QStringLiteral("UlmarComboBox1"));
            zoom->setFocus();
            QTest::keyClick(zoom, Qt::Key_Down);
            QTest::qWait(700);
            wholePageColours = photograph(QStringLiteral("visualizacao-pagina-inteira"));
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
    EXPECT_GT(wholePageColours, 20) << "the whole page was not shown or is blank";
    manifest->close();

    EXPECT_GT(photographModal([&] { w.mirrorAction->trigger(); }, QStringLiteral("F_Espelho_Nota_Saida"),
                              QStringLiteral("espelho")),
              20);
    const struct {
        QAction* action;
        const char* dialog;
        const char* file;
    } searches[] = {
        {w.searchClientsAction, "F_PesquisaGlobal", "pesquisa-clientes"},
        {w.searchProductsAction, "F_PesquisaGlobal2", "pesquisa-produtos"},
        {w.searchLoadsAction, "F_PesquisaGlobal5", "pesquisa-cargas"},
        {w.searchLinesAction, "F_PesquisaGlobal5Report", "pesquisa-linhas"},
    };
    for (const auto& search : searches) {
        EXPECT_GT(photographModal([&] { search.action->trigger(); }, QString::fromLatin1(search.dialog),
                                  QString::fromLatin1(search.file)),
                  20)
            << search.dialog;
    }
}

}  // namespace
