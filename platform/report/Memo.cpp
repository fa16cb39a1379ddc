#include "report/Memo.h"

#include "report/Pipeline.h"
#include "report/TextMetrics.h"

namespace report {
namespace {

// Breaks one paragraph (no line feeds) into lines no wider than width; at least one character
// goes on every line, so that a box narrower than a letter still ends.
QStringList wrapParagraph(const QString& paragraph, double width, const FontStyle& font, const TextMetrics& metrics,
                          Memo::Wrap wrap)
{
    QStringList lines;
    QString line;
    double lineWidth = 0;
    qsizetype lastBlank = -1;  // in line
    for (const QChar c : paragraph) {
        const double advance = metrics.width(QString(c), font);
        if (!line.isEmpty() && lineWidth + advance > width + 1e-9 && !c.isSpace()) {
            if (wrap == Memo::Wrap::Words && lastBlank > 0) {
                lines << line.left(lastBlank);
                line = line.mid(lastBlank + 1);
            } else {
                lines << line;
                line.clear();
            }
            lineWidth = metrics.width(line, font);
            lastBlank = -1;
        }
        if (c.isSpace() && wrap == Memo::Wrap::Words)
            lastBlank = line.size();
        line += c;
        lineWidth += advance;
    }
    lines << (wrap == Memo::Wrap::Words ? line.trimmed() : line);
    if (wrap == Memo::Wrap::Words)
        for (QString& l : lines)
            l = l.trimmed();
    return lines;
}

}  // namespace

QString Memo::currentText() const
{
    if (DataField.isEmpty() || !DataPipeline)
        return Text;
    const rtl::Variant value = DataPipeline->value(DataField);
    return value.isNull() ? QString() : rtl::VarToStr(value);
}

QStringList Memo::lines(const PrintContext& context) const
{
    QString text = currentText();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (text.isEmpty())
        return {};
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n')))
        lines << wrapParagraph(paragraph, Width, Font, context.metrics, WordWrap);
    return lines;
}

Fragment Memo::content(const PrintContext& context, double height) const
{
    const QStringList all = lines(context);
    const double pitch = context.metrics.lineHeight(Font);
    Fragment fragment;
    fragment.height = Stretch ? std::max(height, all.size() * pitch) : height;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const double top = i * pitch;
        if (!Stretch && i > 0 && top + pitch > height + 1e-9)
            break;
        fragment.items.push_back(TextItem{{0, top, Width, pitch}, all[i], Font, FontColour, TextAlignment});
        if (i > 0)
            fragment.cuts.push_back(top);
    }
    return fragment;
}

}  // namespace report
