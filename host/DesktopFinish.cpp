#include "host/DesktopFinish.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QStringList>
#include <QTranslator>

#include <memory>

namespace host {

bool speakPortuguese()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Kept for the rest of the run: the application reads it whenever a text is translated.
    static QTranslator* qtTexts = nullptr;
    if (qtTexts)
        return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    qtTexts = translator.release();
    QCoreApplication::installTranslator(qtTexts);
    return true;
}

QIcon themeGlyph(const QString& themeIcon)
{
    // Without a desktop session Qt has no theme, or the bare "hicolor" that holds no action
    // glyphs: the Adwaita theme stands in. A desktop's own theme keeps Adwaita behind it.
    const QString adwaita = QStringLiteral("Adwaita");
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor")) {
        // Nor does Qt then look where the system keeps its themes.
        QStringList paths = QIcon::themeSearchPaths();
        for (const QString& icons :
             QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory))
            if (!paths.contains(icons))
                paths << icons;
        QIcon::setThemeSearchPaths(paths);
        QIcon::setThemeName(adwaita);
    }
    if (QIcon::fallbackThemeName() != adwaita)
        QIcon::setFallbackThemeName(adwaita);
    return QIcon::fromTheme(themeIcon);
}

}  // namespace host
