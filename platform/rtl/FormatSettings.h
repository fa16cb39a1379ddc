#pragma once

#include <QChar>
#include <QString>

namespace rtl {

/// The process-wide format settings that number and date conversions read, as the original
/// runtime kept them in globals. One instance per process (it lives in libzemar_platform, so the
/// host and the plug-in see the same one).
struct FormatSettings {
    QChar decimalSeparator = u',';
    QChar thousandSeparator = u'.';
    QChar dateSeparator = u'/';
    QChar timeSeparator = u':';
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
};

/// The settings of this process. Changes are seen by every later conversion.
FormatSettings& formatSettings();

}  // namespace rtl
