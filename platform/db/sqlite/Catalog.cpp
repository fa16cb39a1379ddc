#include "db/sqlite/Catalog.h"

namespace db::sqlite {

QString sqliteName(const QString& qualifiedName)
{
    return qualifiedName.toUpper().replace(u'.', QStringLiteral("__"));
}

}  // namespace db::sqlite
