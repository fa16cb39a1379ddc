#pragma once

#include "report/Component.h"

#include <QImage>

namespace report {

/// A picture; an empty picture prints nothing.
class Image : public Component {
public:
    using Component::Component;
    /// Scaled to fill the box; otherwise drawn at 96 pixels per inch and clipped to the box.
    bool Stretch = false;

    const QImage& Picture() const { return picture_; }
    void setPicture(const QImage& picture);
    Fragment content(const PrintContext& context, double height) const override;

private:
    QImage picture_;
    QByteArray png_;  // encoded once, shared by every page that shows it
};

}  // namespace report
