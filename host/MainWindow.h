#pragma once

#include "host/OpenedDatabase.h"
#include "vcl/Application.h"

#include <QKeySequence>
#include <QMainWindow>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QToolBar;

namespace rtl { class Exception; }

namespace host {

/// The ERP's main window, the shell a shipping or billing clerk works in all day: a menu with
/// the plug-in's functions (the loading manifest, modal and modeless; the invoice mirrors; the
/// four search dialogs on demo statements; a saved report archive), the database file and the
/// company of the session, and a status bar with the database, the user, the company and the
/// server's clock. Every action runs through the host's application object: an error reaches
/// the plug-in's error dialog when a database is lent to it, a plain message box before. The
/// window's size, the database, the company and the clerk's last choices are kept in the user's
/// settings (QSettings of the application's organisation and name) for the next start.
class MainWindow : public QMainWindow {
public:
    struct Options {
        /// The database file to open; empty: the one of the last run, if any.
        QString database;
        /// The database user of the session.
        QString user;
        /// The plug-in to load for each database.
        QString pluginPath;
    };

    /// Builds the window (hidden) and opens the database of options; one that cannot be opened
    /// is reported and the window starts without a database.
    explicit MainWindow(Options options);
    ~MainWindow() override;

    /// Opens file as the session's database, with the company of the last run when the user may
    /// still see it (the first one otherwise). One that cannot be opened is reported, with the
    /// reason, and the database open before stays; returns whether file is open now.
    bool OpenDatabase(const QString& file);
    /// Makes the company with code current for the session and the plug-in.
    void SwitchCompany(int code);
    /// Shows the report archive file in the report preview, modally; errors are reported.
    void ShowReportArchive(const QString& file);
    /// The open database; null when none is.
    OpenedDatabase* Database() const { return database_.get(); }

    // The menu's entries; the tool bar carries the ones used most.
    QAction* openDatabaseAction = nullptr;
    QAction* connectServerAction = nullptr;
    QAction* createDemoAction = nullptr;
    QAction* openReportAction = nullptr;
    QAction* companyAction = nullptr;
    QAction* quitAction = nullptr;
    QAction* manifestAction = nullptr;
    QAction* manifestModelessAction = nullptr;
    QAction* mirrorAction = nullptr;
    QAction* searchClientsAction = nullptr;
    QAction* searchProductsAction = nullptr;
    QAction* searchLoadsAction = nullptr;
    QAction* searchLinesAction = nullptr;

    /// The companies the user may see; choosing one switches the session's company.
    QComboBox* companyBox = nullptr;
    QToolBar* toolBar = nullptr;
    QLabel* databaseLabel = nullptr;
    QLabel* userLabel = nullptr;
    QLabel* companyLabel = nullptr;
    QLabel* clockLabel = nullptr;

protected:
    /// Closing the main window ends the program's event loop, also while windows of the plug-in
    /// are still open: they go with the plug-in when the window is destroyed.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    QAction* addEntry(QMenu* menu, const QString& text, const QKeySequence& shortcut, std::function<void()> action);
    void run(const std::function<void()>& action);
    void showError(QObject* sender, const rtl::Exception& error);
    void fillCompanies(int preferred);
    void showSessionState();
    void showClock();
    void enableDatabaseEntries();
    void chooseDatabase();
    void connectServer();
    /// Makes the demo database in a file the clerk names, and opens it.
    void createDemoDatabase();
    void chooseReportArchive();
    void chooseCompany();
    /// The open database; throws a clerk's message when there is none.
    OpenedDatabase& openDatabase() const;
    void openManifest(bool modal);
    void openMirrorWindow();
    void search(const QString& dialog);
    void saveLayout();

    Options options_;
    vcl::Application application_;
    // After the application: the plug-in goes before the host's application object.
    std::unique_ptr<OpenedDatabase> database_;
    /// Server time less local time, in days, as read when the state was shown.
    double clockOffset_ = 0;
    QTimer clockTimer_;
};

}  // namespace host
