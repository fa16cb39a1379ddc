#include "fonts/Fonts.h"

#include <QFontInfo>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Fonts are only matched to installed faces once a GUI application exists.
class Fonts : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char name[] = "test_fonts";
            static char* argv[] = {name, nullptr};
            app_ = std::make_unique<QGuiApplication>(argc, argv);
        }
    }
    // Gone before the program's static objects, which Qt's own clean-up still needs.
    static void TearDownTestSuite() { app_.reset(); }

    static inline std::unique_ptr<QGuiApplication> app_;
};

struct Case {
    const char* named;
    const char* installed;
};

// The Liberation faces are the metric twins of Arial, Courier New and Times New Roman, so a page
// laid out for those keeps its line breaks; Tahoma and MS Sans Serif have no twin and take
// DejaVu Sans. Windows compares font names without regard to case, and so do the forms.
const Case kCases[] = {
    {"Arial", "Liberation Sans"},
    {"ARIAL", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Times", "Liberation Serif"},
    {"Times New Roman", "Liberation Serif"},
    {"Tahoma", "DejaVu Sans"},
    {"MS Sans Serif", "DejaVu Sans"},
    {"ms sans serif", "DejaVu Sans"},
    // A family that is installed as named is used as it is.
    {"DejaVu Sans Mono", "DejaVu Sans Mono"},
};

}  // namespace

TEST_F(Fonts, namedFamiliesResolveToTheInstalledFaces)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.named);
        const QString installed = QString::fromLatin1(c.installed);
        EXPECT_EQ(fonts::resolvedFamily(QString::fromLatin1(c.named)), installed);

        // The face the font database actually hands out, not only the name asked for: a missing
        // package would show here as a fallback family.
        QFont font = fonts::font(QString::fromLatin1(c.named), 10);
        EXPECT_EQ(QFontInfo(font).family(), installed);
        EXPECT_EQ(QFontInfo(font).pointSize(), 10);
        font.setBold(true);
        font.setItalic(true);
        const QFontInfo boldItalic(font);
        EXPECT_EQ(boldItalic.family(), installed);
        EXPECT_TRUE(boldItalic.bold());
    }
}
