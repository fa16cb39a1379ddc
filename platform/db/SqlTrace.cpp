#include "db/SqlTrace.h"

#include "rtl/FormatDateTime.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

namespace db {

namespace {

const QString kMask = QStringLiteral("******");

bool namesSessionTable(const QString& text)
{
    return text.contains(QLatin1String("zemar_session"), Qt::CaseInsensitive);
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

void append(const QString& record)
{
    const QString name = SqlTrace::fileName();
    if (name.isEmpty())
        return;
    QFile file(name);
    // A trace that cannot be written must never break the statement it describes.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(record.toUtf8());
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
    static const QRegularExpression role(QStringLiteral("(\\bIDENTIFIED\\s+BY\\s+)(\"[^\"]*\"|[^\\s;]+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression literal(QStringLiteral("'(?:[^']|'')*'"));
    QString result = text;
    result.replace(role, QStringLiteral("\\1") + kMask);
    if (namesSessionTable(result))
        result.replace(literal, u'\'' + kMask + u'\'');
    return result;
}

void SqlTrace::statement(const QString& session, const QString& database, const QString& text,
                         const std::vector<const Param*>& params, bool query, int rows,
                         double milliseconds, const QString& error)
{
    if (fileName().isEmpty())
        return;
    QString record = header("STATEMENT", session, database) + u'\n';
    QString masked = maskedText(text);
    if (masked.endsWith(QLatin1String("\r\n")))
        masked.chop(2);
    for (const QString& line : masked.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
        record += QStringLiteral("SQL: ") + line + u'\n';
    const bool maskAll = namesSessionTable(text);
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
        record += QStringLiteral("PARAM: ") + (secret && eq >= 0 ? name + u'=' + kMask : oneLine(line)) + u'\n';
    }
    if (!error.isEmpty())
        record += QStringLiteral("ERROR: %1 time=%2\n").arg(oneLine(error), timeText(milliseconds));
    else
        record += QStringLiteral("RESULT: connected time=%1\n").arg(timeText(milliseconds));
    append(record + u'\n');
}

}  // namespace db
