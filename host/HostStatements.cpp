#include "host/HostStatements.h"

#include "rtl/Exception.h"

#include <QFile>

namespace host {

QString statement(const QString& name)
{
    QFile file(QStringLiteral(":/host/%1.sql").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        throw rtl::Exception(QStringLiteral("missing statement resource %1").arg(name));
    return QString::fromUtf8(file.readAll());
}

}  // namespace host
