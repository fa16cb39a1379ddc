// zemar-host pesquisa as a person uses it: the plug-in's dialog opens on a demo statement, the
// person confirms or cancels, and what was chosen reaches standard output, one value a line.
// The test plays the person from a timer in the same process.
#include "HostDemo.h"
#include "erp/demo/DemoDatabase.h"
#include "host/HostSession.h"
#include "host/PesquisaCommand.h"
#include "vcl/Form.h"
#include "vcl/SpeedButton.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Outcome {
    int exitCode;
    QStringList lines;  // standard output
};

class PesquisaCommandTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        hostdemo::ensureApplication();
        dir = new QTemporaryDir;
        hostdemo::generate(database());
    }
    static void TearDownTestSuite() { delete dir; }

    static QString database() { return dir->filePath(QStringLiteral("demo.db")); }

    // Runs the command on the dialog named; person acts on the dialog once it is shown modal.
    static Outcome pesquisa(const QString& dialog, const std::function<void(vcl::Form&)>& person)
    {
        bool seen = false;
        QTimer timer;
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* form = qobject_cast<vcl::Form*>(QApplication::activeModalWidget());
            if (!form || !form->isVisible())
                return;
            timer.stop();
            seen = true;
            person(*form);
        });
        timer.start();
        ::testing::internal::CaptureStdout();
        const int exitCode = host::RunCommand(host::pesquisaCommand(), {QStringLiteral("--db"), database(), QStringLiteral("--dialog"), dialog,
                                                       QStringLiteral("--plugin"), QStringLiteral(ZEMARLIB)});
        const QString out = QString::fromStdString(::testing::internal::GetCapturedStdout());
        EXPECT_TRUE(seen) << "no dialog was shown";
        return {exitCode, out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)};
    }

    static void click(vcl::Form& form, const char* button)
    {
        auto* found = form.findChild<vcl::SpeedButton*>(QString::fromLatin1(button));
        ASSERT_NE(found, nullptr) << button;
        found->click();
    }

    // The first column of a statement run on the demo database in a session of the test's own.
    static QStringList column(const QString& text)
    {
        host::HostSession session(database(), erp::demoUserName(), 1);
        return hostdemo::column(session, text);
    }

    static QTemporaryDir* dir;
};

QTemporaryDir* PesquisaCommandTest::dir = nullptr;

}  // namespace

// Variant 5 over the loads, first sorted by load number: OK on the first row gives that load's
// ROWID, which the grid never shows.
TEST_F(PesquisaCommandTest, confirmingTheFirstLoadPrintsItsRowid)
{
    const Outcome result = pesquisa(QStringLiteral("5"), [](vcl::Form& form) { click(form, "B_OK"); });

    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.lines,
              QStringList{column(QStringLiteral("SELECT ROWID FROM ZEMAR_VEN.ROMANEIO ORDER BY SEQUENCIAL_ROMANEIO")).value(0)});
}

// The report filter with every product line ticked gives every line's code, in the grid's order.
TEST_F(PesquisaCommandTest, tickingEveryProductLinePrintsEveryCode)
{
    const Outcome result = pesquisa(QStringLiteral("5r"), [](vcl::Form& form) {
        click(form, "b_SelecionarTodos");
        click(form, "B_OK");
    });

    EXPECT_EQ(result.exitCode, 0);
    QStringList printed = result.lines;
    printed.sort();
    QStringList codes = column(QStringLiteral("SELECT CODIGO_LINHA FROM ZEMAR_VEN.LINHA"));
    codes.sort();
    EXPECT_FALSE(codes.isEmpty());
    EXPECT_EQ(printed, codes);
}

TEST_F(PesquisaCommandTest, cancellingAnyDialogPrintsNothingAndExitsWithThree)
{
    for (const char* dialog : {"1", "2", "5", "5r"}) {
        SCOPED_TRACE(dialog);
        const Outcome result = pesquisa(QString::fromLatin1(dialog), [](vcl::Form& form) { click(form, "B_Cancela"); });
        EXPECT_EQ(result.exitCode, 3);
        EXPECT_TRUE(result.lines.isEmpty());
    }
}
