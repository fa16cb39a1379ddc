#pragma once

#include <QString>

namespace host {

/// The password of the ERP role ZEMAR_USER that this host knows: the environment variable
/// ZEMAR_ROLE_PASSWORD, or the demo installation's default when it is not set. Never print it.
QString rolePassword();

}  // namespace host
