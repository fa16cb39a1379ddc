#include "vcl/Label.h"

#include <QPixmap>

namespace vcl {

Label::Label(QWidget* parent) : QLabel(parent)
{
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::PlainText);
}

void Label::SetPicture(const QPixmap& picture)
{
    setPixmap(picture);
}

}  // namespace vcl
