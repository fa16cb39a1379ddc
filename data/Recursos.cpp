#include "data/Recursos.h"

#include "rtl/Exception.h"

#include <QFile>

QString TextoSQL(const QString& Caminho)
{
    QFile file(QStringLiteral(":/") + Caminho);
    if (!file.open(QIODevice::ReadOnly))
        throw rtl::Exception(QStringLiteral("The statement %1 is not among the library's resources").arg(Caminho));
    return QString::fromUtf8(file.readAll());
}
