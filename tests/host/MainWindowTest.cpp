// The host's main window as a clerk drives it, on the offscreen platform, with the real plug-in
// loaded for each database it opens. Windows that open modally are seen and closed from a timer
// inside their own event loop, as a person would close them.
#include "HostDemo.h"
#include "db/sqlite/SqliteConnection.h"
#include "erp/demo/DemoDatabase.h"
#include "host/MainWindow.h"
#include "host/UiAutomation.h"
#include "report/Archive.h"
#include "report/PageModel.h"
#include "vcl/DialogProvider.h"
#include "vcl/GlobalPrinter.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <ostream>
#include <set>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral("|")).toStdString() << ']';
}

namespace {

using Answer = std::function<void(QWidget* modal)>;

// Runs trigger; every window that turns modal meanwhile is recorded by its component name and
// handed to answer (closed when answer is empty).
QStringList modalsWhile(const std::function<void()>& trigger, const Answer& answer = {})
{
    QStringList seen;
    QWidget* last = nullptr;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == last || !modal->isVisible())
            return;
        last = modal;
        seen << modal->objectName();
        // From the modal window's own loop, once it runs.
        QTimer::singleShot(0, modal, [modal, answer] {
            if (answer)
                answer(modal);
            else
                modal->close();
        });
    });
    watch.start();
    trigger();
    return seen;
}

// The file dialog's answer: file chosen; any later window is closed.
Answer choosing(const QString& file)
{
    return [file](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // Typed, as a person does: selectFile leaves alone the name field that has the focus.
            host::typeText(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), file);
            host::pressKey(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
        } else {
            modal->close();
        }
    };
}

// Takes from this thread the powers by which root writes where the folder's mode forbids it, so
// that a read-only folder is read-only for the test too; given back when it ends.
class AsAnOrdinaryUser {
public:
    AsAnOrdinaryUser()
    {
        if (geteuid() != 0)
            return;
        syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            reduced[0].effective &= ~(1u << cap);
        dropped_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~AsAnOrdinaryUser()
    {
        if (dropped_)
            syscall(SYS_capset, &header_, saved_);
    }
    bool Effective() const { return geteuid() != 0 || dropped_; }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
    bool dropped_ = false;
};

class MainWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        // The user's settings go to the test's folder: read once by Qt, before any is made.
        qputenv("XDG_CONFIG_HOME", dir->filePath(QStringLiteral("config")).toLocal8Bit());
        hostdemo::ensureApplication();
        QCoreApplication::setOrganizationName(QStringLiteral("Zemar"));
        QCoreApplication::setApplicationName(QStringLiteral("zemar-host-test"));
        // The manifest window lists the loads of the day it opens on.
        erp::DemoOptions options;
        options.anchor = QDate::currentDate();
        options.rolePassword = host::rolePassword();
        erp::generateDemoDatabase(demo(), options);
        QFile::copy(demo(), other());
        report::saveArchive(archive(), {report::Page{}});
    }
    static void TearDownTestSuite() { delete dir; }

    void SetUp() override
    {
        QSettings().clear();
        vcl::DialogProvider::instance().SetUnattended({});
    }

    static QString demo() { return dir->filePath(QStringLiteral("demo.db")); }
    static QString other() { return dir->filePath(QStringLiteral("outro.db")); }
    static QString archive() { return dir->filePath(QStringLiteral("romaneio.raf")); }

    static std::unique_ptr<host::MainWindow> window(const QString& database = demo())
    {
        auto w = std::make_unique<host::MainWindow>(
            host::MainWindow::Options{database, erp::demoUserName(), QStringLiteral(ZEMARLIB)});
        w->show();
        QApplication::setActiveWindow(w.get());
        return w;
    }

    // The loads the manifest window lists, by the number in its grid's second column.
    static QStringList listedLoads(QWidget* manifest)
    {
        auto* grid = host::control<QTableView>(manifest, QStringLiteral("DBGrid1"));
        QStringList loads;
        for (int r = 0; grid && r < grid->model()->rowCount(); ++r)
            loads << grid->model()->index(r, 1).data().toString();
        return loads;
    }

    static QTemporaryDir* dir;
};

QTemporaryDir* MainWindowTest::dir = nullptr;

TEST_F(MainWindowTest, startsOnTheDatabaseWithTheStatusOfItsSession)
{
    const auto w = window();
    ASSERT_NE(w->Database(), nullptr);
    EXPECT_EQ(w->databaseLabel->text(), QStringLiteral("Banco: demo.db"));
    EXPECT_EQ(w->userLabel->text(), QStringLiteral("Usuário: ") + erp::demoUserName());
    EXPECT_TRUE(w->companyLabel->text().startsWith(QStringLiteral("Empresa: 1 - "))) << w->companyLabel->text().toStdString();
    EXPECT_TRUE(w->clockLabel->text().contains(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
    // The demo user may see the three demo companies.
    EXPECT_EQ(w->companyBox->count(), 3);
    EXPECT_EQ(QApplication::focusWidget(), w->companyBox) << "the company is what the clerk chooses first";
}

// Every entry of the menu opens the window it names; the modal ones are closed from inside.
TEST_F(MainWindowTest, everyMenuEntryOpensItsWindow)
{
    const auto w = window();
    struct Case {
        const char* name;
        QAction* action;
        QStringList modals;
        Answer answer;
    };
    const Case cases[] = {
        {"manifest, modal", w->manifestAction, {QStringLiteral("F_Rel_Expedicao")}, {}},
        {"mirror window", w->mirrorAction, {QStringLiteral("F_Espelho_Nota_Saida")}, {}},
        {"clients search", w->searchClientsAction, {QStringLiteral("F_PesquisaGlobal")}, {}},
        {"products search", w->searchProductsAction, {QStringLiteral("F_PesquisaGlobal2")}, {}},
        {"loads search", w->searchLoadsAction, {QStringLiteral("F_PesquisaGlobal5")}, {}},
        {"product lines search", w->searchLinesAction, {QStringLiteral("F_PesquisaGlobal5Report")}, {}},
        {"saved report", w->openReportAction, {QStringLiteral("DlgAbreRelatorio"), QStringLiteral("QRStandardPreview")},
         choosing(archive())},
        {"database", w->openDatabaseAction, {QStringLiteral("DlgAbreBanco")}, choosing(other())},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(modalsWhile([&] { c.action->trigger(); }, c.answer), c.modals) << c.name;
    }
    ASSERT_NE(w->Database(), nullptr);
    EXPECT_EQ(w->Database()->Session().File(), other());
    EXPECT_EQ(w->statusBar()->currentMessage(), QStringLiteral("Pesquisa cancelada."));

    // Modeless: the entry returns with the window open.
    w->manifestModelessAction->trigger();
    QWidget* manifest = host::visibleWindow(QStringLiteral("F_Rel_Expedicao"));
    ASSERT_NE(manifest, nullptr);
    EXPECT_FALSE(manifest->isModal());
    manifest->close();

    QApplication::setActiveWindow(w.get());
    w->companyAction->trigger();
    EXPECT_TRUE(w->companyBox->view()->isVisible()) << "the company list drops down";
    w->companyBox->hidePopup();
    EXPECT_TRUE(w->companyBox->hasFocus());

    w->quitAction->trigger();
    EXPECT_FALSE(w->isVisible());
}

// The program ends with its main window, even while a manifest window of the plug-in is open.
TEST_F(MainWindowTest, closingTheMainWindowEndsTheProgramWhileAManifestWindowIsOpen)
{
    const auto w = window();
    QTimer::singleShot(0, w.get(), [&w] {
        w->manifestModelessAction->trigger();
        ASSERT_NE(host::visibleWindow(QStringLiteral("F_Rel_Expedicao")), nullptr);
        w->close();
    });
    QTimer::singleShot(20000, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QApplication::exec(), 0) << "the program went on without its main window";
}

// Each entry has its letter (unique in its menu) and its shortcut (unique in the window), and
// the tool bar's buttons carry glyphs.
TEST_F(MainWindowTest, everyEntryHasAnAcceleratorAndAShortcutAndTheToolBarGlyphs)
{
    const auto w = window();
    std::set<QString> shortcuts;
    for (QAction* menu : w->menuBar()->actions()) {
        ASSERT_NE(menu->menu(), nullptr);
        std::set<QChar> letters;
        for (QAction* entry : menu->menu()->actions()) {
            if (entry->isSeparator())
                continue;
            const QString text = entry->text();
            const qsizetype amp = text.indexOf(u'&');
            ASSERT_TRUE(amp >= 0 && amp + 1 < text.size()) << text.toStdString();
            EXPECT_TRUE(letters.insert(text[amp + 1].toLower()).second) << "letter used twice: " << text.toStdString();
            EXPECT_FALSE(entry->shortcut().isEmpty()) << text.toStdString();
            EXPECT_TRUE(shortcuts.insert(entry->shortcut().toString()).second) << "shortcut used twice: " << text.toStdString();
        }
        EXPECT_FALSE(letters.empty());
    }
    EXPECT_GE(shortcuts.size(), 11u);
    for (QAction* button : w->toolBar->actions()) {
        if (!button->isSeparator() && !qobject_cast<QWidgetAction*>(button)) {
            EXPECT_FALSE(button->icon().isNull()) << button->iconText().toStdString();
        }
    }
}

// A file that cannot be opened says why; with no database yet the window starts without one,
// and with one open that one stays, its windows still at hand. The reason reaches the library's
// error dialog once a session is lent to it.
TEST_F(MainWindowTest, aDatabaseThatCannotBeOpenedIsReportedAndTheWindowStaysUsable)
{
    const QString readOnlyFolder = dir->filePath(QStringLiteral("somente-leitura"));
    QDir().mkpath(readOnlyFolder);
    QFile::copy(demo(), readOnlyFolder + QStringLiteral("/demo.db"));
    QFile(readOnlyFolder).setPermissions(QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
    const QString garbage = dir->filePath(QStringLiteral("planilha.db"));
    {
        QFile file(garbage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("CODIGO;NOME\n1;PICANHA\n").repeated(200));
    }
    struct Case {
        const char* name;
        QString file;
        QString reason;
    };
    const Case cases[] = {
        {"missing", dir->filePath(QStringLiteral("nao-existe.db")), QStringLiteral("O arquivo do banco de dados não existe")},
        {"not a database", garbage, QStringLiteral("não é um banco de dados do ERP")},
        {"read-only folder", readOnlyFolder + QStringLiteral("/demo.db"), QStringLiteral("não permite gravação")},
    };
    const AsAnOrdinaryUser ordinary;
    ASSERT_TRUE(ordinary.Effective());
    for (const Case& c : cases) {
        // No database yet, none remembered: a plain message.
        QSettings().clear();
        const auto empty = window(QString());
        ASSERT_EQ(empty->Database(), nullptr);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(empty->OpenDatabase(c.file)) << c.name;
        const QString message = QString::fromStdString(::testing::internal::GetCapturedStderr());
        EXPECT_TRUE(message.contains(c.reason)) << c.name << ": " << message.toStdString();
        EXPECT_EQ(empty->Database(), nullptr) << c.name;
        EXPECT_FALSE(empty->manifestAction->isEnabled()) << c.name;
        EXPECT_TRUE(empty->openDatabaseAction->isEnabled()) << c.name;
        EXPECT_EQ(empty->databaseLabel->text(), QStringLiteral("Banco: nenhum aberto")) << c.name;

        // A database open: the library's error dialog, and the database stays.
        const auto w = window();
        QString shown;
        const QStringList modals = modalsWhile([&] { EXPECT_FALSE(w->OpenDatabase(c.file)) << c.name; },
                                               [&shown](QWidget* modal) {
                                                   if (auto* memo = host::control<QPlainTextEdit>(modal, QStringLiteral("Memo1")))
                                                       shown = memo->toPlainText();
                                                   modal->close();
                                               });
        EXPECT_EQ(modals, QStringList{QStringLiteral("F_Erro")}) << c.name;
        EXPECT_TRUE(shown.contains(c.reason)) << c.name << ": " << shown.toStdString();
        ASSERT_NE(w->Database(), nullptr) << c.name;
        EXPECT_EQ(w->Database()->Session().File(), demo());
        EXPECT_EQ(modalsWhile([&] { w->manifestAction->trigger(); }), QStringList{QStringLiteral("F_Rel_Expedicao")}) << c.name;
    }
    // The folder's own file was never touched: the host refused before writing.
    EXPECT_FALSE(QFile::exists(readOnlyFolder + QStringLiteral("/demo.db-wal")));
    QFile(readOnlyFolder).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The server entry asks for the address: one that is no server's, or a server that does not
// answer, is told in the library's error dialog, and the open database stays.
TEST_F(MainWindowTest, aServerAddressIsAskedForAndOneThatCannotBeReachedIsReported)
{
    const auto w = window();
    struct Case {
        const char* name;
        QString address;
        QString reason;
    };
    const Case cases[] = {
        {"a file name", QStringLiteral("outro.db"), QStringLiteral("não é o endereço de um servidor")},
        {"no server there", QStringLiteral("host=%1 dbname=erp").arg(dir->filePath(QStringLiteral("sem-servidor"))),
         QStringLiteral("não respondeu. Verifique o endereço e a rede.")},
    };
    for (const Case& c : cases) {
        QString shown;
        const QStringList modals = modalsWhile([&] { w->connectServerAction->trigger(); }, [&](QWidget* modal) {
            if (auto* ask = qobject_cast<QInputDialog*>(modal)) {
                ask->setTextValue(c.address);
                ask->accept();
                return;
            }
            if (auto* memo = host::control<QPlainTextEdit>(modal, QStringLiteral("Memo1")))
                shown = memo->toPlainText();
            modal->close();
        });
        EXPECT_EQ(modals, (QStringList{QStringLiteral("DlgConectaServidor"), QStringLiteral("F_Erro")})) << c.name;
        EXPECT_TRUE(shown.contains(c.reason)) << c.name << ": " << shown.toStdString();
        ASSERT_NE(w->Database(), nullptr) << c.name;
        EXPECT_EQ(w->Database()->Session().File(), demo()) << c.name;
    }
}

// The manifest window lists the loads of the session's company: switched in the main window,
// the next manifest window lists the other company's loads, and nothing of the first.
TEST_F(MainWindowTest, switchingTheCompanyChangesWhatTheManifestWindowLists)
{
    const auto w = window();
    const auto loadsOf = [&](int company) {
        const int index = w->companyBox->findData(company);
        EXPECT_GE(index, 0);
        w->companyBox->setFocus();
        w->companyBox->setCurrentIndex(index);
        emit w->companyBox->activated(index);
        EXPECT_TRUE(w->companyLabel->text().startsWith(QStringLiteral("Empresa: %1 - ").arg(company)));
        w->manifestModelessAction->trigger();
        QWidget* manifest = host::visibleWindow(QStringLiteral("F_Rel_Expedicao"));
        EXPECT_NE(manifest, nullptr);
        const QString chosen = host::control<QComboBox>(manifest, QStringLiteral("combo_empresas"))->currentText();
        EXPECT_TRUE(chosen.startsWith(QStringLiteral("( %1)").arg(company, 2, 10, QLatin1Char('0')))) << chosen.toStdString();
        const QStringList loads = listedLoads(manifest);
        manifest->close();
        return loads;
    };
    const QStringList first = loadsOf(1);
    const QStringList second = loadsOf(2);
    ASSERT_FALSE(first.isEmpty()) << "the demo data have loads of today for company 1";
    ASSERT_FALSE(second.isEmpty()) << "and for company 2";
    const QStringList companies = hostdemo::column(
        w->Database()->Session(), QStringLiteral("SELECT DISTINCT CODIGO_EMPRESA FROM ZEMAR_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO IN (%1)")
                                      .arg(second.join(u',')));
    EXPECT_EQ(companies, QStringList{QStringLiteral("2")});
    for (const QString& load : first)
        EXPECT_FALSE(second.contains(load)) << load.toStdString();
}

// An installed program starts without a demo database: the clerk makes one from the menu and
// works on it. The database open at the time is never replaced under its session.
TEST_F(MainWindowTest, theDemoDatabaseIsMadeFromTheMenuAndOpened)
{
    const auto w = window(other());
    const QString made = dir->filePath(QStringLiteral("nova/demonstracao.db"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(made).absolutePath()));
    EXPECT_EQ(modalsWhile([&] { w->createDemoAction->trigger(); }, choosing(made)),
              QStringList{QStringLiteral("DlgCriaDemonstracao")});
    ASSERT_NE(w->Database(), nullptr);
    EXPECT_EQ(w->Database()->Session().File(), made);
    EXPECT_EQ(w->companyBox->count(), 3);

    // The open one chosen: the dialog asks before replacing, the error dialog says why not.
    const qint64 size = QFileInfo(made).size();
    const QStringList seen = modalsWhile([&] { w->createDemoAction->trigger(); }, [&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            box->button(QMessageBox::Yes)->click();
        else
            choosing(made)(modal);
    });
    ASSERT_GE(seen.size(), 2);
    EXPECT_EQ(seen.constFirst(), QStringLiteral("DlgCriaDemonstracao"));
    EXPECT_EQ(seen.constLast(), QStringLiteral("F_Erro"));
    EXPECT_EQ(w->Database()->Session().File(), made);
    EXPECT_EQ(QFileInfo(made).size(), size);
    w->manifestModelessAction->trigger();
    QWidget* manifest = host::visibleWindow(QStringLiteral("F_Rel_Expedicao"));
    ASSERT_NE(manifest, nullptr) << "the open database still serves";
    manifest->close();
}

// The next start opens the database and the company of the last run, in the window's last size,
// and the mirror window offers the layout and preview choice the clerk left.
TEST_F(MainWindowTest, theNextStartRemembersTheDatabaseCompanySizeAndChoices)
{
    {
        const auto w = window(other());
        w->resize(777, 555);
        w->SwitchCompany(3);
        modalsWhile([&] { w->mirrorAction->trigger(); }, [](QWidget* modal) {
            host::control<QComboBox>(modal, QStringLiteral("CB_Layout"))->setCurrentIndex(3);
            host::control<QAbstractButton>(modal, QStringLiteral("CB_Visualiza"))->setChecked(true);
            modal->close();
        });
    }
    const auto w = window(QString());
    ASSERT_NE(w->Database(), nullptr);
    EXPECT_EQ(w->Database()->Session().File(), other());
    EXPECT_EQ(w->Database()->State().company, 3);
    EXPECT_EQ(w->companyBox->currentData().toInt(), 3);
    EXPECT_EQ(w->size(), QSize(777, 555));
    QString layout;
    bool preview = false;
    modalsWhile([&] { w->mirrorAction->trigger(); }, [&](QWidget* modal) {
        layout = host::control<QComboBox>(modal, QStringLiteral("CB_Layout"))->currentText();
        preview = host::control<QAbstractButton>(modal, QStringLiteral("CB_Visualiza"))->isChecked();
        modal->close();
    });
    EXPECT_EQ(layout, QStringLiteral("Velmora"));
    EXPECT_TRUE(preview);
}

// The mirror window opens with the focus in the client filter, its print, exit and search
// buttons carry their glyphs, and it shows amounts as money.
TEST_F(MainWindowTest, theMirrorWindowTakesTheClientFirstHasGlyphsAndShowsAmountsAsMoney)
{
    const auto w = window();
    QString focused;
    QStringList amounts;
    QStringList withoutGlyph;
    modalsWhile([&] { w->mirrorAction->trigger(); }, [&](QWidget* modal) {
        focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        for (const QString& name : {QStringLiteral("B_Imprime"), QStringLiteral("B_Sair"), QStringLiteral("B_Pesquisa")})
            if (host::control<QAbstractButton>(modal, name)->icon().isNull())
                withoutGlyph << name;
        auto* grid = host::control<QTableView>(modal, QStringLiteral("DBGrid1"));
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            amounts << grid->model()->index(r, 4).data().toString();
        modal->close();
    });
    EXPECT_EQ(focused, QStringLiteral("E_Cliente"));
    EXPECT_TRUE(withoutGlyph.isEmpty()) << withoutGlyph.join(u' ').toStdString();
    ASSERT_FALSE(amounts.isEmpty());
    const QRegularExpression money(QStringLiteral("^\\d{1,3}(\\.\\d{3})*,\\d\\d$"));
    for (const QString& amount : amounts)
        EXPECT_TRUE(money.match(amount).hasMatch()) << amount.toStdString();
}

}  // namespace

namespace {

// The company list holds only the companies the user may see, and the session is never lent on
// another: a remembered company the user may not see gives way to his own; a user who may see
// none (an unknown one) gets no session at all.
TEST_F(MainWindowTest, offersAndLendsOnlyTheCompaniesTheUserMaySee)
{
    QSettings().setValue(QStringLiteral("banco/empresa"), 2);
    {
        host::MainWindow seller(host::MainWindow::Options{demo(), QStringLiteral("ZEMAR_VENDAS"), QStringLiteral(ZEMARLIB)});
        ASSERT_NE(seller.Database(), nullptr);
        ASSERT_EQ(seller.companyBox->count(), 1);
        EXPECT_EQ(seller.companyBox->itemData(0).toInt(), 1);
        EXPECT_EQ(seller.Database()->State().company, 1);
    }
    QSettings().clear();
    ::testing::internal::CaptureStderr();
    host::MainWindow stranger(host::MainWindow::Options{demo(), QStringLiteral("fulano"), QStringLiteral(ZEMARLIB)});
    const QString message = QString::fromStdString(::testing::internal::GetCapturedStderr());
    EXPECT_EQ(stranger.Database(), nullptr);
    EXPECT_EQ(stranger.companyBox->count(), 0);
    EXPECT_TRUE(message.contains(QStringLiteral("O usuário fulano não tem acesso a nenhuma empresa"))) << message.toStdString();
}

}  // namespace

namespace {

// A real key, where a clerk's key goes: to the widget with the focus, or the active window.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    ASSERT_NE(target, nullptr) << "no window to type into";
    QTest::keyClick(target, Qt::Key(key), modifiers);
    // A letter with Alt presses its button, which lets go a moment later, as a click.
    if (modifiers & Qt::AltModifier)
        QTest::qWait(250);
}

// Keys typed as text, one at a time, into the widget with the focus.
void typeKeys(const QString& text)
{
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

// Steps a clerk takes in the windows that turn modal: each runs once its window is the modal one
// and no earlier step of that window is still running (a step that opens a window waits inside).
class Walk {
public:
    struct Step {
        QString window;
        std::function<void()> keys;
    };
    explicit Walk(std::vector<Step> steps) : steps_(std::move(steps))
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { next(); });
        timer_.start();
        // A step that never comes must not leave the test waiting: every window is closed.
        deadline_.setSingleShot(true);
        QObject::connect(&deadline_, &QTimer::timeout, [this] {
            timer_.stop();
            ADD_FAILURE() << "the walk stopped after " << taken.join(u',').toStdString();
            for (int i = 0; i < 10 && QApplication::activeModalWidget(); ++i)
                QApplication::activeModalWidget()->close();
        });
        deadline_.start(90000);
    }
    QStringList taken;  ///< the windows of the steps taken, in order

private:
    void next()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (done_ == steps_.size() || !modal || !modal->isVisible() || busy_.contains(modal)
            || modal->objectName() != steps_[done_].window)
            return;
        const Step& step = steps_[done_++];
        taken << step.window;
        busy_.insert(modal);
        QTimer::singleShot(0, modal, [this, modal, step] {
            QApplication::setActiveWindow(modal);
            step.keys();
            busy_.remove(modal);
        });
    }

    std::vector<Step> steps_;
    size_t done_ = 0;
    QSet<QWidget*> busy_;
    QTimer timer_;
    QTimer deadline_;
};

}  // namespace

// A database that cannot be opened at start: the entries that need one are off, their keys do
// nothing and nothing crashes; an entry reached anyway says what is missing.
TEST_F(MainWindowTest, withoutADatabaseTheEntriesThatNeedOneAreOffAndTheirKeysDoNothing)
{
    ::testing::internal::CaptureStderr();
    const auto w = window(dir->filePath(QStringLiteral("nao-existe.db")));
    ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(w->Database(), nullptr);
    for (QAction* entry : {w->manifestAction, w->manifestModelessAction, w->mirrorAction, w->searchClientsAction,
                           w->searchProductsAction, w->searchLoadsAction, w->searchLinesAction, w->companyAction})
        EXPECT_FALSE(entry->isEnabled()) << entry->text().toStdString();
    EXPECT_TRUE(w->openDatabaseAction->isEnabled());
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_R, Qt::ControlModifier}, {Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier},
                {Qt::Key_E, Qt::ControlModifier}, {Qt::Key_1, Qt::ControlModifier}, {Qt::Key_2, Qt::ControlModifier},
                {Qt::Key_3, Qt::ControlModifier}, {Qt::Key_4, Qt::ControlModifier}};
    for (const auto& k : keys) {
        EXPECT_EQ(modalsWhile([&] { QTest::keyClick(w.get(), Qt::Key(k.key), k.modifiers); }), QStringList())
            << QKeySequence(k.key | k.modifiers).toString().toStdString();
    }
    EXPECT_EQ(host::visibleWindow(QStringLiteral("F_Rel_Expedicao")), nullptr);

    w->manifestAction->setEnabled(true);
    ::testing::internal::CaptureStderr();
    w->manifestAction->trigger();
    const QString message = QString::fromStdString(::testing::internal::GetCapturedStderr());
    EXPECT_TRUE(message.contains(QStringLiteral("Nenhum banco de dados está aberto"))) << message.toStdString();
}

// A clerk's day with the keyboard alone, through the real plug-in: the manifest window from the
// menu's key, the first date typed over, the shipped loads too, every load chosen, the preview
// and its whole page, the print with the shipping summary into the file the dialog chose, the
// dot-matrix manifest after it, and every window closed with Esc.
TEST_F(MainWindowTest, aClerksWalkThroughTheManifestWithTheKeyboardAlone)
{
    const auto w = window();
    QTemporaryDir out;
    const QString summary = out.filePath(QStringLiteral("resumo.pdf"));
    const QString manifest = out.filePath(QStringLiteral("romaneio.pdf"));
    const QString dotMatrix = out.filePath(QStringLiteral("matricial.prn"));
    const QDate weekAgo = QDate::currentDate().addDays(-7);
    const auto answerFile = [](const QString& file) {
        vcl::DialogProvider::UnattendedAnswers answers;
        answers.outputFile = file;
        vcl::DialogProvider::instance().SetUnattended(answers);
    };
    QString firstDate;
    int loads = 0;
    QString wholePage;
    Walk walk({
        {QStringLiteral("F_Rel_Expedicao"),
         [&] {
             // From the company, Tab to the first date; its digits typed over it, Enter to the
             // next; Enter on to "Expedidos" and Space: the week's loads, shipped or not.
             press(Qt::Key_E, Qt::AltModifier);
             press(Qt::Key_Tab);
             typeKeys(weekAgo.toString(QStringLiteral("ddMMyyyy")));
             press(Qt::Key_Return);
             firstDate = host::control<QDateEdit>(QApplication::activeModalWidget(), QStringLiteral("UlmarDateTimeEdit1"))->text();
             for (int field = 0; field < 3; ++field)  // the refresh button, "Não Expedidos", "Expedidos"
                 press(Qt::Key_Return);
             press(Qt::Key_Space);
             press(Qt::Key_T, Qt::AltModifier);
             auto* grid = host::control<QTableView>(QApplication::activeModalWidget(), QStringLiteral("DBGrid1"));
             loads = int(grid->selectionModel()->selectedRows().size());
             press(Qt::Key_L, Qt::ControlModifier);
         }},
        {QStringLiteral("F_Preview"),
         [&] {
             press(Qt::Key_Z, Qt::ControlModifier);
             press(Qt::Key_Down);
             wholePage = host::control<QComboBox>(QApplication::activeModalWidget(), QStringLiteral("UlmarComboBox1"))->currentText();
             press(Qt::Key_Escape);
         }},
        {QStringLiteral("F_Rel_Expedicao"),
         [&] {
             answerFile(summary);
             press(Qt::Key_P, Qt::ControlModifier);
         }},
        {QStringLiteral("F_Preview"),
         [&] {
             answerFile(manifest);
             press(Qt::Key_P, Qt::ControlModifier);
             press(Qt::Key_Escape);
         }},
        {QStringLiteral("F_Rel_Expedicao"),
         [&] {
             // The dot-matrix printer of this run is a file; no dialog of before may send it elsewhere.
             vcl::Printer().SetOutputFile(dotMatrix);
             press(Qt::Key_M, Qt::AltModifier);
             vcl::Printer().SetOutputFile(QString());
             press(Qt::Key_Escape);
         }},
    });
    QTest::keyClick(w.get(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(walk.taken, (QStringList{"F_Rel_Expedicao", "F_Preview", "F_Rel_Expedicao", "F_Preview", "F_Rel_Expedicao"}));
    EXPECT_EQ(firstDate, weekAgo.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_GE(loads, 2) << "the summary follows two or more loads";
    EXPECT_EQ(wholePage, QStringLiteral("Página Inteira"));
    EXPECT_EQ(host::visibleWindow(QStringLiteral("F_Rel_Expedicao")), nullptr) << "Esc closed the manifest window";
    for (const QString& pdf : {summary, manifest}) {
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << pdf.toStdString();
        EXPECT_TRUE(file.read(5) == "%PDF-") << pdf.toStdString();
    }
    QFile prn(dotMatrix);
    ASSERT_TRUE(prn.open(QIODevice::ReadOnly)) << "the dot-matrix manifest went elsewhere";
    EXPECT_TRUE(prn.read(2) == "\x1b@") << "ESC/P bytes begin with the printer's reset";

    // The main window active again, as the desktop makes it when the last window above it goes.
    QApplication::setActiveWindow(w.get());
    press(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(w->isVisible());
}
