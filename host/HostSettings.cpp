#include "host/HostSettings.h"

namespace host {

QString rolePassword()
{
    const QString configured = qEnvironmentVariable("ZEMAR_ROLE_PASSWORD");
    // The one place that holds the default: a demo installation needs no setup.
    return configured.isEmpty() ? QStringLiteral("zemar-demo") : configured;
}

}  // namespace host
