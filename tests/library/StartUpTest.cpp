// The plug-in loaded by a program whose translation file cannot be read. This program runs in a
// folder of its own: the file lies beside the executable, where other tests would find it.
#include "PluginFixture.h"

#include "rtl/Exception.h"

#include <QDir>

namespace {

class StartUp : public PluginTest {
protected:
    void SetUp() override
    {
        PluginTest::SetUp();
        // A folder in the file's place: it exists, and it cannot be read as a file.
        ASSERT_TRUE(QDir().mkpath(translationFile));
    }
    void TearDown() override
    {
        PluginTest::TearDown();
        QFile::remove(translationFile);
        QDir().rmdir(translationFile);
    }

    // What DBSync raised, or an empty text when it returned.
    QString dbSyncError()
    {
        try {
            plugin.DBSync(nullptr, handle, nullptr);
        } catch (const rtl::Exception& e) {
            return e.message();
        }
        return {};
    }

    const QString translationFile =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("traducaodevexpress.ini"));
};

// One case: the cases of a program run side by side, and this file is one for the program.
TEST_F(StartUp, anUnreadableTranslationFileIsReportedByEveryDBSyncUntilAFreshLoadFindsItMended)
{
    raw(QStringLiteral("INSERT INTO ZEMAR__ZEMAR_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', '2', 1);"));

    load();  // the program is still here: loading opened no file

    // Kept, not retried half-way: the second DBSync reports the same failure.
    for (int call = 1; call <= 2; ++call) {
        SCOPED_TRACE(call);
        const QString error = dbSyncError();
        EXPECT_TRUE(error.contains(translationFile)) << error.toStdString();
    }
    // The session was not adopted: the host's rows are still there.
    EXPECT_EQ(column(QStringLiteral("select count(*) n from zemar.zemar_session"), QStringLiteral("n")),
              QStringList{QStringLiteral("1")});

    plugin.Unload();
    EXPECT_EQ(pluginDatabase(), nullptr);
    EXPECT_TRUE(windows(QStringLiteral("F_Erro")).isEmpty());

    ASSERT_TRUE(QDir().rmdir(translationFile));
    QFile file(translationFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[English]\nsBtnOK=OK\n[Portuguese (Brazil)]\nsBtnOK=Confirmar\n");
    file.close();
    load();
    const QString error = dbSyncError();
    QFile::remove(translationFile);

    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(pluginDatabase()->Handle(), handle);
    EXPECT_EQ(column(QStringLiteral("select count(*) n from zemar.zemar_session"), QStringLiteral("n")),
              QStringList{QStringLiteral("0")});
}

}  // namespace
