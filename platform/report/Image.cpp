#include "report/Image.h"

#include <QBuffer>

namespace report {

void Image::setPicture(const QImage& picture)
{
    picture_ = picture;
    png_.clear();
    if (picture.isNull())
        return;
    QBuffer buffer(&png_);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
}

Fragment Image::content(const PrintContext&, double height) const
{
    Fragment fragment;
    fragment.height = height;
    if (!png_.isEmpty())
        fragment.items.push_back(ImageItem{{0, 0, Width, height}, png_, Stretch});
    return fragment;
}

}  // namespace report
