/*
 * Reads the number from the message's first "ORA-" followed by five digits, so "00942" gives 942.
 */
#include "db/DatabaseError.h"

#include <QRegularExpression>

namespace db {

int EDatabaseError::oraCode() const
{
    static const QRegularExpression code(QStringLiteral("ORA-(\\d{5})"));
    const QRegularExpressionMatch m = code.match(message());
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

}  // namespace db
