#include "host/MirrorCommand.h"

#include "db/Database.h"
#include "db/Query.h"
#include "host/CommandLine.h"
#include "host/Console.h"
#include "host/EspelhoLayouts.h"
#include "contract/NomesDoPlugin.h"
#include "host/LentSession.h"
#include "host/MirrorWindow.h"
#include "host/OutputGuard.h"
#include "host/U_Espelho_Nota_Saida_Host.h"
#include "rdprint/TextPrinter.h"
#include "rtl/Exception.h"
#include "vcl/DialogProvider.h"
#include "vcl/GlobalPrinter.h"

#include <QFileInfo>

#include <optional>
#include <vector>

namespace host {

namespace {

struct Request {
    SessionRequest session;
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
    throw UsageError{QStringLiteral("--layout: unknown layout \"%1\"; the layouts are: %2")
                         .arg(name, names.join(QStringLiteral(", ")).toLower())};
}

std::vector<qint64> invoiceList(const QString& text)
{
    std::vector<qint64> invoices;
    for (const QString& item : text.split(u',')) {
        bool ok = false;
        const qint64 invoice = item.trimmed().toLongLong(&ok);
        if (!ok || invoice < 1)
            throw UsageError{QStringLiteral("--invoices takes internal invoice numbers separated by commas, not \"%1\"").arg(text)};
        invoices.push_back(invoice);
    }
    return invoices;
}

Request parse(const Arguments& arguments)
{
    for (const char* required : {"layout", "invoices"})
        if (!arguments.Has(QLatin1String(required)))
            throw UsageError{QStringLiteral("--%1 is required").arg(QLatin1String(required))};
    if (arguments.Has(QStringLiteral("output")) == arguments.Has(QStringLiteral("printer")))
        throw UsageError{QStringLiteral("give either --output FILE or --printer NAME: the mirrors go to one of them")};

    Request request;
    request.session = SessionRequestOf(arguments);
    request.session.printForm = nomes::F_Espelho_Nota_Saida;
    request.layout = layoutIndex(arguments.Value(QStringLiteral("layout")));
    request.invoices = invoiceList(arguments.Value(QStringLiteral("invoices")));
    request.output = arguments.Value(QStringLiteral("output"));
    request.printer = arguments.Value(QStringLiteral("printer"));
    request.preview = arguments.Has(QStringLiteral("preview"));
    request.verbose = arguments.Has(QStringLiteral("verbose"));
    request.copies = arguments.Number(QStringLiteral("copies"), 1);
    if (!request.output.isEmpty()) {
        const QString ending = QFileInfo(request.output).suffix().toLower();
        if (ending != QLatin1String("txt") && ending != QLatin1String("prn") && ending != QLatin1String("pdf"))
            throw UsageError{QStringLiteral("--output %1: the file must end in .txt (text), .prn (ESC/P) or .pdf")
                                 .arg(request.output)};
    }
    CheckOutputsApart({{QStringLiteral("--output"), request.output}},
                      SessionInputs(request.session.database, request.session.pluginPath));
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
        query.ParamByName(QStringLiteral("EMPRESA")).SetAsInteger(request.session.company);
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
QString failure(TF_Espelho_Nota_Saida_Host& window, const QString& layout, const QString& error, bool fileExisted)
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
    return text + (fileExisted ? QStringLiteral("no invoice was written: %1 was left as it was\n")
                               : QStringLiteral("no invoice was written: %1 was not made\n"))
                      .arg(vcl::Printer().OutputFile());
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
    LentSession lent(request.session);
    const QStringList missing = missingInvoices(lent.Session(), request);
    if (!missing.isEmpty())
        throw rtl::Exception(QStringLiteral("invoices not found for company %1: %2")
                                 .arg(request.session.company)
                                 .arg(missing.join(QStringLiteral(", "))));

    aimPrinter(request.output, request.printer, request.copies, request.preview, request.verbose);
    const bool fileExisted = !request.output.isEmpty() && QFileInfo::exists(request.output);
    const int messagesBefore = vcl::DialogProvider::instance().MessagesAnswered();
    int status = 0;
    {
        MirrorWindow mirror(lent.Session(), lent.Plugin());
        TF_Espelho_Nota_Saida_Host& window = *mirror.window();
        window.RDprint->OpcoesPreview.Preview = request.preview;
        try {
            window.ImprimeNotas(request.invoices, layoutsDoPlugin(lent.Plugin()).at(size_t(request.layout)));
            status = success(window.RDprint->LastOutcome(), layout);
        } catch (const rtl::Exception& error) {
            writeErr(failure(window, layout, error.message(), fileExisted));
            status = 1;
        }
    }
    lent.Unload();
    const int messages = vcl::DialogProvider::instance().MessagesAnswered() - messagesBefore;
    if (status == 0 && messages > 0) {
        writeErr(QStringLiteral("the mirrors are not all they should be: the plug-in raised %1 message(s), written above\n").arg(messages));
        status = 1;
    }
    return status;
}

int run(const Arguments& arguments)
{
    return print(parse(arguments));
}

}  // namespace

const Command& mirrorCommand()
{
    static const Command command{
        QStringLiteral("mirror"),
        QStringLiteral("mirror --db FILE [--user NAME] [--company N] [--plugin PATH] --layout NAME "
                       "--invoices N[,M...] (--output FILE | --printer NAME) [--preview] [--copies N] [--verbose]"),
        [] {
            std::vector<Option> options = SessionOptions();
            options.insert(options.end(),
                           {{QStringLiteral("layout"), QStringLiteral("NAME")},
                            {QStringLiteral("invoices"), QStringLiteral("LIST")},
                            {QStringLiteral("output"), QStringLiteral("FILE")},
                            {QStringLiteral("printer"), QStringLiteral("NAME")},
                            {QStringLiteral("preview"), QString(), Option::Takes::Nothing},
                            // Every copy is made before the first prints: a bound keeps a typing
                            // slip from filling the memory.
                            {QStringLiteral("copies"), QStringLiteral("N"), Option::Takes::Number, 1, 999},
                            {QStringLiteral("verbose"), QString(), Option::Takes::Nothing}});
            return options;
        }(),
        0, 0, Display::ForPreview, run};
    return command;
}

}  // namespace host
