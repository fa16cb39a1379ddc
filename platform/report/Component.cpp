#include "report/Component.h"

#include "report/Units.h"

namespace report {

Component::Component(QString name, const RectMm& bounds)
    : Name(std::move(name)), Left(bounds.left), Top(bounds.top), Width(bounds.width), Height(bounds.height)
{
}

void Component::setWidthPixels(double pixels)
{
    Width = mmFromPixels(pixels);
}

void Component::setTopPixels(double pixels)
{
    Top = mmFromPixels(pixels);
}

}  // namespace report
