#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <stdexcept>

// One line of a case's statement text, as the lines of the statement it stands for: "@path"
// is the whole text of that file of the repository (statements that live in the sources, as the
// host's in host/espelho, are not copied into case files), any other line is itself.
inline QStringList caseStatementLines(const QString& line, const QString& repositoryRoot)
{
    if (!line.startsWith(u'@'))
        return {line};
    QFile file(repositoryRoot + u'/' + line.mid(1).trimmed());
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the statement file " + file.fileName().toStdString());
    QString text = QString::fromUtf8(file.readAll());
    while (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}
