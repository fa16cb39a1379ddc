#pragma once

#include "TestPaths.h"
#include <QFile>
#include <QString>

#include <stdexcept>

// The text of a statement file of the repository (path from the repository's root), without its
// final line breaks. The statements live once, in the sources, where the code takes them from;
// tests read the same files instead of carrying copies.
inline QString statementFile(const QString& path)
{
    QFile file(QStringLiteral(ZEMAR_SOURCE_ROOT "/") + path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the statement file " + file.fileName().toStdString());
    QString text = QString::fromUtf8(file.readAll());
    while (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}
