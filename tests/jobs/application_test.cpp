/*
 * Starts the application's data module for each test and checks what it keeps in its settings, its
 * log-on entry, its scheduler and its connection descriptors. The tests change the settings
 * through GetAppSettings, and SaveSettings is what carries them to the next start or to the
 * desktop entry. The fixture deletes the settings' registry key at the end, so no test sees the
 * values of another.
 */
#include "jobs/application/data_module.h"
#include "jobs/application/morvane_options.h"
#include "jobs/common/common_connect.h"
#include "jobs/schedule/sched_server.h"
#include "platform/files/file.h"
#include "platform/system/registry.h"
#include "platform/system/shell.h"
#include "support/asa_connection.h"

namespace morvane {
namespace {

using testing::ElementsAre;

class ApplicationTest : public testing::Test {
protected:
    ~ApplicationTest() override {
        // The key's name is asked for while the module still lives. The key is deleted only after
        // the module has ended, so that anything saved on the way out goes too.
        const QString key = GetAppSettings().GetRegistryKey();
        module_.reset();
        TRegistryKey(key).Delete();
    }

    QString NewFile(const QString& name) const {
        ReplaceFile(folder_.Path(name), "x");
        return folder_.Path(name);
    }

    TScratchFolder folder_;
    TOwned<TdmMVCommon> module_ = StartDataModule(ASAConstants());
};

TEST_F(ApplicationTest, RecentTemplatesComeBackAfterARestart) {
    // The second use of 5 moves it to the front instead of listing it twice. The order is then 5,
    // 9, 8, 7, 6, 4, 3, 2, 1, 0, and as nine are kept, 0 drops out and 1 is last. "missing"
    // becomes the current template but does not enter the list, as no such file exists.
    for (const int number : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 5})
        GetAppSettings().DataExport()->UseTemplate(NewFile(QString::number(number)));
    GetAppSettings().DataExport()->UseTemplate("missing");
    GetAppSettings().SaveSettings();
    // The old module has to end before the new one starts; assigning alone would have both alive
    // for a moment.
    module_.reset();
    module_ = StartDataModule(ASAConstants());

    const TmvCommonWizardOptions& options = *module_->GetWizardItems().FindByKind(wkExport)->Options;
    EXPECT_EQ(options.Template, "missing");
    ASSERT_EQ(options.Templates.size(), 9);
    EXPECT_EQ(options.Templates.first(), folder_.Path("5"));
    EXPECT_EQ(options.Templates.last(), folder_.Path("1"));
}

TEST_F(ApplicationTest, TheAgentsLogOnEntryFollowsTheOptionWhenItIsSaved) {
    const QString entry = ConfigHome() + "/autostart/sql-anywhere-morvane-agent.desktop";
    // A reference into the live settings: assigning to it changes the option, but the entry on
    // disk follows only at SaveSettings.
    bool& runAtStartup = GetAppSettings().AgentOptions()->RunAtStartup;
    runAtStartup = true;
    GetAppSettings().SaveSettings();
    EXPECT_TRUE(QFileInfo::exists(entry));
    // The program keeps running: the entry must not wait for its end.
    runAtStartup = false;
    GetAppSettings().SaveSettings();
    EXPECT_FALSE(QFileInfo::exists(entry));
}

TEST_F(ApplicationTest, AScheduledTaskStartsTheProgramWithItsKindsCommand) {
    const TShellOverride shell;
    QStringList started;
    // Stands in for starting a process: it notes the arguments and reports exit code 0, so no
    // program runs.
    Shell().Watch = [&](const QString&, const QStringList& arguments, const QString&) -> TProcessWatch {
        started = arguments;
        return [] { return 0; };
    };
    const auto alarm = module_->GetSchedulerServer().OnAlarm;
    TmvSchedTask task;
    task.TaskIndex = 4;
    // Index 4 has no command to start, so the alarm returns false. An export without a template
    // file raises an error instead.
    EXPECT_FALSE(alarm(task));
    task.TaskIndex = wkBlobsExport;
    EXPECT_THROW(alarm(task), EFileError);
    // The blank and the quotes in the name must arrive within one argument, neither split nor
    // escaped.
    task.Template = NewFile("a \"b\".bex");
    EXPECT_TRUE(alarm(task));
    EXPECT_THAT(started, ElementsAre("blobexport", task.Template));
}

TEST_F(ApplicationTest, ADescriptorKeepsConnectedDatabasesAndHidesItsPassword) {
    const QString key = GetAppSettings().GetRegistryKey() + "\\Connect";
    const auto connect = module_->CreateConnectionDescriptor();
    UseBuiltinDatabase(*connect->ConnectionOptions(), folder_.Path("one.db"));
    connect->SetPassword("open sesame");
    connect->Connect(false);
    // The address shows whether the descriptor comes back to the same database object or makes a
    // new one.
    const TMetaDatabase* first = &connect->GetDatabase();
    connect->SetDBName(folder_.Path("two.db"));
    EXPECT_FALSE(connect->IsConnected());
    connect->SetDBName(folder_.Path("one.db"));
    // Setting the host to the value it already has must not drop the connection, whereas the new
    // port below does.
    connect->SetHost(connect->Host());
    EXPECT_TRUE(&connect->GetDatabase() == first && connect->IsConnected());
    connect->SetPort(1);
    EXPECT_FALSE(connect->IsConnected());

    connect->SetRegistryKey(key);
    connect->Save();
    EXPECT_NE(TRegistryKey(key).ReadString("Password"), "open sesame");
    // A new descriptor knows only what the key holds, so connecting with it shows that the saved
    // values suffice.
    const auto loaded = module_->CreateConnectionDescriptor();
    loaded->SetRegistryKey(key);
    loaded->Load();
    loaded->Connect(true);
    EXPECT_EQ(loaded->DBName(), folder_.Path("one.db"));
}

} // namespace
} // namespace morvane
