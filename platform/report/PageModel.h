#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <variant>
#include <vector>

// The page model: what a report looks like on paper, independent of any device. Every position
// and size is in millimetres from the top left corner of the sheet; line weights are in points.
// Layout writes it, the renderers, the dump and the archive read it.
namespace report {

/// A colour as 0xRRGGBB.
using Rgb = quint32;
inline constexpr Rgb kBlack = 0x000000;
inline constexpr Rgb kWhite = 0xFFFFFF;

/// A rectangle in millimetres.
struct RectMm {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    bool operator==(const RectMm&) const = default;
};

/// A font as the reports name it: family as designed ("Arial"; renderers resolve it to an
/// installed face), size in points.
struct FontStyle {
    QString family = QStringLiteral("Arial");
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontStyle&) const = default;
};

enum class Alignment { Left, Center, Right };

/// One line of text placed in its box: drawn from the box's top, aligned horizontally in it.
/// The text is never wrapped or clipped by a renderer; layout has already cut it into lines.
struct TextItem {
    RectMm box;
    QString text;
    FontStyle font;
    Rgb colour = kBlack;
    Alignment alignment = Alignment::Left;
    bool operator==(const TextItem&) const = default;
};

/// A straight line between two points, centred on them, weight in points.
struct LineItem {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double weight = 0.75;
    Rgb colour = kBlack;
    bool operator==(const LineItem&) const = default;
};

enum class ShapeKind { Rectangle, RoundRect, Ellipse };

/// A shape filling its box: filled when fill is set, outlined (pen inside the box) when outline
/// is set.
struct ShapeItem {
    RectMm box;
    ShapeKind kind = ShapeKind::Rectangle;
    bool filled = false;
    Rgb fill = kWhite;
    bool outlined = true;
    Rgb outline = kBlack;
    double outlineWeight = 0.75;  ///< points
    bool operator==(const ShapeItem&) const = default;
};

/// A picture, kept encoded (PNG) so that pages share one copy and the archive stores it as is.
/// stretched: scaled to fill the box; otherwise drawn at 96 pixels per inch from the box's top
/// left corner and clipped to the box.
struct ImageItem {
    RectMm box;
    QByteArray png;
    bool stretched = false;
    bool operator==(const ImageItem&) const = default;
};

/// A small black box, with a tick when checked.
struct CheckBoxItem {
    RectMm box;
    bool checked = false;
    bool operator==(const CheckBoxItem&) const = default;
};

using PageItem = std::variant<TextItem, LineItem, ShapeItem, ImageItem, CheckBoxItem>;

/// One sheet: its size and its items in drawing order.
struct Page {
    double width = 210;
    double height = 297;
    std::vector<PageItem> items;
    bool operator==(const Page&) const = default;
};

/// Moves an item by (dx, dy) millimetres.
void translate(PageItem& item, double dx, double dy);

/// The vertical extent of an item: top and bottom in millimetres (a line's weight included).
double itemTop(const PageItem& item);
double itemBottom(const PageItem& item);

/// Millimetres from points (1/72 inch).
double mmFromPoints(double points);

}  // namespace report
