#include "report/CheckBox.h"

namespace report {

Fragment CheckBox::content(const PrintContext&, double height) const
{
    Fragment fragment;
    fragment.height = height;
    fragment.items.push_back(CheckBoxItem{{0, 0, Width, height}, Checked});
    return fragment;
}

}  // namespace report
