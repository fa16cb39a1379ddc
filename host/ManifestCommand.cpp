#include "host/ManifestCommand.h"

#include "contract/NomesDoPlugin.h"
#include "db/Database.h"
#include "db/Query.h"
#include "host/Console.h"
#include "host/HostStatements.h"
#include "host/LentSession.h"
#include "host/OutputGuard.h"
#include "host/UiAutomation.h"
#include "host/UnattendedWatch.h"
#include "rdprint/TextPrinter.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "vcl/DialogProvider.h"
#include "vcl/GlobalPrinter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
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

// A step of the window that did not go as a clerk's would: exit status 1 with the message
// (empty when the reason is on the standard error already).
struct RunError {
    QString message;
};

struct Request {
    SessionRequest session;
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
    throw UsageError{QStringLiteral("%1 takes a date as dd/mm/yyyy or yyyy-mm-dd, not \"%2\"").arg(option, text)};
}

std::vector<qint64> loadList(const QString& text)
{
    std::vector<qint64> loads;
    for (const QString& item : text.split(u',')) {
        bool ok = false;
        const qint64 load = item.trimmed().toLongLong(&ok);
        if (!ok || load < 1)
            throw UsageError{QStringLiteral("--loads takes load numbers separated by commas, not \"%1\"").arg(text)};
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
        throw UsageError{QStringLiteral("--summary takes a file ending in .pdf, not \"%1\"").arg(file)};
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

// The file endings each printout writes: the dot-matrix one those of the text printer.
void checkOutputEnding(const Request& request)
{
    if (request.output.isEmpty())
        return;
    const QString ending = QFileInfo(request.output).suffix().toLower();
    if (request.matricial) {
        if (ending != QLatin1String("prn") && ending != QLatin1String("txt") && ending != QLatin1String("pdf"))
            throw UsageError{QStringLiteral("--matricial %1: the dot-matrix manifest's file must end in .prn (printer bytes), .txt or .pdf")
                                 .arg(request.output)};
        return;
    }
    if (ending != QLatin1String("pdf") && ending != QLatin1String("raf"))
        throw UsageError{QStringLiteral("--output %1: the file must end in .pdf or .raf (report archive)").arg(request.output)};
}

// Where the printout goes: one of --output FILE, --matricial FILE and --printer QUEUE, which
// --matricial without a file may join (--output FILE --matricial is --matricial FILE).
void readTarget(const Arguments& arguments, Request& request)
{
    const QString matricialFile = arguments.Value(QStringLiteral("matricial"));
    request.matricial = arguments.Has(QStringLiteral("matricial"));
    const int targets = int(arguments.Has(QStringLiteral("output"))) + int(!matricialFile.isEmpty())
                        + int(arguments.Has(QStringLiteral("printer")));
    if (targets > 1)
        throw UsageError{QStringLiteral("give either --output FILE or --printer QUEUE (or --matricial FILE): the manifest goes to one of them")};
    if (targets == 0)
        throw UsageError{request.matricial ? QStringLiteral("--matricial needs a FILE, or --printer QUEUE")
                                           : QStringLiteral("give either --output FILE or --printer QUEUE")};
    request.output = matricialFile.isEmpty() ? arguments.Value(QStringLiteral("output")) : matricialFile;
    request.printer = arguments.Value(QStringLiteral("printer"));
}

Request parse(const Arguments& arguments)
{
    if (arguments.Has(QStringLiteral("from")) != arguments.Has(QStringLiteral("to")))
        throw UsageError{QStringLiteral("give --from and --to together")};
    Request request;
    request.session = SessionRequestOf(arguments);
    request.session.printForm = nomes::F_Rel_Expedicao;
    readTarget(arguments, request);
    if (arguments.Has(QStringLiteral("from"))) {
        request.from = dateArgument(arguments.Value(QStringLiteral("from")), QStringLiteral("--from"));
        request.to = dateArgument(arguments.Value(QStringLiteral("to")), QStringLiteral("--to"));
        if (*request.from > *request.to)
            throw UsageError{QStringLiteral("--from %1 is after --to %2: the range would hold no day")
                                 .arg(arguments.Value(QStringLiteral("from")), arguments.Value(QStringLiteral("to")))};
    }
    if (arguments.Has(QStringLiteral("loads")))
        request.loads = loadList(arguments.Value(QStringLiteral("loads")));
    if (arguments.Has(QStringLiteral("unshipped")) || arguments.Has(QStringLiteral("shipped"))) {
        request.unshipped = arguments.Has(QStringLiteral("unshipped"));
        request.shipped = arguments.Has(QStringLiteral("shipped"));
    }
    request.perOrderRemarks = arguments.Has(QStringLiteral("per-order-remarks"));
    request.linePreferences = arguments.Has(QStringLiteral("line-preferences"));
    request.orderByCode = arguments.Has(QStringLiteral("order-by-code"));
    request.lineSummary = arguments.Has(QStringLiteral("line-summary"));
    request.preview = arguments.Has(QStringLiteral("preview"));
    if (request.matricial && request.preview)
        throw UsageError{QStringLiteral("--preview: the dot-matrix manifest prints without a preview")};
    checkOutputEnding(request);
    if (arguments.Has(QStringLiteral("summary")))
        request.summary = summaryFile(arguments.Value(QStringLiteral("summary")), request);
    CheckOutputsApart({{request.matricial ? QStringLiteral("--matricial") : QStringLiteral("--output"), request.output},
                       {QStringLiteral("--summary"), request.summary}},
                      SessionInputs(request.session.database, request.session.pluginPath));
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
        query.ParamByName(QStringLiteral("EMPRESA")).SetAsInteger(request.session.company);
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
T& child(QWidget* window, QLatin1StringView name)
{
    T* found = control<T>(window, name);
    if (!found)
        throw RunError{QStringLiteral("the manifest window has no %1").arg(name)};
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
    QComboBox& combo = child<QComboBox>(window, nomes::combo_empresas);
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

void typeDate(QWidget* window, QLatin1StringView name, const QDate& date)
{
    auto& edit = child<QDateEdit>(window, name);
    // Tabbed into, the edit selects its day; each full part moves on to the next. The first of
    // January of the year goes first: typed into a year that lacks it, the 29th of February
    // would be refused before its own year is reached.
    for (const QString& typed : {QStringLiteral("0101") + date.toString(QStringLiteral("yyyy")), date.toString(QStringLiteral("ddMMyyyy"))}) {
        pressKey(edit.previousInFocusChain(), Qt::Key_Tab);
        typeText(&edit, typed);
    }
    if (edit.date() != date)
        throw RunError{QStringLiteral("the manifest window did not take the date %1").arg(date.toString(QStringLiteral("dd/MM/yyyy")))};
}

void setBox(QWidget* window, QLatin1StringView name, bool checked)
{
    auto& box = child<QCheckBox>(window, name);
    if (box.isChecked() != checked)
        box.click();
}

// Selects the rows of the loads with Ctrl clicks; returns the loads the list does not hold.
QStringList selectLoads(QWidget* window, const std::vector<qint64>& loads)
{
    auto& grid = child<QTableView>(window, nomes::DBGrid1);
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

// Answers the windows the manifest's buttons open: the preview prints to the chosen target and
// closes; every other modal window goes to the watch, which answers it and keeps what went
// wrong. With the preview left to the user, every window is his to answer.
class Answers {
public:
    explicit Answers(bool leavePreviewToUser)
        : leavePreviewToUser_(leavePreviewToUser), watch_([this](QWidget* modal) { return preview(modal); })
    {
    }

    bool PreviewShown() const { return previewShown_; }

    // Throws RunError (its text is on the standard error already) when the plug-in reported an
    // error or a window waited for an answer.
    void Check() const
    {
        if (!watch_.Failures().isEmpty())
            throw RunError{};
    }

private:
    bool preview(QWidget* modal)
    {
        if (modal->objectName() != nomes::F_Preview)
            return leavePreviewToUser_;  // the user answers his own windows
        if (previewShown_)
            return true;
        previewShown_ = true;
        if (leavePreviewToUser_)
            return true;
        // From the preview's own loop, so that an error dialog of the print is seen here.
        QTimer::singleShot(0, modal, [modal] {
            for (QLatin1StringView name : {nomes::B_Imprime, nomes::B_Sair})
                if (auto* action = control<QAbstractButton>(modal, name))
                    action->click();
        });
        return true;
    }

    bool leavePreviewToUser_;
    bool previewShown_ = false;
    UnattendedWatch watch_;
};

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
    const Answers answers(false);
    child<QAbstractButton>(window, nomes::SpeedButton1).click();
    answers.Check();
    const auto* printer = dynamic_cast<const rd::TextPrinter*>(window->findChild<QObject*>(nomes::RDprint1));
    if (!printer)
        throw RunError{QStringLiteral("the manifest window has no %1").arg(nomes::RDprint1)};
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
    chooseCompany(window, request.session.company);
    const QDate today = QDate::currentDate();
    typeDate(window, nomes::UlmarDateTimeEdit1, request.from.value_or(today));
    typeDate(window, nomes::UlmarDateTimeEdit2, request.to.value_or(today));
    child<QAbstractButton>(window, nomes::b_executa).click();
    if (request.unshipped) {
        setBox(window, nomes::CheckBox1, *request.unshipped);
        setBox(window, nomes::CheckBox2, *request.shipped);
    }
    if (request.linePreferences && !child<QCheckBox>(window, nomes::chkPreferenciasLinha).isVisible())
        throw RunError{QStringLiteral("--line-preferences: the window offers no line preferences (no product line has a loading place or PEPS)")};
    setBox(window, nomes::chkPreferenciasLinha, request.linePreferences);
    setBox(window, nomes::CHK_ImprimirPorPedido, request.perOrderRemarks);
    setBox(window, nomes::chkOrdenarResumo, request.orderByCode);
    setBox(window, nomes::cbxResumoLinha, request.lineSummary);

    if (request.loads.empty()) {
        child<QAbstractButton>(window, nomes::b_seleciona).click();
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
    const Answers answers(request.preview);
    child<QAbstractButton>(window, request.printer.isEmpty() ? nomes::B_Visualiza : nomes::B_Imprime).click();
    answers.Check();
    // The window's own message (no load selected, nothing to print, a product without net
    // weight) is on the standard error already.
    if (!answers.PreviewShown())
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

// Opens the manifest window as the ERP's menu does; an error of its opening (its queries read
// tables the database may lack) is answered and ends the run.
QWidget* openWindow(PluginLoader& plugin, bool userThere)
{
    const Answers answers(userThere);
    plugin.ex_rel_expedicao(nullptr, false);
    answers.Check();
    QWidget* window = visibleWindow(nomes::F_Rel_Expedicao);
    if (!window)
        throw RunError{QStringLiteral("the manifest window did not open")};
    return window;
}

int run(const Arguments& arguments)
{
    Request request = parse(arguments);
    LentSession lent(request.session);
    spanTheLoads(lent.Session(), request);
    aimPrinter(request.output, request.printer, 1, request.preview, false);
    int status = 1;
    try {
        QWidget* window = openWindow(lent.Plugin(), request.preview);
        // The keys go where the clerk's would: the window has to be the active one for its
        // controls to take the focus.
        QApplication::setActiveWindow(window);
        try {
            status = printManifest(window, request);
        } catch (const RunError& error) {
            if (!error.message.isEmpty())
                writeErr(error.message + QLatin1Char('\n'));
        }
        const Answers closing(request.preview);
        child<QAbstractButton>(window, nomes::B_Sair).click();
    } catch (const RunError& error) {
        if (!error.message.isEmpty())
            writeErr(error.message + QLatin1Char('\n'));
    }
    lent.Unload();
    return status;
}

}  // namespace

const Command& manifestCommand()
{
    static const Command command{
        QStringLiteral("manifest"),
        QStringLiteral("manifest --db FILE [--user NAME] [--company N] [--plugin PATH] [--from D --to D] "
                       "[--loads N,M...] [--unshipped] [--shipped] [--per-order-remarks] [--line-preferences] "
                       "[--order-by-code] [--line-summary] ((--output FILE.pdf|FILE.raf [--summary FILE.pdf] | --printer QUEUE) "
                       "[--preview] | --matricial FILE.prn|FILE.txt|FILE.pdf | --printer QUEUE --matricial)"),
        [] {
            std::vector<Option> options = SessionOptions();
            options.insert(options.end(), {{QStringLiteral("from"), QStringLiteral("D")},
                                           {QStringLiteral("to"), QStringLiteral("D")},
                                           {QStringLiteral("loads"), QStringLiteral("LIST")},
                                           {QStringLiteral("output"), QStringLiteral("FILE")},
                                           {QStringLiteral("printer"), QStringLiteral("QUEUE")},
                                           {QStringLiteral("summary"), QStringLiteral("FILE")}});
            for (const char* flag : {"unshipped", "shipped", "per-order-remarks", "line-preferences", "order-by-code",
                                     "line-summary", "preview"})
                options.push_back({QLatin1String(flag), QString(), Option::Takes::Nothing});
            options.push_back({QStringLiteral("matricial"), QStringLiteral("FILE"), Option::Takes::OptionalValue});
            return options;
        }(),
        0, 0, Display::ForPreview, run};
    return command;
}

}  // namespace host
