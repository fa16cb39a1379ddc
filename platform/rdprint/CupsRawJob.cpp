#include "rdprint/CupsRawJob.h"

#include "rtl/Exception.h"

#include <cups/cups.h>

namespace rd {
namespace {

// What the clerk is told: the scheduler's own texts are English and technical ("Host is down"),
// so the usual causes get a sentence of their own and only the rare ones carry its text.
[[noreturn]] void fail(const QString& what)
{
    switch (cupsLastError()) {
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_INTERNAL:
        throw rtl::Exception(QStringLiteral("%1: o serviço de impressão deste computador não está em funcionamento. "
                                            "Peça ao suporte que verifique a instalação da impressora.")
                                 .arg(what));
    case IPP_STATUS_ERROR_NOT_FOUND:
        throw rtl::Exception(QStringLiteral("%1: a impressora não está instalada neste computador.").arg(what));
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_FORBIDDEN:
        throw rtl::Exception(QStringLiteral("%1: o serviço de impressão recusou o trabalho (sem permissão).").arg(what));
    default:
        throw rtl::Exception(QStringLiteral("%1 (%2)").arg(what, QString::fromUtf8(cupsLastErrorString())));
    }
}

// A connection of the job's own: a job that stops half-way is abandoned by closing it, which
// makes the scheduler drop the document it was receiving.
class Connection {
public:
    Connection()
        : http_(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr))
    {
        // No scheduler answers: on a fresh machine there is none, and no printer either.
        if (!http_)
            throw rtl::Exception(QStringLiteral("Não há impressora disponível: o serviço de impressão deste computador não "
                                                "está em funcionamento. Peça ao suporte que instale a impressora."));
    }
    ~Connection() { close(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    http_t* get() const { return http_; }
    void close()
    {
        if (http_)
            httpClose(http_);
        http_ = nullptr;
    }

private:
    http_t* http_;
};

QByteArray queueName(const QString& queue, http_t* http)
{
    if (!queue.isEmpty())
        return queue.toUtf8();
    cups_dest_t* dest = cupsGetNamedDest(http, nullptr, nullptr);
    if (!dest)
        fail(QStringLiteral("Nenhuma impressora padrão definida neste computador"));
    const QByteArray name(dest->name);
    cupsFreeDests(1, dest);
    return name;
}

// The cancel's own outcome is not reported: the job is already failing or given up, and the
// first error is the one that tells the user why.
void cancel(Connection& connection, const QByteArray& queue, int job)
{
    connection.close();
    cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
}

}  // namespace

bool sendRawJob(const QString& queue, const QString& title, const std::vector<QByteArray>& pieces,
                const std::function<bool(int)>& pieceSent)
{
    Connection connection;
    const QByteArray name = queueName(queue, connection.get());
    const QByteArray jobTitle = title.toUtf8();
    const int job = cupsCreateJob(connection.get(), name.constData(), jobTitle.constData(), 0, nullptr);
    if (job == 0)
        fail(QStringLiteral("Não foi possível criar o trabalho de impressão em \"%1\"").arg(QString::fromUtf8(name)));
    if (cupsStartDocument(connection.get(), name.constData(), job, jobTitle.constData(), CUPS_FORMAT_RAW, 1)
        != HTTP_STATUS_CONTINUE) {
        const QString message = QString::fromUtf8(cupsLastErrorString());
        cancel(connection, name, job);
        throw rtl::Exception(QStringLiteral("Não foi possível enviar o trabalho de impressão: %1").arg(message));
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (cupsWriteRequestData(connection.get(), pieces[i].constData(), size_t(pieces[i].size()))
            != HTTP_STATUS_CONTINUE) {
            const QString message = QString::fromUtf8(cupsLastErrorString());
            cancel(connection, name, job);
            throw rtl::Exception(QStringLiteral("Falha ao enviar o trabalho de impressão: %1").arg(message));
        }
        if (pieceSent && !pieceSent(int(i) + 1)) {
            cancel(connection, name, job);
            return false;
        }
    }
    if (cupsFinishDocument(connection.get(), name.constData()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
        const QString message = QString::fromUtf8(cupsLastErrorString());
        cancel(connection, name, job);
        throw rtl::Exception(QStringLiteral("Falha ao concluir o trabalho de impressão: %1").arg(message));
    }
    return true;
}

}  // namespace rd
