/*
 * Drives the connection options frame through its widgets and checks when it is valid, what it
 * writes into the options and what it offers from its history. Options are loaded into the frame,
 * widgets are typed into or clicked, and the options are saved back for checking. Modal dialogs
 * block, so each is opened inside DriveModal, whose second function works the dialog and clicks it
 * closed. What SaveHostHistory stores is checked through a second frame.
 */
#include "asa/connection/asa_connection.h"
#include "asa/connection/asa_connection_options.h"
#include "gui/connection/asa_connection_frame.h"
#include "gui/connection/profile_page.h"
#include "gui/connection/ssh_prompts.h"
#include "support/gui_test.h"
#include "widgets/edits.h"
#include "widgets/labels.h"

#include <QComboBox>
#include <QSpinBox>
#include <QTreeWidget>

namespace morvane {
namespace {

class Connection : public TGuiTest {
protected:
    static TfrmConnectionOptions* NewFrame() {
        return CreateFrame<TfrmASAConnectionOptions>(TConnectionOptionsFrameHelper{
            [] { return Create<TASAConnectionOptions>(); }, "Host", "integrated login", {}, true});
    }

    void Type(const QString& control, const QString& text) { TypeInto(Child<QWidget>(*frame_, control), text); }

    TOwned<TASAConnectionOptions> options_ = Create<TASAConnectionOptions>();
    std::unique_ptr<TfrmConnectionOptions> frame_{NewFrame()};
};

TEST_F(Connection, AnEngineNameStandsInForTheDatabaseAndIntegratedLoginForTheUser) {
    int changes = 0;
    frame_->OnChange = [&] { ++changes; };
    options_->SetHost("server");
    options_->SetLogin("DBA");
    frame_->LoadOptions(*options_);
    ShowActive(*frame_);
    EXPECT_EQ(changes, 0);
    // Host and login are there, but neither a database nor an engine name, so the frame is not
    // valid until the name is typed.
    EXPECT_FALSE(frame_->IsValid());
    Type("edEngineName", "demo");
    EXPECT_TRUE(frame_->IsValid());
    EXPECT_GT(changes, 0);
    Screenshots(*frame_, "connection");

    // A login of one space counts as none. Integrated login then makes it unnecessary, but the
    // host stays required: clearing it below makes the frame invalid again.
    Type("edLogin", " ");
    EXPECT_FALSE(frame_->IsValid());
    Click(*frame_, "Use integrated login");
    EXPECT_TRUE(frame_->IsValid());
    EXPECT_FALSE(Child<QLineEdit>(*frame_, "edPassword").isEnabled());
    Type("cbHost", "");
    EXPECT_FALSE(frame_->IsValid());
}

TEST_F(Connection, TheSearchFindsTheBuiltInEngineAndTheFrameConnectsToIt) {
    const TScratchFolder folder;
    ShowActive(*frame_);
    auto& engine = Child<TButtonEdit>(*frame_, "edEngineName");
    // Cancel comes first, so the check at the top of the second round shows that it left the field
    // empty.
    for (const QString button : {"Cancel", "OK"}) {
        EXPECT_EQ(engine.text(), "");
        DriveModal([&] { engine.Button()->trigger(); },
                   [&](QWidget& dialog) {
                       Screenshots(dialog, "select_engine");
                       Click(dialog, button);
                   });
    }
    EXPECT_EQ(engine.text(), "builtin");

    Type("edLogin", "DBA");
    Type("edPassword", "secret");
    // The answer for the file dialog has to be in place before Browse is clicked.
    dialogs_.Texts = {folder.Path("new.db")};
    Click(*frame_, "Browse...");
    Click(*frame_, "Start database before connection");
    ASSERT_TRUE(frame_->IsValid());
    frame_->SaveOptions(*options_);
    const auto connection = Create<TASAConnection>();
    connection->ApplyOptions(*options_);
    connection->Connect();
    EXPECT_EQ(connection->QueryValue("SELECT 6 * 7"), "42");
}

TEST_F(Connection, TheHistoryKeepsTheTenNewestHosts) {
    EXPECT_EQ(frame_->HostBox()->itemText(0), "localhost");
    for (int number = 1; number <= 12; ++number) {
        frame_->HostBox()->setEditText(QString("host%1").arg(number));
        frame_->SaveHostHistory();
    }
    // A new frame shows what was stored, not what the old box still holds. Of twelve hosts ten
    // remain, host12 first.
    frame_.reset(NewFrame());
    EXPECT_EQ(frame_->HostBox()->count(), 10);
    EXPECT_EQ(frame_->HostBox()->itemText(0), "host12");
}

TEST_F(Connection, TheAliasFollowsUntilTheUserGivesOne) {
    QString alias;
    options_->SetLogin("DBA");
    options_->SetHost("srv");
    TfrmConnectionOptions* frame = NewFrame();
    // The function appends a mark to the suggested name, so the result shows that the page passed
    // it through here. The name that the user types gets no mark.
    TfrmProfileConnectionOptionsPage page(frame, *options_, alias, [](const QString& name) { return name + "(1)"; });
    page.LoadFromOptions();
    ShowActive(page);
    auto& aliasEdit = Child<QLineEdit>(page, "edAlias");
    TypeInto(*frame->DatabaseFrame()->Box(), "shop");
    TypeInto(*frame->HostBox(), "other");
    // Moves the focus out of the host box, as a user who goes on would, before the alias is read.
    aliasEdit.setFocus();
    EXPECT_EQ(aliasEdit.text(), "shop at other(1)");

    TypeInto(aliasEdit, "Mine");
    TypeInto(*frame->HostBox(), "third");
    aliasEdit.setFocus();
    page.SaveToOptions();
    EXPECT_EQ(alias, "Mine");
}

class TTunnelledOptions : public TConnectionOptions {
public:
    bool UsesPort() const override { return false; }
    bool SupportsSSH() const override { return true; }
    bool SupportsHTTPTunnel() const override { return true; }
};

TEST_F(Connection, ADialectWithTunnelsGetsTheTunnelFrameWithItsRecentLists) {
    const TConnectionOptionsFrameHelper helper{[] { return Create<TTunnelledOptions>(); }, "Host"};
    TfrmConnectionOptions frame(helper);
    ShowActive(frame);
    EXPECT_FALSE(Child<QSpinBox>(frame, "sePort").isVisible());
    // Switches a tunnel's option on and names its host, in the dialog behind the link.
    const auto configure = [&frame](const QString& link, const QString& use, const QString& host,
                                    const QString& value) {
        DriveModal([&] { Child<TLinkLabel>(frame, link).Click(); },
                   [&](QWidget& dialog) {
                       Click(dialog, use);
                       TypeInto(Child<QComboBox>(dialog, host), value);
                       Screenshots(dialog, host.toLower());
                       Click(dialog, "OK");
                   });
    };
    configure("laConfigureSSH", "UseSSH", "SSHHost", "gate");
    const auto options = Create<TTunnelledOptions>();
    frame.SaveOptions(*options);
    EXPECT_TRUE(options->SSHOptions().Secure());
    EXPECT_EQ(options->SSHOptions().SSHHost(), "gate");
    // The history is saved while SSH is in use, and again below for the proxy and the script:
    // choosing HTTP tunneling switches SSH off, as the check of Secure shows.
    frame.SaveHostHistory();

    Click(frame, "I have to use HTTP tunneling");
    configure("laConfigureTunnelling", "UseProxy", "ProxyAddress", "proxy.lan");
    TypeInto(Child<QComboBox>(frame, "cbURL"), "https://gate/tunnel.php");
    Screenshots(frame, "tunnels");
    frame.SaveOptions(*options);
    EXPECT_FALSE(options->SSHOptions().Secure());
    EXPECT_TRUE(options->HTTPTunnelOptions().Tunneling());
    frame.SaveHostHistory();

    // The next frame offers what was used: the SSH host, the proxy and the script.
    TfrmConnectionOptions next(helper);
    ShowActive(next);
    EXPECT_EQ(Child<QComboBox>(next, "cbURL").itemText(0), "https://gate/tunnel.php");
    // Opens the dialog only to read the first entry and closes it with Cancel. The text is copied
    // out because the dialog is finished when DriveModal returns.
    const auto firstItem = [&](const QString& link, const QString& row) {
        QString item;
        DriveModal([&] { Child<TLinkLabel>(next, link).Click(); },
                   [&](QWidget& dialog) {
                       item = Child<QComboBox>(dialog, row).itemText(0);
                       Click(dialog, "Cancel");
                   });
        return item;
    };
    EXPECT_EQ(firstItem("laConfigureSSH", "SSHHost"), "gate");
    Click(next, "I have to use HTTP tunneling");
    EXPECT_EQ(firstItem("laConfigureTunnelling", "ProxyAddress"), "proxy.lan");
}

TEST_F(Connection, SSHAnswersAreHiddenAndNotSentAfterCancel) {
    QStringList answers;
    const auto ask = [&] {
        RunGuarded([&] { answers = SSHPrompts().AnswerChallenge({"Gate", "Log in", {"Code:"}}); });
    };
    // Cancel comes first, while answers is still empty. After an OK it would hold 123, and if a
    // cancelled prompt leaves by an exception, the assignment is skipped and the old value stays.
    for (const QString button : {"Cancel", "OK"}) {
        DriveModal(ask, [&](QWidget& prompt) {
            EXPECT_EQ(Child<QLineEdit>(prompt).echoMode(), QLineEdit::Password);
            TypeInto(Child<QLineEdit>(prompt), "123");
            Screenshots(prompt, "ssh_prompt");
            Click(prompt, button);
        });
        EXPECT_EQ(answers, button == "OK" ? QStringList{"123"} : QStringList());
    }
}

} // namespace
} // namespace morvane
