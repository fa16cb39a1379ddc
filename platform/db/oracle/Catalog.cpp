#include "db/oracle/Catalog.h"

namespace db::oracle {

QString sqliteName(const QString& qualifiedName)
{
    return qualifiedName.toUpper().replace(u'.', QStringLiteral("__"));
}

}  // namespace db::oracle
