#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace cx { class Localizer; }
namespace db { class Database; class DatabaseHandle; }
namespace silang { class LangDispatcher; }

/// The library's data module, a singleton created at load: the language dispatcher, the single
/// database component Database1 ("Data_Base", through which every query of the library reaches
/// the host's session) and the localizer of the grid controls, created in that order.
class TDataModule_Library : public QObject {
public:
    /// Creates the components with their design-time settings. Its creation handler,
    /// DataModuleCreate, reads a file and may fail: the library runs it at its first DBSync,
    /// never while the host loads the plug-in. The library frees the module in LibExit.
    TDataModule_Library();
    ~TDataModule_Library() override;

    const std::unique_ptr<silang::LangDispatcher> siLangDispatcher_Main;  ///< "Portuguese", "Spanish", "English"
    const std::unique_ptr<db::Database> Database1;
    const std::unique_ptr<cx::Localizer> cxLocalizer;  ///< inactive until DataModuleCreate finds its file

    /// Adopts the host's open handle: lets go of whatever Database1 held, reads and deletes
    /// the host's "*BDE*" rows through the handle, makes them the whole parameter list, attaches
    /// the handle again and selects the language of the "LANGUAGE" line (1 when absent or not a
    /// whole number). A refused handle or a failing query throws; the rows then stay.
    void AdotaSessao(db::DatabaseHandle* handle);

    /// Makes company codigo_empresa current in the database session.
    void SetEmpresa(double codigo_empresa);

    /// The host's "*BDE*" rows of zemar.zemar_session in n_value order as NAME=value lines
    /// ("*BDE*" removed from the names), each followed by a line break; the rows are deleted.
    QString LeParametrosSessao();

    /// Loads "traducaodevexpress.ini" from the running program's folder into the localizer and
    /// activates it; without the file the localizer stays inactive. A file that cannot be read
    /// raises rtl::Exception naming it.
    void DataModuleCreate(QObject* Sender);

    /// Prepares a connection that Database1 opened by itself: enables the ERP role with the
    /// deployment's role password (ZEMAR_ROLE_PASSWORD, or the file named by
    /// ZEMAR_ROLE_PASSWORD_FILE, refused unless only its owner may read it), sets the session's
    /// formats and makes "DEFAULT COMPANY" current (1 when absent or not a number).
    void Database1AfterConnect(db::Database& database);
};

/// The statement that enables the ERP role with the deployment's role password Senha, written
/// as a quoted identifier. An empty password, or one with a double quote or a control
/// character, which Oracle cannot take there, raises rtl::Exception (without the password).
QString ComandoAtivaRole(const QString& Senha);

/// The data module singleton; empty before load and after LibExit.
extern TDataModule_Library* DataModule_Library;
