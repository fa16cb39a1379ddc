// Load, DBSync, LibExit and unload of the real plug-in, and what each leaves behind.
#include "PluginFixture.h"

#include "cx/Module.h"
#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"
#include "vcl/Application.h"
#include "vcl/Form.h"

namespace {

const QStringList kSingletonWindows = {
    QStringLiteral("F_PesquisaGlobal"), QStringLiteral("F_PesquisaGlobal2"), QStringLiteral("F_PesquisaGlobal5"),
    QStringLiteral("F_PesquisaGlobal5Report"), QStringLiteral("F_Erro")};

class Lifecycle : public PluginTest {
protected:
    // The plug-in's application object, reached through one of its windows.
    static vcl::Application* pluginApplication()
    {
        const QList<QWidget*> found = windows(kSingletonWindows.first());
        return found.isEmpty() ? nullptr : vcl::Application::Of(found.first());
    }
    static QStringList formNames(const vcl::Application& application)
    {
        QStringList names;
        for (int i = 0; i < application.FormCount(); ++i)
            names << application.Forms(i)->Name();
        return names;
    }
    static int liveWindows(const QStringList& names)
    {
        int count = 0;
        for (const QString& name : names)
            count += int(windows(name).size());
        return count;
    }
};

TEST_F(Lifecycle, loadingMakesTheSingletonsHiddenInOrderAndSetsTheShortDateFormat)
{
    rtl::formatSettings().shortDateFormat = QStringLiteral("yyyy-mm-dd");
    const int packUsers = cx::ModuleUseCount();

    load();

    EXPECT_EQ(cx::ModuleUseCount(), packUsers + 1);
    EXPECT_EQ(rtl::formatSettings().shortDateFormat, QStringLiteral("dd/mm/yyyy"));
    const vcl::Application* application = pluginApplication();
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(formNames(*application), kSingletonWindows);
    for (int i = 0; i < application->FormCount(); ++i)
        EXPECT_FALSE(application->Forms(i)->isVisible()) << application->Forms(i)->Name().toStdString();
    // The error dialog becomes the handler only with DBSync.
    EXPECT_FALSE(application->OnException);
    EXPECT_EQ(application->Handle(), nullptr);
    ASSERT_NE(pluginDatabase(), nullptr);
    // Design-time parameters until the first DBSync: nothing that reaches the host's database.
    EXPECT_EQ(pluginDatabase()->Handle(), nullptr);
    EXPECT_EQ(pluginDatabase()->ParamValue(QStringLiteral("DEFAULT COMPANY")), QStringLiteral("1"));
}

TEST_F(Lifecycle, repeatedDBSyncKeepsOneSetOfSingletonsAndLibExitFreesEverythingBeforeUnload)
{
    const int packUsers = cx::ModuleUseCount();
    load();
    plugin.DBSync(nullptr, handle, nullptr);
    plugin.DBSync(nullptr, handle, nullptr);
    for (const QString& name : kSingletonWindows)
        EXPECT_EQ(windows(name).size(), 1) << name.toStdString();
    const vcl::Application* application = pluginApplication();
    ASSERT_NE(application, nullptr);
    EXPECT_TRUE(application->OnException);
    EXPECT_NE(application->Handle(), nullptr);
    // A modeless manifest the user left open is the library's too.
    plugin.ex_rel_expedicao(nullptr, false);
    ASSERT_EQ(windows(QStringLiteral("F_Rel_Expedicao")).size(), 1);

    plugin.Unload();

    EXPECT_EQ(liveWindows(kSingletonWindows + QStringList{QStringLiteral("F_Rel_Expedicao")}), 0);
    EXPECT_EQ(pluginDatabase(), nullptr);
    EXPECT_EQ(cx::ModuleUseCount(), packUsers);
    // The host's session outlives the plug-in, and nothing queued may point into the unloaded
    // code (the sanitizer and valgrind runs catch that here).
    QCoreApplication::processEvents();
    EXPECT_EQ(column(QStringLiteral("select count(*) n from zemar.zemar_session"), QStringLiteral("n")),
              QStringList{QStringLiteral("0")});
}

TEST_F(Lifecycle, thePluginCanBeLoadedAgainAfterUnloading)
{
    load();
    plugin.DBSync(nullptr, handle, nullptr);
    plugin.Unload();

    load();
    plugin.DBSync(nullptr, handle, nullptr);

    EXPECT_EQ(pluginDatabase()->Handle(), handle);
    EXPECT_EQ(liveWindows(kSingletonWindows), kSingletonWindows.size());
}

TEST(PluginLoader, aMissingEntryPointIsNamedAndNothingStaysLoaded)
{
    host::PluginLoader loader;
    try {
        loader.Load(QStringLiteral(INCOMPLETE_PLUGIN_PATH));
        ADD_FAILURE() << "loaded a plug-in without LibExit";
    } catch (const rtl::Exception& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("no entry point LibExit"))) << e.what();
    }
    EXPECT_FALSE(loader.Loaded());
    EXPECT_EQ(loader.DBSync, nullptr);
}

TEST(PluginLoader, aFileThatIsNoPluginGivesTheLoadersReason)
{
    host::PluginLoader loader;
    try {
        loader.Load(QStringLiteral("/nonexistent/libzemarlib.so"));
        ADD_FAILURE() << "loaded a missing file";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("cannot load the plug-in /nonexistent/libzemarlib.so: no such file")) << e.what();
    }
    EXPECT_FALSE(loader.Loaded());
}

}  // namespace
