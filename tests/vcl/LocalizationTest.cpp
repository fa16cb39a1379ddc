/*
 * Checks translation files, a use counter and a language dispatcher purely through their public
 * calls. The localizer tests write raw bytes to a temporary file, load it, and ask for texts by
 * key with a fallback that comes back when nothing fits. A language is picked there by an index
 * from zero, while the dispatcher counts from one and passes a change on to callbacks tied to
 * QObjects. The counter belongs to no object here, so its test measures from the value it finds.
 */
#include "cx/Localizer.h"
#include "cx/Module.h"
#include "rtl/Exception.h"
#include "silang/LangDispatcher.h"

#include <QObject>
#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Writes bytes into a file of a fresh temporary folder and returns its path.
class IniFile {
public:
    explicit IniFile(const QByteArray& bytes) : path_(dir_.filePath(QStringLiteral("traducao.ini")))
    {
        QFile file(path_);
        // EXPECT_TRUE rather than ASSERT_TRUE, because a fatal assertion returns from the function
        // in a way a constructor does not allow.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Without the Text flag the bytes go out unchanged, so mixed line ends and encodings reach
        // the reader as written. The local QFile flushes and closes when the constructor ends.
        file.write(bytes);
    }
    const QString& path() const { return path_; }

private:
    // Must stay declared before path_, which is initialised from it. Its destructor removes the
    // folder, so the path is good only while the IniFile lives.
    QTemporaryDir dir_;
    QString path_;
};

// Three languages whose file order differs from their alphabetical order, so a reader that sorts
// sections (as QSettings does) picks the wrong one.
const QByteArray kThreeLanguages =
    "\xEF\xBB\xBF; translations of the grid's own texts\n"
    "[Portugues]\r\n"
    "scxGridNoDataInfo=<Sem dados para exibir>\r\n"
    "\r\n"
    "[Espanol]\n"
    "scxGridNoDataInfo=<Sin datos para mostrar>\n"
    "scxGridGroupByBoxCaption = Arrastre una columna aquí\n"
    "[English]\n"
    "scxGridNoDataInfo=<No data to display>\n";

}  // namespace

TEST(Localizer, loadsLanguagesInFileOrderAndTranslatesOnlyWhileActive)
{
    IniFile ini(kThreeLanguages);
    cx::Localizer localizer;
    localizer.LoadFromFile(ini.path());
    ASSERT_EQ(localizer.LanguageCount(), 3);
    EXPECT_EQ(localizer.LanguageName(0), QStringLiteral("Portugues"));
    EXPECT_EQ(localizer.LanguageName(1), QStringLiteral("Espanol"));
    EXPECT_EQ(localizer.LanguageName(2), QStringLiteral("English"));

    const QString builtIn = QStringLiteral("<No data to display>");
    localizer.SetLanguageIndex(1);
    EXPECT_EQ(localizer.Text(QStringLiteral("scxGridNoDataInfo"), builtIn), builtIn);  // not active yet
    localizer.SetActive(true);
    EXPECT_EQ(localizer.Text(QStringLiteral("scxGridNoDataInfo"), builtIn), QStringLiteral("<Sin datos para mostrar>"));
    // The empty fallback shows that the text came from the file, and that the spaces around "="
    // belong to neither key nor value.
    EXPECT_EQ(localizer.Text(QStringLiteral("scxGridGroupByBoxCaption"), QString()),
              QStringLiteral("Arrastre una columna aquí"));
    // The first section lacks this key, so the caller's fallback is returned, not the text of
    // another language.
    localizer.SetLanguageIndex(0);
    EXPECT_EQ(localizer.Text(QStringLiteral("scxGridGroupByBoxCaption"), QStringLiteral("Drag")),
              QStringLiteral("Drag"));  // untranslated in that language
    localizer.SetLanguageIndex(3);
    EXPECT_EQ(localizer.Text(QStringLiteral("scxGridNoDataInfo"), builtIn), builtIn);  // no such language
}

TEST(Localizer, sectionNamedAgainAddsToItsFirstPlaceAndLatin1FilesAreRead)
{
    // Byte EA is "ê" in Latin-1, but followed by "s" it is not valid UTF-8, so the name comes out
    // right only if the file is read as Latin-1.
    IniFile ini("[Portugu\xEAs]\nA=um\n[English]\nA=one\n[Portugu\xEAs]\nB=dois\n");
    cx::Localizer localizer;
    localizer.LoadFromFile(ini.path());
    ASSERT_EQ(localizer.LanguageCount(), 2);
    EXPECT_EQ(localizer.LanguageName(0), QStringLiteral("Português"));
    // No index was set, so a new localizer uses language 0.
    localizer.SetActive(true);
    EXPECT_EQ(localizer.Text(QStringLiteral("A"), {}), QStringLiteral("um"));
    EXPECT_EQ(localizer.Text(QStringLiteral("B"), {}), QStringLiteral("dois"));
}

TEST(Localizer, unreadableFileIsAnErrorAndKeepsWhatWasLoaded)
{
    IniFile ini(kThreeLanguages);
    cx::Localizer localizer;
    localizer.LoadFromFile(ini.path());
    EXPECT_THROW(localizer.LoadFromFile(ini.path() + QStringLiteral(".missing")), rtl::Exception);
    EXPECT_EQ(localizer.LanguageCount(), 3);
}

TEST(ComponentPackModule, shutDownMatchesStartUpAndNeverGoesBelowZero)
{
    const int before = cx::ModuleUseCount();
    cx::StartModule();
    EXPECT_EQ(cx::ModuleUseCount(), before + 1);
    cx::StopModule();
    EXPECT_EQ(cx::ModuleUseCount(), before);
    // Runs before + 1 times: from 2 the count goes 1, 0 and stays 0. The test therefore leaves it
    // at zero whatever it was at the start.
    for (int i = 0; i <= before; ++i)
        cx::StopModule();
    EXPECT_EQ(cx::ModuleUseCount(), 0);
}

namespace {

silang::LangDispatcher threeLanguages()
{
    return silang::LangDispatcher(
        {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")});
}

}  // namespace

TEST(LangDispatcher, numbersLanguagesFromOneAndStartsOnTheGivenOne)
{
    silang::LangDispatcher dispatcher = threeLanguages();
    EXPECT_EQ(dispatcher.ActiveLanguage(), 1);
    EXPECT_EQ(dispatcher.LanguageCount(), 3);
    EXPECT_EQ(dispatcher.LanguageName(2), QStringLiteral("Spanish"));
    EXPECT_EQ(dispatcher.LanguageName(0), QString());
    EXPECT_EQ(dispatcher.LanguageName(4), QString());
}

TEST(LangDispatcher, switchingTellsTheLiveRegisteredWindowsInOrderOncePerChange)
{
    silang::LangDispatcher dispatcher = threeLanguages();
    QStringList told;
    QObject first, gone, unregistered;
    auto* deleted = new QObject;
    dispatcher.Register(&first, [&](int n) { told << QStringLiteral("first %1").arg(n); });
    dispatcher.Register(deleted, [&](int n) { told << QStringLiteral("deleted %1").arg(n); });
    // Registering the same object twice replaces its callback, so this one must stay silent.
    dispatcher.Register(&gone, [&](int n) { told << QStringLiteral("old callback %1").arg(n); });
    dispatcher.Register(&gone, [&](int n) { told << QStringLiteral("gone %1").arg(n); });
    dispatcher.Register(&unregistered, [&](int n) { told << QStringLiteral("unregistered %1").arg(n); });
    dispatcher.Unregister(&unregistered);
    // Deleted without Unregister: the dispatcher has to drop a dead object by itself.
    delete deleted;

    dispatcher.SetActiveLanguage(2);
    dispatcher.SetActiveLanguage(2);  // no change, nobody told
    EXPECT_EQ(dispatcher.ActiveLanguage(), 2);
    EXPECT_EQ(told, (QStringList{QStringLiteral("first 2"), QStringLiteral("gone 2")}));
}
