#include "host/MirrorCommand.h"

#include "db/Database.h"
#include "db/Query.h"
#include "host/CommandLine.h"
#include "host/Console.h"
#include "host/EspelhoLayouts.h"
#include "host/HostSession.h"
#include "host/MirrorWindow.h"
#include "host/PluginLoader.h"
#include "host/SessionOptions.h"
#include "host/U_Espelho_Nota_Saida_Host.h"
#include "rdprint/TextPrinter.h"
#include "rtl/Exception.h"
#include "vcl/GlobalPrinter.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <optional>
#include <vector>

namespace host {

namespace {

struct Request {
    QString file;
    QString user;
    int company = 1;
    QString pluginPath;
    int layout = -1;  // index into nomesLayouts()
    std::vector<qint64> invoices;
    QString output;
    QString printer;
    bool preview = false;
    bool verbose = false;
    int copies = 1;
};

int layoutIndex(const QString& name)
{
    const QStringList names = nomesLayouts();
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    throw UsageError{QStringLiteral("unknown layout \"%1\"; the layouts are: %2")
                         .arg(name, names.join(QStringLiteral(", ")).toLower())};
}

std::vector<qint64> invoiceList(const QString& text)
{
    std::vector<qint64> invoices;
    for (const QString& item : text.split(u',')) {
        bool ok = false;
        const qint64 invoice = item.trimmed().toLongLong(&ok);
        if (!ok || invoice < 1)
            throw UsageError{QStringLiteral("--invoices takes internal invoice numbers separated by commas: %1").arg(text)};
        invoices.push_back(invoice);
    }
    return invoices;
}

Request parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    const SessionOptions sessionOptions;
    sessionOptions.AddTo(parser);
    const QCommandLineOption layoutOption(QStringLiteral("layout"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption invoicesOption(QStringLiteral("invoices"), QString(), QStringLiteral("LIST"));
    const QCommandLineOption outputOption(QStringLiteral("output"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption printerOption(QStringLiteral("printer"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption previewOption(QStringLiteral("preview"));
    const QCommandLineOption copiesOption(QStringLiteral("copies"), QString(), QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption verboseOption(QStringLiteral("verbose"));
    parser.addOptions({layoutOption, invoicesOption, outputOption, printerOption, previewOption, copiesOption,
                       verboseOption});
    const bool parsed = parser.parse(QStringList{QStringLiteral("zemar-host")} + arguments);
    checkCommonArguments(parser, parsed, sessionOptions.HasDatabase(parser), outputOption, printerOption);
    for (const QCommandLineOption* required : {&layoutOption, &invoicesOption})
        if (!parser.isSet(*required))
            throw UsageError{QStringLiteral("--%1 is required").arg(required->names().constFirst())};

    Request request;
    request.file = sessionOptions.Database(parser);
    request.user = sessionOptions.User(parser);
    request.company = positiveNumber(sessionOptions.Company(parser), QStringLiteral("--company"));
    request.pluginPath = sessionOptions.PluginPath(parser);
    request.layout = layoutIndex(parser.value(layoutOption));
    request.invoices = invoiceList(parser.value(invoicesOption));
    request.output = parser.value(outputOption);
    request.printer = parser.value(printerOption);
    request.preview = parser.isSet(previewOption);
    request.verbose = parser.isSet(verboseOption);
    request.copies = positiveNumber(parser.value(copiesOption), QStringLiteral("--copies"));
    if (!request.output.isEmpty()) {
        const QString ending = QFileInfo(request.output).suffix().toLower();
        if (ending != QLatin1String("txt") && ending != QLatin1String("prn") && ending != QLatin1String("pdf"))
            throw UsageError{QStringLiteral("the output file must end in .txt (text), .prn (ESC/P) or .pdf: %1")
                                 .arg(request.output)};
    }
    return request;
}

// The invoices of the list that the company does not have, in the order given.
QStringList missingInvoices(HostSession& session, const Request& request)
{
    db::Database database;
    database.SetDatabaseName(QStringLiteral("ZEMAR_HOST_MIRROR"));
    database.SetHandle(session.Handle());
    db::Query query(database.DatabaseName());
    query.SQL().SetText(QStringLiteral("SELECT COUNT(*) N FROM ZEMAR_MAT.NOTA_SAIDA"
                                       " WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA AND CODIGO_EMPRESA = :EMPRESA"));
    QStringList missing;
    for (const qint64 invoice : request.invoices) {
        query.Close();
        query.ParamByName(QStringLiteral("NOTA")).SetAsInteger(invoice);
        query.ParamByName(QStringLiteral("EMPRESA")).SetAsInteger(request.company);
        query.Open();
        if (query.FieldByName(QStringLiteral("N")).AsInteger() == 0)
            missing << QString::number(invoice);
    }
    return missing;
}

QString invoices(int count)
{
    return count == 1 ? QStringLiteral("1 invoice") : QStringLiteral("%1 invoices").arg(count);
}

// A layout that failed: what failed, the invoice it stopped at, and what became of the pages
// placed before it. The invoice query is still on the invoice that failed; closed, the failure
// came before the first invoice or after the last one was placed.
QString failure(TF_Espelho_Nota_Saida_Host& window, const QString& layout, const QString& error)
{
    db::Query& notas = *window.Q_Imprime_Nota;
    if (!notas.Active() || notas.IsEmpty())
        return QStringLiteral("the %1 layout failed: %2\nno invoice was printed\n").arg(layout, error);
    const QString nota = notas.FieldByName(QStringLiteral("NOTA_SAIDA")).AsString();
    QString text = QStringLiteral("the %1 layout failed at invoice %2 (%3 of %4): %5\n")
                       .arg(layout, nota)
                       .arg(notas.RecNo())
                       .arg(notas.RecordCount())
                       .arg(error);
    const QString before = invoices(notas.RecNo() - 1);
    const rd::JobOutcome& outcome = window.RDprint->LastOutcome();
    switch (outcome.target) {
    case rd::JobOutcome::Target::Printer:
        return text + QStringLiteral("printed to queue %1: the %2 before it and the part of invoice %3 placed before the failure\n")
                          .arg(outcome.where, before, nota);
    case rd::JobOutcome::Target::Preview:
        return text + QStringLiteral("the preview showed the %1 before it and the part of invoice %2 placed before the failure\n")
                          .arg(before, nota);
    case rd::JobOutcome::Target::File:
    case rd::JobOutcome::Target::Nothing:
        break;
    }
    return text + QStringLiteral("no invoice was written: %1 was left as it was\n").arg(vcl::Printer().OutputFile());
}

// A run that went through: what the text printer reports it produced.
int success(const rd::JobOutcome& outcome, const QString& layout)
{
    switch (outcome.target) {
    case rd::JobOutcome::Target::File:
        writeOut(outcome.where + QLatin1Char('\n'));
        return 0;
    case rd::JobOutcome::Target::Printer:
        writeOut(QStringLiteral("printed to queue %1\n").arg(outcome.where));
        return 0;
    case rd::JobOutcome::Target::Preview:
        // The user closed the preview without printing from it: that is the user's choice.
        return 0;
    case rd::JobOutcome::Target::Nothing:
        break;
    }
    writeErr(QStringLiteral("the %1 layout printed nothing\n").arg(layout));
    return 1;
}

int print(const Request& request)
{
    const QString layout = nomesLayouts().at(request.layout);
    HostSession session(request.file, request.user, request.company);
    const QStringList missing = missingInvoices(session, request);
    if (!missing.isEmpty()) {
        writeErr(QStringLiteral("invoices not found for company %1: %2\n")
                     .arg(request.company)
                     .arg(missing.join(QStringLiteral(", "))));
        return 1;
    }

    // Declared after the session: it unloads the plug-in first, even when a step throws.
    PluginLoader plugin;
    plugin.Load(request.pluginPath);
    session.Lend(plugin, std::nullopt);
    aimPrinter(request.output, request.printer, request.copies, request.preview, request.verbose);
    int status = 0;
    {
        MirrorWindow mirror(session, plugin);
        TF_Espelho_Nota_Saida_Host& window = *mirror.window();
        window.RDprint->OpcoesPreview.Preview = request.preview;
        try {
            window.ImprimeNotas(request.invoices, layoutsDoPlugin(plugin).at(size_t(request.layout)));
            status = success(window.RDprint->LastOutcome(), layout);
        } catch (const rtl::Exception& error) {
            writeErr(failure(window, layout, error.message()));
            status = 1;
        }
    }
    plugin.Unload();
    return status;
}

}  // namespace

QString mirrorUsage()
{
    return QStringLiteral("mirror --db FILE [--user NAME] [--company N] [--plugin PATH] --layout NAME "
                          "--invoices N[,M...] (--output FILE | --printer NAME) [--preview] [--copies N] [--verbose]");
}

int runMirrorCommand(const QStringList& arguments)
{
    Request request;
    try {
        request = parse(arguments);
    } catch (const UsageError& error) {
        writeErr(error.message + QStringLiteral("\nusage: zemar-host ") + mirrorUsage() + QLatin1Char('\n'));
        return 2;
    }
    if (!DatabaseFound(request.file))
        return 1;
    try {
        return print(request);
    } catch (const rtl::Exception& error) {
        writeErr(error.message() + QLatin1Char('\n'));
        return 1;
    }
}

}  // namespace host
