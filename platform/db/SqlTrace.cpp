#include "db/SqlTrace.h"

#include "db/oracle/OracleLexer.h"
#include "rtl/FormatDateTime.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

using oracle::OracleLexer;
using oracle::OracleToken;

const QString kMask = QStringLiteral("******");

// Tables whose values are secrets: the host's session rows carry its connection password, the
// database settings the role's password.
bool isSecretTable(const OracleToken& t)
{
    if (t.kind != OracleToken::Kind::Identifier && t.kind != OracleToken::Kind::Quoted)
        return false;
    const QString name = t.text.toUpper();
    return name == u"ZEMAR_SESSION" || name == u"PARAMETRO_BANCO" || name == u"ZEMAR__ZEMAR_SESSION"
           || name == u"ZEMAR__PARAMETRO_BANCO";
}

bool namesSecretTable(const std::vector<OracleToken>& tokens)
{
    return std::any_of(tokens.begin(), tokens.end(), isSecretTable);
}

// A stretch of a statement's text to hide; a literal keeps its quotes around the mask.
struct Secret {
    int offset;
    int length;
    bool literal;
};

QString masked(const QString& text, const std::vector<Secret>& secrets)
{
    QString result;
    int from = 0;
    for (const Secret& s : secrets) {
        result += QStringView(text).mid(from, s.offset - from);
        result += s.literal ? u'\'' + kMask + u'\'' : kMask;
        from = s.offset + s.length;
    }
    result += QStringView(text).mid(from);
    return result;
}

QString header(const char* kind, const QString& session, const QString& database)
{
    return QStringLiteral("-- %1 %2 session=%3 database=%4")
        .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
             QLatin1String(kind), session, database);
}

QString oneLine(QString text)
{
    return text.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
}

QString paramValue(const Param& p)
{
    const rtl::Variant& v = p.Value();
    if (v.isNull() || v.isEmpty())
        return {};
    switch (p.DataType()) {
    case FieldType::Integer:
        return QString::number(v.toInt64());
    case FieldType::Float:
        return QString::number(v.toDouble(), 'g', 17);
    case FieldType::Date:
        return rtl::FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), v.toDateTime());
    default: {
        QString text = v.toString();
        return u'\'' + oneLine(text.replace(u'\'', QStringLiteral("''"))) + u'\'';
    }
    }
}

// The trace holds the company's statements and values: readable by its owner only. A file
// that already exists is narrowed too when it is an ordinary file of ours; a terminal or pipe
// named as the trace is written as it is.
void append(const QString& record)
{
    const QString name = SqlTrace::fileName();
    if (name.isEmpty())
        return;
    const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    // A trace that cannot be written must never break the statement it describes.
    if (fd < 0)
        return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) != 0)
        ::fchmod(fd, st.st_mode & 0700);
    const QByteArray bytes = record.toUtf8();
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            break;
        done += n;
    }
    ::close(fd);
}

// A password written inside a server's address: the URI's "user:secret@" or "?password=",
// a connection string's "password=secret" (quoted or not).
QString withoutPassword(QString value)
{
    static const QRegularExpression uriUser(QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*://[^/?#@:\\s]*:)[^@/?#\\s]*@"));
    static const QRegularExpression keyword(QStringLiteral("(\\bpassword\\s*=\\s*)('(?:[^'\\\\]|\\\\.)*'?|[^\\s&]*)"),
                                            QRegularExpression::CaseInsensitiveOption);
    value.replace(uriUser, QStringLiteral("\\1") + kMask + u'@');
    return value.replace(keyword, QStringLiteral("\\1") + kMask);
}

QString timeText(double ms)
{
    return QString::number(ms, 'f', 3) + QStringLiteral("ms");
}

}  // namespace

QString SqlTrace::fileName()
{
    return qEnvironmentVariable("ZEMAR_SQL_TRACE");
}

QString SqlTrace::maskedText(const QString& text)
{
    // Read as the translator reads it, so that comments, quotes and line breaks cannot hide a
    // password from the mask.
    const std::vector<OracleToken> tokens = OracleLexer::tokenizeLenient(text);
    const bool secretValues = namesSecretTable(tokens);
    std::vector<Secret> secrets;
    for (size_t k = 0; tokens[k].kind != OracleToken::Kind::End; ++k) {
        const OracleToken& t = tokens[k];
        if (t.isWord("IDENTIFIED") && tokens[k + 1].isWord("BY")) {
            // Everything after BY: a password written unquoted may hold blanks or a semicolon.
            const OracleToken& password = tokens[k + 2];
            if (password.kind != OracleToken::Kind::End)
                secrets.push_back({password.offset, int(text.size()) - password.offset, false});
            break;
        }
        if (secretValues && (t.kind == OracleToken::Kind::String || t.kind == OracleToken::Kind::Number))
            secrets.push_back({t.offset, t.length, t.kind == OracleToken::Kind::String});
    }
    return masked(text, secrets);
}

void SqlTrace::statement(const QString& session, const QString& database, const QString& text,
                         const std::vector<const Param*>& params, bool query, int rows,
                         double milliseconds, const QString& error, const QStringList& sent)
{
    if (qEnvironmentVariableIsEmpty("ZEMAR_SQL_TRACE"))  // every statement asks: no text made when off
        return;
    QString record = header("STATEMENT", session, database) + u'\n';
    QString masked = maskedText(text);
    if (masked.endsWith(QLatin1String("\r\n")))
        masked.chop(2);
    for (const QString& line : masked.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
        record += QStringLiteral("SQL: ") + line + u'\n';
    for (const QString& statement : sent)
        record += QStringLiteral("SENT: ") + oneLine(maskedText(statement)) + u'\n';
    const bool maskAll = namesSecretTable(OracleLexer::tokenizeLenient(text));
    for (const Param* p : params) {
        const bool secret = maskAll || p->Name().contains(QLatin1String("PASSWORD"), Qt::CaseInsensitive)
                            || p->Name().contains(QLatin1String("SENHA"), Qt::CaseInsensitive);
        const bool null = p->IsNull();
        record += QStringLiteral("PARAM: ") + p->Name() + u' '
                  + (null ? QStringLiteral("Null") : fieldTypeName(p->DataType()))
                  + (null ? QString() : u' ' + (secret ? kMask : paramValue(*p))) + u'\n';
    }
    if (!error.isEmpty())
        record += QStringLiteral("ERROR: %1 time=%2\n").arg(oneLine(error), timeText(milliseconds));
    else
        record += QStringLiteral("RESULT: %1=%2 time=%3\n")
                      .arg(query ? QStringLiteral("rows") : QStringLiteral("affected")).arg(rows).arg(timeText(milliseconds));
    append(record + u'\n');
}

void SqlTrace::connect(const QString& session, const QString& database, const QString& driver,
                       const rtl::StringList& params, double milliseconds, const QString& error)
{
    if (fileName().isEmpty())
        return;
    QString record = header("CONNECT", session, database) + QStringLiteral(" driver=") + driver + u'\n';
    for (const QString& line : params.lines()) {
        const qsizetype eq = line.indexOf(u'=');
        const QString name = eq < 0 ? line : line.left(eq);
        const bool secret = name.contains(QLatin1String("PASSWORD"), Qt::CaseInsensitive);
        record += QStringLiteral("PARAM: ") + (secret && eq >= 0 ? name + u'=' + kMask : oneLine(withoutPassword(line)))
                  + u'\n';
    }
    if (!error.isEmpty())
        record += QStringLiteral("ERROR: %1 time=%2\n").arg(oneLine(error), timeText(milliseconds));
    else
        record += QStringLiteral("RESULT: connected time=%1\n").arg(timeText(milliseconds));
    append(record + u'\n');
}

}  // namespace db
