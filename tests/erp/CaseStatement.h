#pragma once

#include "../support/StatementFile.h"

#include <QString>
#include <QStringList>

// One line of a case's statement text, as the lines of the statement it stands for: "@path"
// is the whole text of that file of the repository (statements that live in the sources, as the
// library's in <room>/sql and the host's in host/espelho, are not copied into case files), any
// other line is itself.
inline QStringList caseStatementLines(const QString& line)
{
    if (!line.startsWith(u'@'))
        return {line};
    return statementFile(line.mid(1).trimmed()).split(u'\n');
}
