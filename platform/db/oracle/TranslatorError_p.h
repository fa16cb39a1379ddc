#pragma once

#include "db/DatabaseError.h"

#include <QString>

namespace db::oracle {

/// Raises the translator's error: an ORA text followed by the place in the statement. The
/// place is what a support person needs to find the fault in a statement of 60 lines.
[[noreturn]] inline void translatorFail(const QString& oraText, int line, int column)
{
    throw db::EDatabaseError(QStringLiteral("%1 at line %2, column %3").arg(oraText).arg(line).arg(column));
}

/// A construct that Oracle knows and the translator does not: said plainly, never run wrongly.
[[noreturn]] inline void translatorUnsupported(const QString& construct, int line, int column)
{
    translatorFail(QStringLiteral("ORA-03001: unimplemented feature: %1").arg(construct), line, column);
}

}  // namespace db::oracle
