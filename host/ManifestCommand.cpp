#include "host/ManifestCommand.h"

#include "db/Database.h"
#include "db/Query.h"
#include "host/CommandLine.h"
#include "host/Console.h"
#include "host/HostSession.h"
#include "host/HostStatements.h"
#include "host/PluginLoader.h"
#include "host/SessionOptions.h"
#include "host/UiAutomation.h"
#include "rdprint/TextPrinter.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "vcl/DialogProvider.h"
#include "vcl/GlobalPrinter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDate>
#include <QDateEdit>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <vector>

namespace host {

namespace {

// A step of the window that did not go as a clerk's would: exit status 1 with the message.
struct RunError {
    QString message;
};

struct Request {
    QString file;
    QString user;
    int company = 1;
    QString pluginPath;
    std::optional<QDate> from;
    std::optional<QDate> to;
    std::vector<qint64> loads;  // in the order given, each once
    std::optional<bool> unshipped;  // set when --unshipped or --shipped is given
    std::optional<bool> shipped;
    bool perOrderRemarks = false;
    bool linePreferences = false;
    bool orderByCode = false;
    bool lineSummary = false;
    QString output;
    QString printer;
    bool preview = false;
    QString summary;  // the shipping summary's file, absolute; empty: not asked for
    bool matricial = false;  // the "&Matricial" button instead of the graphic manifest
};

QDate dateArgument(const QString& text, const QString& option)
{
    for (const QString& format : {QStringLiteral("dd/MM/yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate date = QDate::fromString(text, format);
        if (date.isValid())
            return date;
    }
    throw UsageError{QStringLiteral("%1 takes a date as dd/mm/yyyy or yyyy-mm-dd: %2").arg(option, text)};
}

std::vector<qint64> loadList(const QString& text)
{
    std::vector<qint64> loads;
    for (const QString& item : text.split(u',')) {
        bool ok = false;
        const qint64 load = item.trimmed().toLongLong(&ok);
        if (!ok || load < 1)
            throw UsageError{QStringLiteral("--loads takes load numbers separated by commas: %1").arg(text)};
        // A second Ctrl click on a row would take it out of the selection again.
        if (std::find(loads.begin(), loads.end(), load) == loads.end())
            loads.push_back(load);
    }
    return loads;
}

// The file of --summary, absolute, when the rest of the request lets the summary go there.
QString summaryFile(const QString& file, const Request& request)
{
    if (QFileInfo(file).suffix().toLower() != QLatin1String("pdf"))
        throw UsageError{QStringLiteral("--summary takes a file ending in .pdf: %1").arg(file)};
    if (!request.printer.isEmpty())
        throw UsageError{QStringLiteral("--summary goes with --output: with --printer the summary prints on the same queue")};
    if (request.preview)
        throw UsageError{QStringLiteral("--summary goes without --preview: the preview leaves the summary to its user")};
    if (request.matricial)
        throw UsageError{QStringLiteral("--summary goes with the graphic manifest, not with --matricial")};
    if (!request.loads.empty() && request.loads.size() < 2)
        throw UsageError{QStringLiteral("--summary needs two or more loads: the summary follows the manifest of several")};
    return QFileInfo(file).absoluteFilePath();
}

// "--matricial FILE" names the file of the dot-matrix manifest, as "--output FILE" would; with
// --printer the option stands alone.
QStringList withMatricialFile(QStringList arguments)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--matricial"));
    if (at >= 0 && at + 1 < arguments.size() && !arguments[at + 1].startsWith(u'-'))
        arguments.insert(at + 1, QStringLiteral("--output"));
    return arguments;
}

// The file endings each printout writes: the dot-matrix one those of the text printer.
void checkOutputEnding(const Request& request)
{
    if (request.output.isEmpty())
        return;
    const QString ending = QFileInfo(request.output).suffix().toLower();
    if (request.matricial) {
        if (ending != QLatin1String("prn") && ending != QLatin1String("txt") && ending != QLatin1String("pdf"))
            throw UsageError{QStringLiteral("the dot-matrix manifest's file must end in .prn (printer bytes), .txt or .pdf: %1")
                                 .arg(request.output)};
        return;
    }
    if (ending != QLatin1String("pdf") && ending != QLatin1String("raf"))
        throw UsageError{QStringLiteral("the output file must end in .pdf or .raf (report archive): %1").arg(request.output)};
}

Request parse(const QStringList& givenArguments)
{
    const QStringList arguments = withMatricialFile(givenArguments);
    QCommandLineParser parser;
    const SessionOptions sessionOptions;
    sessionOptions.AddTo(parser);
    const QCommandLineOption fromOption(QStringLiteral("from"), QString(), QStringLiteral("D"));
    const QCommandLineOption toOption(QStringLiteral("to"), QString(), QStringLiteral("D"));
    const QCommandLineOption loadsOption(QStringLiteral("loads"), QString(), QStringLiteral("LIST"));
    const QCommandLineOption unshippedOption(QStringLiteral("unshipped"));
    const QCommandLineOption shippedOption(QStringLiteral("shipped"));
    const QCommandLineOption perOrderOption(QStringLiteral("per-order-remarks"));
    const QCommandLineOption preferencesOption(QStringLiteral("line-preferences"));
    const QCommandLineOption orderByCodeOption(QStringLiteral("order-by-code"));
    const QCommandLineOption lineSummaryOption(QStringLiteral("line-summary"));
    const QCommandLineOption outputOption(QStringLiteral("output"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption printerOption(QStringLiteral("printer"), QString(), QStringLiteral("QUEUE"));
    const QCommandLineOption previewOption(QStringLiteral("preview"));
    const QCommandLineOption matricialOption(QStringLiteral("matricial"));
    const QCommandLineOption summaryOption(QStringLiteral("summary"), QString(), QStringLiteral("FILE"));
    parser.addOptions({fromOption, toOption, loadsOption, unshippedOption, shippedOption, perOrderOption,
                       preferencesOption, orderByCodeOption, lineSummaryOption, outputOption, printerOption,
                       previewOption, matricialOption, summaryOption});
    const bool parsed = parser.parse(QStringList{QStringLiteral("zemar-host")} + arguments);
    checkCommonArguments(parser, parsed, sessionOptions.HasDatabase(parser), outputOption, printerOption);
    if (parser.isSet(fromOption) != parser.isSet(toOption))
        throw UsageError{QStringLiteral("give --from and --to together")};

    Request request;
    request.file = sessionOptions.Database(parser);
    request.user = sessionOptions.User(parser);
    request.company = positiveNumber(sessionOptions.Company(parser), QStringLiteral("--company"));
    request.pluginPath = sessionOptions.PluginPath(parser);
    if (parser.isSet(fromOption)) {
        request.from = dateArgument(parser.value(fromOption), QStringLiteral("--from"));
        request.to = dateArgument(parser.value(toOption), QStringLiteral("--to"));
    }
    if (parser.isSet(loadsOption))
        request.loads = loadList(parser.value(loadsOption));
    if (parser.isSet(unshippedOption) || parser.isSet(shippedOption)) {
        request.unshipped = parser.isSet(unshippedOption);
        request.shipped = parser.isSet(shippedOption);
    }
    request.perOrderRemarks = parser.isSet(perOrderOption);
    request.linePreferences = parser.isSet(preferencesOption);
    request.orderByCode = parser.isSet(orderByCodeOption);
    request.lineSummary = parser.isSet(lineSummaryOption);
    request.output = parser.value(outputOption);
    request.printer = parser.value(printerOption);
    request.preview = parser.isSet(previewOption);
    request.matricial = parser.isSet(matricialOption);
    if (request.matricial && request.preview)
        throw UsageError{QStringLiteral("--preview: the dot-matrix manifest prints without a preview")};
    checkOutputEnding(request);
    if (parser.isSet(summaryOption))
        request.summary = summaryFile(parser.value(summaryOption), request);
    return request;
}

// Without --from and --to the range spans the days of the loads the company has; the others
// are then missing from the list, which names them. Without loads it is the window's today.
void spanTheLoads(HostSession& session, Request& request)
{
    if (request.from)
        return;
    db::Database database;
    database.SetDatabaseName(QStringLiteral("ZEMAR_HOST_MANIFEST"));
    database.SetHandle(session.Handle());
    db::Query query(database.DatabaseName());
    query.SQL().SetText(statement(QStringLiteral("manifesto/DataDaCarga")));
    for (const qint64 load : request.loads) {
        query.Close();
        query.ParamByName(QStringLiteral("ROMANEIO")).SetAsInteger(load);
        query.ParamByName(QStringLiteral("EMPRESA")).SetAsInteger(request.company);
        query.Open();
        if (query.IsEmpty())
            continue;
        const QDate day = rtl::toQDate(query.FieldByName(QStringLiteral("DATA")).AsDateTime());
        request.from = request.from ? std::min(*request.from, day) : day;
        request.to = request.to ? std::max(*request.to, day) : day;
    }
    database.SetHandle(nullptr);
}

template <class T>
T& child(QWidget* window, const char* name)
{
    T* found = control<T>(window, QLatin1String(name));
    if (!found)
        throw RunError{QStringLiteral("the manifest window has no %1").arg(QLatin1String(name))};
    return *found;
}

// The company's code as the list shows it before its name: "( 01) NAME".
std::optional<int> companyOfItem(const QString& text)
{
    static const QRegularExpression code(QStringLiteral("^\\(\\s*(\\d+)\\)"));
    const QRegularExpressionMatch match = code.match(text);
    return match.hasMatch() ? std::optional<int>(match.captured(1).toInt()) : std::nullopt;
}

void chooseCompany(QWidget* window, int company)
{
    QComboBox& combo = child<QComboBox>(window, "combo_empresas");
    int target = -1;
    for (int i = 0; i < combo.count() && target < 0; ++i)
        if (companyOfItem(combo.itemText(i)) == company)
            target = i;
    if (target < 0)
        throw RunError{QStringLiteral("company %1 is not among the companies of the user").arg(company)};
    if (combo.currentIndex() == target)
        return;
    pressKey(&combo, Qt::Key_Home);
    while (combo.currentIndex() < target)
        pressKey(&combo, Qt::Key_Down);
}

void typeDate(QWidget* window, const char* name, const QDate& date)
{
    auto& edit = child<QDateEdit>(window, name);
    // Tabbed into, the edit selects its day; each full part moves on to the next.
    pressKey(edit.previousInFocusChain(), Qt::Key_Tab);
    typeText(&edit, date.toString(QStringLiteral("ddMMyyyy")));
    if (edit.date() != date)
        throw RunError{QStringLiteral("the manifest window did not take the date %1").arg(date.toString(QStringLiteral("dd/MM/yyyy")))};
}

void setBox(QWidget* window, const char* name, bool checked)
{
    auto& box = child<QCheckBox>(window, name);
    if (box.isChecked() != checked)
        box.click();
}

// Selects the rows of the loads with Ctrl clicks; returns the loads the list does not hold.
QStringList selectLoads(QWidget* window, const std::vector<qint64>& loads)
{
    auto& grid = child<QTableView>(window, "DBGrid1");
    QStringList missing;
    for (const qint64 load : loads) {
        int row = -1;
        for (int r = 0; r < grid.model()->rowCount() && row < 0; ++r)
            if (grid.model()->index(r, 1).data().toString() == QString::number(load))
                row = r;
        if (row < 0)
            missing << QString::number(load);
        else
            clickRow(&grid, row, 1, Qt::ControlModifier);
    }
    return missing;
}

// What happened while a button of the window ran its action.
struct Outcome {
    bool previewShown = false;
    QString error;  // the text of the library's error dialog, when it showed one
};

// Clicks button of the manifest window. While its action runs, a preview that opens prints to
// the chosen target and closes (unless it is the user's), and the library's error dialog is
// read and closed. Nothing here throws: it runs inside the windows' event loops.
Outcome click(QAbstractButton& button, bool leavePreviewToUser)
{
    Outcome outcome;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (modal->objectName() == QLatin1String("F_Erro")) {
            QWidget* memo = control<QWidget>(modal, QStringLiteral("Memo1"));
            outcome.error = memo ? memo->property("plainText").toString() : QStringLiteral("the library reported an error");
            modal->close();
        } else if (modal->objectName() == QLatin1String("F_Preview") && !outcome.previewShown) {
            outcome.previewShown = true;
            if (leavePreviewToUser)
                return;
            // From the preview's own loop, so that an error dialog of the print is seen here.
            QTimer::singleShot(0, modal, [modal] {
                for (const QString& name : {QStringLiteral("B_Imprime"), QStringLiteral("B_Sair")})
                    if (auto* action = control<QAbstractButton>(modal, name))
                        action->click();
            });
        }
    });
    watch.start();
    button.click();
    return outcome;
}

// Saves the shipping summary into its file the moment its preview shows: the page's preview is
// shown without waiting (nobody is there to close it) and goes when the window's action ends.
class SummarySaver : public QObject {
public:
    explicit SummarySaver(QString file) : file_(std::move(file)) { qApp->installEventFilter(this); }
    ~SummarySaver() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Show || !window || !window->isWindow()
            || window->objectName() != QLatin1String("QRStandardPreview"))
            return false;
        auto* save = control<QAbstractButton>(window, QStringLiteral("SaveReport"));
        if (!save)
            return false;
        // The save dialog aims the printer at the file; the command's aim is put back after.
        vcl::DialogProvider& dialogs = vcl::DialogProvider::instance();
        const vcl::DialogProvider::UnattendedAnswers answers = dialogs.Answers();
        const vcl::GlobalPrinter printer = vcl::Printer();
        vcl::DialogProvider::UnattendedAnswers toFile = answers;
        toFile.outputFile = file_;
        dialogs.SetUnattended(toFile);
        save->click();
        dialogs.SetUnattended(answers);
        vcl::Printer() = printer;
        return false;
    }

private:
    QString file_;
};

struct FileState {
    bool exists = false;
    QDateTime modified;
    qint64 size = -1;
    bool operator==(const FileState&) const = default;
};

FileState stateOf(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? FileState{true, info.lastModified(), info.size()} : FileState{};
}

// The window makes the summary only for two or more loads; without it the file stays as it was.
void checkSummaryWritten(const QString& file, const FileState& before)
{
    const FileState after = stateOf(file);
    if (!after.exists || after == before)
        throw RunError{QStringLiteral("the shipping summary was not written to %1: it follows the manifest of two or more loads")
                           .arg(file)};
    writeOut(file + QLatin1Char('\n'));
}

// Clicks "&Matricial", which prints where the printer was aimed; the window's text printer says
// what its job produced.
int printMatricial(QWidget* window)
{
    const Outcome outcome = click(child<QAbstractButton>(window, "SpeedButton1"), false);
    if (!outcome.error.isEmpty())
        throw RunError{outcome.error};
    const auto* printer = dynamic_cast<const rd::TextPrinter*>(window->findChild<QObject*>(QStringLiteral("RDprint1")));
    if (!printer)
        throw RunError{QStringLiteral("the manifest window has no RDprint1")};
    const rd::JobOutcome& printed = printer->LastOutcome();
    switch (printed.target) {
    case rd::JobOutcome::Target::File:
        writeOut(printed.where + QLatin1Char('\n'));
        return 0;
    case rd::JobOutcome::Target::Printer:
        writeOut(QStringLiteral("printed to queue %1\n").arg(printed.where));
        return 0;
    default:
        // The window's own message (no load selected, nothing to print) is on the standard
        // error already.
        return 1;
    }
}

int printManifest(QWidget* window, const Request& request)
{
    chooseCompany(window, request.company);
    const QDate today = QDate::currentDate();
    typeDate(window, "UlmarDateTimeEdit1", request.from.value_or(today));
    typeDate(window, "UlmarDateTimeEdit2", request.to.value_or(today));
    child<QAbstractButton>(window, "b_executa").click();
    if (request.unshipped) {
        setBox(window, "CheckBox1", *request.unshipped);
        setBox(window, "CheckBox2", *request.shipped);
    }
    if (request.linePreferences && !child<QCheckBox>(window, "chkPreferenciasLinha").isVisible())
        throw RunError{QStringLiteral("--line-preferences: the window offers no line preferences (no product line has a loading place or PEPS)")};
    setBox(window, "chkPreferenciasLinha", request.linePreferences);
    setBox(window, "CHK_ImprimirPorPedido", request.perOrderRemarks);
    setBox(window, "chkOrdenarResumo", request.orderByCode);
    setBox(window, "cbxResumoLinha", request.lineSummary);

    if (request.loads.empty()) {
        child<QAbstractButton>(window, "b_seleciona").click();
    } else {
        const QStringList missing = selectLoads(window, request.loads);
        if (!missing.isEmpty())
            throw RunError{QStringLiteral("loads not in the list of the manifest window: %1").arg(missing.join(QStringLiteral(", ")))};
    }

    if (request.matricial)
        return printMatricial(window);

    const FileState before = stateOf(vcl::Printer().OutputFile());
    const FileState summaryBefore = stateOf(request.summary);
    std::optional<SummarySaver> summary;
    if (!request.summary.isEmpty())
        summary.emplace(request.summary);
    const char* button = request.printer.isEmpty() ? "B_Visualiza" : "B_Imprime";
    const Outcome outcome = click(child<QAbstractButton>(window, button), request.preview);
    if (!outcome.error.isEmpty())
        throw RunError{outcome.error};
    // The window's own message (no load selected, nothing to print, a product without net
    // weight) is on the standard error already.
    if (!outcome.previewShown)
        return 1;
    if (request.preview)
        return 0;
    if (!request.printer.isEmpty()) {
        writeOut(QStringLiteral("printed to queue %1\n").arg(request.printer));
        return 0;
    }
    const FileState after = stateOf(vcl::Printer().OutputFile());
    if (!after.exists || after == before)
        throw RunError{QStringLiteral("the manifest was not written to %1").arg(vcl::Printer().OutputFile())};
    writeOut(vcl::Printer().OutputFile() + QLatin1Char('\n'));
    if (!request.summary.isEmpty())
        checkSummaryWritten(request.summary, summaryBefore);
    return 0;
}

int run(Request request)
{
    HostSession session(request.file, request.user, request.company);
    spanTheLoads(session, request);
    // Declared after the session: it unloads the plug-in first, even when a step throws.
    PluginLoader plugin;
    plugin.Load(request.pluginPath);
    session.Lend(plugin, std::nullopt);
    aimPrinter(request.output, request.printer, 1, request.preview, false);
    plugin.ex_rel_expedicao(nullptr, false);
    QWidget* window = visibleWindow(QStringLiteral("F_Rel_Expedicao"));
    if (!window)
        throw RunError{QStringLiteral("the manifest window did not open")};
    // The keys go where the clerk's would: the window has to be the active one for its controls
    // to take the focus.
    QApplication::setActiveWindow(window);
    int status = 1;
    try {
        status = printManifest(window, request);
    } catch (const RunError& error) {
        writeErr(error.message + QLatin1Char('\n'));
    }
    child<QAbstractButton>(window, "B_Sair").click();
    plugin.Unload();
    return status;
}

}  // namespace

QString manifestUsage()
{
    return QStringLiteral("manifest --db FILE [--user NAME] [--company N] [--plugin PATH] [--from D --to D] "
                          "[--loads N,M...] [--unshipped] [--shipped] [--per-order-remarks] [--line-preferences] "
                          "[--order-by-code] [--line-summary] ((--output FILE.pdf|FILE.raf [--summary FILE.pdf] | --printer QUEUE) "
                          "[--preview] | --matricial FILE.prn|FILE.txt|FILE.pdf | --printer QUEUE --matricial)");
}

int runManifestCommand(const QStringList& arguments)
{
    Request request;
    try {
        request = parse(arguments);
    } catch (const UsageError& error) {
        writeErr(error.message + QStringLiteral("\nusage: zemar-host ") + manifestUsage() + QLatin1Char('\n'));
        return 2;
    }
    if (!DatabaseFound(request.file))
        return 1;
    try {
        return run(request);
    } catch (const RunError& error) {
        writeErr(error.message + QLatin1Char('\n'));
        return 1;
    } catch (const rtl::Exception& error) {
        writeErr(error.message() + QLatin1Char('\n'));
        return 1;
    }
}

}  // namespace host
