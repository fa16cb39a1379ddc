/*
 * Reads connection parameters and recognises connection strings by their start alone.
 */
#include "db/Driver.h"

namespace db {

QString paramValue(const rtl::StringList& params, const QString& name)
{
    for (const QString& line : params.lines()) {
        const qsizetype eq = line.indexOf(u'=');
        // Lines without "=" are skipped and the first match wins; its value keeps any blanks
        // around it.
        if (eq >= 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

bool isConnectionString(QStringView serverName)
{
    const auto isKeywordCharacter = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
    };
    qsizetype i = 0;
    while (i < serverName.size() && isKeywordCharacter(serverName[i]))
        ++i;
    if (i == 0)
        return false;
    while (i < serverName.size() && serverName[i].isSpace())
        ++i;
    // "host=db.local" stops at "=" and passes; "C:/erp.db" stops at ":" and fails.
    return i < serverName.size() && serverName[i] == u'=';
}

}  // namespace db
