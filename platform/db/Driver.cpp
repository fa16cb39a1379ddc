#include "db/Driver.h"

namespace db {

QString paramValue(const rtl::StringList& params, const QString& name)
{
    for (const QString& line : params.lines()) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

}  // namespace db
