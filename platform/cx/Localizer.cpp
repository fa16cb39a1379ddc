/*
 * Parses a translation file into a list of languages and looks texts up in the selected one.
 * Loading fills a separate list and moves it in at the end, so a file that cannot be opened leaves
 * the earlier translations usable. Lookup depends on the loaded list, the language index and the
 * active flag, which are set independently.
 */
#include "cx/Localizer.h"

#include "rtl/Exception.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>

namespace cx {

namespace {

QString decode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);  // drops a byte-order mark
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    // Translation files written by older tools carry their accents as single bytes.
    return QString::fromLatin1(bytes);
}

}  // namespace

void Localizer::LoadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw rtl::Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    std::vector<Language> languages;
    size_t current = 0;  // index + 1 of the section being read; 0 before the first
    const QString text = decode(file.readAll());
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = line.mid(1, line.size() - 2).trimmed().toString();
            auto same = std::find_if(languages.begin(), languages.end(),
                                     [&](const Language& l) { return l.name == name; });
            // A repeated section name continues the earlier section, so their texts merge.
            if (same == languages.end())
                same = languages.insert(languages.end(), Language{name, {}});
            // An index stays right when the vector grows. The second section gives 2, so its texts
            // go to languages[1].
            current = size_t(same - languages.begin()) + 1;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Lines before the first section or with nothing before "=" are skipped. Only the first
        // "=" splits: "a=b=c" stores "b=c" under "a". A repeated id keeps its last text.
        if (current && eq > 0)
            languages[current - 1].texts[line.left(eq).trimmed().toString()] = line.mid(eq + 1).trimmed().toString();
    }
    languages_ = std::move(languages);
}

QString Localizer::Text(const QString& id, const QString& builtIn) const
{
    if (!active_ || languageIndex_ < 0 || languageIndex_ >= LanguageCount())
        return builtIn;
    const auto& texts = languages_[size_t(languageIndex_)].texts;
    // An id listed with an empty text yields that empty text, not builtIn.
    const auto found = texts.find(id);
    return found != texts.end() ? found->second : builtIn;
}

}  // namespace cx
