#include "host/MainWindow.h"

#include "contract/PedidoPesquisa.h"
#include "erp/demo/DemoDatabase.h"
#include "host/DesktopFinish.h"
#include "host/HostSettings.h"
#include "host/MirrorWindow.h"
#include "host/Pesquisas.h"
#include "host/SessionOptions.h"
#include "host/U_Espelho_Nota_Saida_Host.h"
#include "host/ViewCommand.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/FormatDateTime.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QScopeGuard>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

namespace host {

namespace {

// The keys of the user's settings.
const QString kGeometry = QStringLiteral("principal/geometria");
const QString kWindowState = QStringLiteral("principal/estado");
const QString kDatabase = QStringLiteral("banco/arquivo");
const QString kCompany = QStringLiteral("banco/empresa");
const QString kReportFolder = QStringLiteral("relatorios/pasta");
const QString kMirrorLayout = QStringLiteral("espelho/layout");
const QString kMirrorPreview = QStringLiteral("espelho/visualizar");

// The plug-in's exception handler, reached through its error dialog's window: the host links
// none of the plug-in's code, and the dialog belongs to the plug-in's application object. Empty
// before the plug-in has installed it (DBSync).
vcl::TExceptionEvent libraryErrorHandler()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->objectName() == QLatin1String("F_Erro"))
            if (vcl::Application* library = vcl::Application::Of(widget))
                return library->OnException;
    return {};
}

QFileDialog* fileDialog(QWidget* parent, const char* name, const QString& caption, const QString& folder,
                        const QString& filter)
{
    // Qt's own dialog rather than the desktop's: it speaks the program's language everywhere.
    auto* dialog = new QFileDialog(parent, caption, folder, filter);
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    return dialog;
}

// The chosen file of a file dialog; empty when cancelled.
QString chosenFile(QFileDialog& dialog)
{
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().constFirst()
                                                                                   : QString();
}

}  // namespace

MainWindow::MainWindow(Options options) : options_(std::move(options)), application_(QStringLiteral("Zemar"))
{
    setObjectName(QStringLiteral("F_Principal"));
    setWindowTitle(QStringLiteral("Zemar - Expedição e Faturamento"));
    application_.OnException = [this](QObject* sender, const rtl::Exception& error) { showError(sender, error); };
    buildMenus();
    buildToolBar();
    buildStatusBar();

    const QSettings settings;
    if (!restoreGeometry(settings.value(kGeometry).toByteArray())) {
        // The tool bar's captions whole, and room for what the clerk opens; within the screen.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        resize(std::min(std::max(1000, toolBar->sizeHint().width() + 24), screen.width()), std::min(720, screen.height()));
    }
    restoreState(settings.value(kWindowState).toByteArray());

    connect(&clockTimer_, &QTimer::timeout, this, [this] { showClock(); });
    clockTimer_.start(1000);
    // Without a database every entry that needs one is off, also when the one asked for fails.
    showSessionState();
    const QString file = options_.database.isEmpty() ? settings.value(kDatabase).toString() : options_.database;
    if (!file.isEmpty())
        OpenDatabase(file);
    // The company is what a clerk chooses first; the menu is a key away.
    companyBox->setFocus();
}

MainWindow::~MainWindow()
{
    saveLayout();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    // A modeless manifest window left open would otherwise keep the program running without
    // its main window.
    if (event->isAccepted())
        QCoreApplication::quit();
}

void MainWindow::saveLayout()
{
    QSettings settings;
    settings.setValue(kGeometry, saveGeometry());
    settings.setValue(kWindowState, saveState());
}

QAction* MainWindow::addEntry(QMenu* menu, const QString& text, const QKeySequence& shortcut, std::function<void()> action)
{
    QAction* entry = menu->addAction(text);
    entry->setShortcut(shortcut);
    connect(entry, &QAction::triggered, this, [this, action = std::move(action)] { run(action); });
    return entry;
}

void MainWindow::buildMenus()
{
    QMenu* arquivo = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    openDatabaseAction = addEntry(arquivo, QStringLiteral("&Abrir banco de dados..."), QKeySequence(Qt::CTRL | Qt::Key_O),
                                  [this] { chooseDatabase(); });
    connectServerAction = addEntry(arquivo, QStringLiteral("Conectar a um ser&vidor..."),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { connectServer(); });
    createDemoAction = addEntry(arquivo, QStringLiteral("&Criar banco de demonstração..."),
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), [this] { createDemoDatabase(); });
    openReportAction = addEntry(arquivo, QStringLiteral("Abrir &relatório salvo..."),
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), [this] { chooseReportArchive(); });
    companyAction = addEntry(arquivo, QStringLiteral("Trocar de &empresa"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E),
                             [this] { chooseCompany(); });
    arquivo->addSeparator();
    quitAction = addEntry(arquivo, QStringLiteral("&Sair"), QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });

    QMenu* expedicao = menuBar()->addMenu(QStringLiteral("&Expedição"));
    manifestAction = addEntry(expedicao, QStringLiteral("&Romaneio para carregamento..."), QKeySequence(Qt::CTRL | Qt::Key_R),
                              [this] { openManifest(true); });
    manifestModelessAction = addEntry(expedicao, QStringLiteral("Romaneio em &janela livre"),
                                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R), [this] { openManifest(false); });

    QMenu* faturamento = menuBar()->addMenu(QStringLiteral("&Faturamento"));
    mirrorAction = addEntry(faturamento, QStringLiteral("&Espelho das notas de saída..."), QKeySequence(Qt::CTRL | Qt::Key_E),
                            [this] { openMirrorWindow(); });

    QMenu* pesquisas = menuBar()->addMenu(QStringLiteral("&Pesquisas"));
    searchClientsAction = addEntry(pesquisas, QStringLiteral("&Clientes..."), QKeySequence(Qt::CTRL | Qt::Key_1),
                                   [this] { search(QStringLiteral("1")); });
    searchProductsAction = addEntry(pesquisas, QStringLiteral("&Produtos..."), QKeySequence(Qt::CTRL | Qt::Key_2),
                                    [this] { search(QStringLiteral("2")); });
    searchLoadsAction = addEntry(pesquisas, QStringLiteral("C&argas..."), QKeySequence(Qt::CTRL | Qt::Key_3),
                                 [this] { search(QStringLiteral("5")); });
    searchLinesAction = addEntry(pesquisas, QStringLiteral("&Linhas de produto..."), QKeySequence(Qt::CTRL | Qt::Key_4),
                                 [this] { search(QStringLiteral("5r")); });
}

void MainWindow::buildToolBar()
{
    toolBar = addToolBar(QStringLiteral("Ferramentas"));
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolBar->setIconSize(QSize(24, 24));
    const auto button = [this](QAction* action, const char* glyph, const QString& caption) {
        action->setIcon(themeGlyph(QString::fromLatin1(glyph)));
        action->setIconText(caption);
        action->setToolTip(QStringLiteral("%1 (%2)").arg(caption, action->shortcut().toString(QKeySequence::NativeText)));
        toolBar->addAction(action);
    };
    button(openDatabaseAction, "document-open", QStringLiteral("Abrir banco"));
    toolBar->addSeparator();
    button(manifestAction, "document-print", QStringLiteral("Romaneio"));
    button(mirrorAction, "document-print", QStringLiteral("Espelho"));
    button(openReportAction, "document-print-preview", QStringLiteral("Relatório salvo"));
    button(searchClientsAction, "system-search", QStringLiteral("Clientes"));
    toolBar->addSeparator();
    button(quitAction, "application-exit", QStringLiteral("Sair"));

    // The company on a row of its own: beside the buttons its long names would fold their
    // captions away on a narrow screen.
    addToolBarBreak();
    QToolBar* empresa = addToolBar(QStringLiteral("Empresa"));
    empresa->setObjectName(QStringLiteral("ToolBarEmpresa"));
    auto* rotulo = new QLabel(QStringLiteral(" &Empresa: "));
    companyBox = new QComboBox;
    companyBox->setObjectName(QStringLiteral("CB_Empresa"));
    companyBox->setMinimumContentsLength(34);
    companyBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    rotulo->setBuddy(companyBox);
    empresa->addWidget(rotulo);
    empresa->addWidget(companyBox);
    connect(companyBox, &QComboBox::activated, this, [this](int index) {
        run([this, index] { SwitchCompany(companyBox->itemData(index).toInt()); });
    });
}

void MainWindow::buildStatusBar()
{
    const auto field = [this](const char* name) {
        auto* label = new QLabel;
        label->setObjectName(QString::fromLatin1(name));
        statusBar()->addPermanentWidget(label);
        return label;
    };
    databaseLabel = field("L_Banco");
    userLabel = field("L_Usuario");
    companyLabel = field("L_Empresa");
    clockLabel = field("L_Relogio");
}

void MainWindow::run(const std::function<void()>& action)
{
    application_.Dispatch(this, action);
}

void MainWindow::showError(QObject* sender, const rtl::Exception& error)
{
    // The plug-in's dialog translates with the ERP's function on the lent session.
    const vcl::TExceptionEvent library = database_ ? libraryErrorHandler() : vcl::TExceptionEvent();
    if (library)
        library(sender, error);
    else
        vcl::MessageDlg(error.message(), vcl::MsgDlgType::Error, vcl::mbOK);
}

bool MainWindow::OpenDatabase(const QString& file)
{
    return application_.Dispatch(this, [this, &file] {
        const int preferred = QSettings().value(kCompany, 1).toInt();
        std::unique_ptr<HostSession> session = OpenedDatabase::OpenSession(file, options_.user, preferred);
        // The former database's plug-in goes first, with the windows it still has open: one
        // plug-in serves one lent session.
        database_.reset();
        showSessionState();
        database_ = std::make_unique<OpenedDatabase>(std::move(session), options_.pluginPath);
        QSettings().setValue(kDatabase, IsServerName(file) ? file : QFileInfo(file).absoluteFilePath());
        fillCompanies(preferred);
    });
}

void MainWindow::fillCompanies(int preferred)
{
    const QSignalBlocker quiet(companyBox);
    companyBox->clear();
    for (const Company& company : database_->Companies())
        companyBox->addItem(QStringLiteral("%1 - %2").arg(company.code).arg(company.name), company.code);
    int index = companyBox->findData(preferred);
    if (index < 0 && companyBox->count() > 0)
        index = 0;
    if (index >= 0)
        SwitchCompany(companyBox->itemData(index).toInt());
    else
        showSessionState();
}

void MainWindow::SwitchCompany(int code)
{
    if (!database_)
        return;
    database_->Session().SetCompany(code);
    QSettings().setValue(kCompany, code);
    const QSignalBlocker quiet(companyBox);
    companyBox->setCurrentIndex(companyBox->findData(code));
    showSessionState();
}

void MainWindow::showSessionState()
{
    enableDatabaseEntries();
    if (!database_) {
        databaseLabel->setText(QStringLiteral("Banco: nenhum aberto"));
        databaseLabel->setToolTip(QString());
        userLabel->clear();
        companyLabel->clear();
        clockLabel->clear();
        return;
    }
    const SessionState state = database_->State();
    const QString file = database_->Session().File();
    const bool server = IsServerName(file);
    databaseLabel->setText(QStringLiteral("Banco: %1").arg(server ? file : QFileInfo(file).fileName()));
    databaseLabel->setToolTip(server ? file : QDir::toNativeSeparators(file));
    userLabel->setText(QStringLiteral("Usuário: %1").arg(state.user));
    companyLabel->setText(QStringLiteral("Empresa: %1 - %2").arg(state.company).arg(state.companyName));
    clockOffset_ = state.serverTime - rtl::Now();
    showClock();
}

void MainWindow::showClock()
{
    if (database_)
        clockLabel->setText(QStringLiteral("Servidor: %1")
                                .arg(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), rtl::Now() + clockOffset_)));
}

void MainWindow::enableDatabaseEntries()
{
    const bool open = database_ != nullptr;
    for (QAction* entry : {companyAction, manifestAction, manifestModelessAction, mirrorAction, searchClientsAction,
                           searchProductsAction, searchLoadsAction, searchLinesAction})
        entry->setEnabled(open);
    companyBox->setEnabled(open);
    if (!open)
        companyBox->clear();
}

void MainWindow::chooseDatabase()
{
    const QString former = database_ ? database_->Session().File() : QSettings().value(kDatabase).toString();
    const std::unique_ptr<QFileDialog> dialog(fileDialog(this, "DlgAbreBanco", QStringLiteral("Abrir banco de dados"),
                                                         QFileInfo(former).absolutePath(),
                                                         QStringLiteral("Bancos de dados (*.db);;Todos os arquivos (*)")));
    const QString file = chosenFile(*dialog);
    if (!file.isEmpty())
        OpenDatabase(file);
}

// Many clerks share the ERP's database server: its address as libpq takes it, a
// "postgresql://" URI or "host=... dbname=..."; the password comes from libpq's own sources.
void MainWindow::connectServer()
{
    const QString former = database_ ? database_->Session().File() : QSettings().value(kDatabase).toString();
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("DlgConectaServidor"));
    dialog.setWindowTitle(QStringLiteral("Conectar a um servidor"));
    dialog.setLabelText(QStringLiteral("Endereço do servidor (postgresql://... ou host=... dbname=...):"));
    dialog.setTextValue(IsServerName(former) ? former : QString());
    if (dialog.exec() != QDialog::Accepted || dialog.textValue().trimmed().isEmpty())
        return;
    const QString address = dialog.textValue().trimmed();
    if (!IsServerName(address))
        throw rtl::Exception(QStringLiteral("\"%1\" não é o endereço de um servidor de banco de dados.").arg(address));
    OpenDatabase(address);
}

// An installed program has no demo database until the clerk makes one; the file dialog asks
// before it replaces a file.
void MainWindow::createDemoDatabase()
{
    const std::unique_ptr<QFileDialog> dialog(fileDialog(this, "DlgCriaDemonstracao", QStringLiteral("Criar banco de demonstração"),
                                                         QDir::homePath(), QStringLiteral("Bancos de dados (*.db)")));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QStringLiteral("db"));
    dialog->selectFile(QStringLiteral("demonstracao.db"));
    const QString file = chosenFile(*dialog);
    if (file.isEmpty())
        return;
    const bool made = application_.Dispatch(this, [this, &file] {
        // The open session would go on writing beside a file that is no longer its own.
        if (database_ && QFileInfo(database_->Session().File()) == QFileInfo(file))
            throw rtl::Exception(QStringLiteral("O banco de dados aberto não pode ser substituído: %1").arg(file));
        erp::DemoOptions options;
        options.anchor = QDate::currentDate();
        options.rolePassword = rolePassword();
        options.replace = true;
        statusBar()->showMessage(QStringLiteral("Criando o banco de demonstração..."));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([this] {
            QApplication::restoreOverrideCursor();
            statusBar()->clearMessage();
        });
        erp::generateDemoDatabase(file, options);
    });
    if (made)
        OpenDatabase(file);
}

void MainWindow::chooseReportArchive()
{
    const std::unique_ptr<QFileDialog> dialog(fileDialog(this, "DlgAbreRelatorio", QStringLiteral("Abrir relatório salvo"),
                                                         QSettings().value(kReportFolder).toString(),
                                                         QStringLiteral("Relatórios salvos (*.raf);;Todos os arquivos (*)")));
    const QString file = chosenFile(*dialog);
    if (file.isEmpty())
        return;
    QSettings().setValue(kReportFolder, QFileInfo(file).absolutePath());
    ShowReportArchive(file);
}

void MainWindow::ShowReportArchive(const QString& file)
{
    run([this, &file] { showReportArchive(application_, file); });
}

void MainWindow::chooseCompany()
{
    companyBox->setFocus(Qt::ShortcutFocusReason);
    companyBox->showPopup();
}

OpenedDatabase& MainWindow::openDatabase() const
{
    // The entries are off without a database; a shortcut or a script may still reach here.
    if (!database_)
        throw rtl::Exception(QStringLiteral("Nenhum banco de dados está aberto. Abra um banco de dados primeiro (Arquivo, Abrir banco de dados)."));
    return *database_;
}

void MainWindow::openManifest(bool modal)
{
    openDatabase().Plugin().ex_rel_expedicao(nullptr, modal);
}

void MainWindow::openMirrorWindow()
{
    OpenedDatabase& database = openDatabase();
    MirrorWindow mirror(database.Session(), database.Plugin());
    mirror.application().OnException = application_.OnException;
    TF_Espelho_Nota_Saida_Host* window = mirror.window();
    QSettings settings;
    const int layout = window->CB_Layout->Items().indexOf(settings.value(kMirrorLayout).toString());
    if (layout >= 0)
        window->CB_Layout->SetItemIndex(layout);
    window->CB_Visualiza->setChecked(settings.value(kMirrorPreview, false).toBool());
    window->ShowModal();
    settings.setValue(kMirrorLayout, window->CB_Layout->Text());
    settings.setValue(kMirrorPreview, window->CB_Visualiza->isChecked());
}

void MainWindow::search(const QString& dialog)
{
    OpenedDatabase& database = openDatabase();
    std::optional<PedidoPesquisa> pedido = pesquisaDemo(dialog);
    database.Plugin().ex_pesquisa(&*pedido);
    statusBar()->showMessage(pedido->Confirmado ? QStringLiteral("Escolhido: %1").arg(pedido->Valores.join(QStringLiteral(", ")))
                                                : QStringLiteral("Pesquisa cancelada."),
                             15000);
}

}  // namespace host
