#pragma once

#include <QString>

namespace erp::demo {

class DemoRandom;

/// Brazilian tax numbers as the ERP stores them, digits only, with valid check digits (the
/// modulo-11 rule of the federal revenue): a company number (CNPJ, 14 digits, branch 0001 or
/// another small branch) and a personal number (CPF, 11 digits, never all digits alike).
QString makeCnpj(DemoRandom& random);
QString makeCpf(DemoRandom& random);

}  // namespace erp::demo
