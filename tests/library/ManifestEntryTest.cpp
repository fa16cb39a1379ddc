// ex_rel_expedicao through the real plug-in: the server-clock check of the modal window and the
// modeless window that outlives the call.
#include "PluginFixture.h"

#include "vcl/DialogProvider.h"
#include "vcl/Form.h"

#include <QTimer>

namespace {

const QString kAviso = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

class ManifestEntry : public PluginTest {
protected:
    void SetUp() override
    {
        PluginTest::SetUp();
        // Unattended: a message goes to the standard error and is answered at once.
        vcl::DialogProvider::instance().SetUnattended({});
        load();
        plugin.DBSync(nullptr, handle, nullptr);
    }

    void serverAheadByMinutes(int minutes) { handle->sqlite()->setClockOffset(minutes / 1440.0); }

    struct Outcome {
        bool windowShownModally = false;
        QString standardError;
    };

    // Calls the entry point modally; a timer inside the window's message loop notes that the
    // manifest is the modal window and closes it as a user would.
    Outcome runModal()
    {
        Outcome outcome;
        QTimer closer;
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto* form = qobject_cast<vcl::Form*>(QApplication::activeModalWidget());
            if (form && form->Name() == QStringLiteral("F_Rel_Expedicao") && form->isVisible()) {
                outcome.windowShownModally = true;
                form->Close();
            }
        });
        closer.start();
        testing::internal::CaptureStderr();
        plugin.ex_rel_expedicao(nullptr, true);
        outcome.standardError = QString::fromStdString(testing::internal::GetCapturedStderr());
        return outcome;
    }
};

TEST_F(ManifestEntry, modalWindowShowsWithinThreeHoursEitherWayAndIsRefusedBeyond)
{
    struct Case {
        const char* name;
        int serverAheadMinutes;
        bool shown;
    };
    // 2 h 59 min lies inside the tolerance, 3 h 01 min outside, on either side of the local clock.
    const Case cases[] = {
        {"server 2h59 ahead", 179, true},
        {"server 2h59 behind", -179, true},
        {"server 3h01 ahead", 181, false},
        {"server 3h01 behind", -181, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        serverAheadByMinutes(c.serverAheadMinutes);

        const Outcome outcome = runModal();

        EXPECT_EQ(outcome.windowShownModally, c.shown);
        EXPECT_EQ(outcome.standardError.contains(kAviso), !c.shown) << outcome.standardError.toStdString();
        // Shown or refused, the window was made for this call and is gone after it.
        EXPECT_TRUE(windows(QStringLiteral("F_Rel_Expedicao")).isEmpty());
    }
}

TEST_F(ManifestEntry, modelessWindowIgnoresTheClocksAndEachCallOpensAnotherWindow)
{
    serverAheadByMinutes(5 * 60);

    testing::internal::CaptureStderr();
    plugin.ex_rel_expedicao(nullptr, false);
    const QList<QWidget*> first = windows(QStringLiteral("F_Rel_Expedicao"));
    plugin.ex_rel_expedicao(nullptr, false);
    const QString standardError = QString::fromStdString(testing::internal::GetCapturedStderr());

    ASSERT_EQ(first.size(), 1);
    EXPECT_TRUE(first.first()->isVisible());
    const QList<QWidget*> both = windows(QStringLiteral("F_Rel_Expedicao"));
    ASSERT_EQ(both.size(), 2);
    EXPECT_TRUE(both.at(0)->isVisible() && both.at(1)->isVisible());
    EXPECT_FALSE(standardError.contains(kAviso)) << standardError.toStdString();
}

}  // namespace
