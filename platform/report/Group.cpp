#include "report/Group.h"

namespace report {

Group::Group(QString name, QString breakField)
    : Name(std::move(name)),
      BreakField(std::move(breakField)),
      header_(BandKind::GroupHeader, Name + QStringLiteral("Header"), 0),
      footer_(BandKind::GroupFooter, Name + QStringLiteral("Footer"), 0)
{
}

}  // namespace report
