#pragma once

#include "report/TextComponent.h"

namespace report {

/// A value of the print run: the moment it started or the page number.
class SystemVariable : public TextComponent {
public:
    enum class Kind {
        PrintDateTime,  ///< formatted by DisplayFormat ("dd/mm/yyyy hh:nn"); without one the
                        ///< short date and the time (DateTimeToStr)
        PrintDate,      ///< the short date, or DisplayFormat
        PrintTime,      ///< "hh:nn:ss", or DisplayFormat
        PageNumber,     ///< the number of the page it lands on, formatted by DisplayFormat ("0")
    };
    using TextComponent::TextComponent;
    Kind VarType = Kind::PrintDateTime;
    QString DisplayFormat;

    QString text(const PrintContext& context) const override;
    Fragment content(const PrintContext& context, double height) const override;
};

}  // namespace report
