/*
 * Joins a connection frame and an alias field into one page, and keeps an automatic alias in step
 * with the host and database. An event filter on those two boxes judges the alias when one gains
 * focus and rebuilds it when one loses focus. The caller's options and alias change only in
 * SaveToOptions.
 */
#include "gui/connection/profile_page.h"

#include "core/localization/localizer.h"
#include "core/text/strings.h"
#include "gui/connection/connection_frame.h"
#include "metadata/options/caption_builders.h"
#include "widgets/guard.h"
#include "widgets/layouts.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>

namespace morvane {
namespace {

constexpr int kProfileConnectionPage = 10031;

} // namespace

TfrmProfileConnectionOptionsPage::TfrmProfileConnectionOptionsPage(TfrmConnectionOptions* frame,
                                                                   TConnectionOptions& options, QString& alias,
                                                                   TMakeUnique makeUnique, QWidget* parent)
    : TfrmOptionsPage(kProfileConnectionPage, kProfileConnectionPage, parent), frame_(frame), options_(options),
      alias_(alias), makeUnique_(std::move(makeUnique)), aliasEdit_(NewControl<QLineEdit>("edAlias")) {
    TitleFrame()->SetTitle(LookupLangString("langConnectionProperties", "Connection properties"));
    // DatabaseFrame is null until the frame is initialized, and the database box would then get no
    // event filter below.
    frame->Initialize();
    QFormLayout* form = NewForm();
    Client()->addWidget(frame);
    Client()->addLayout(form);
    Client()->addStretch(1);
    form->addRow(LookupLangString("langDatabaseAlias", "Database alias"), aliasEdit_);
    frame->HostBox()->installEventFilter(this);
    if (frame->DatabaseFrame())
        frame->DatabaseFrame()->Box()->installEventFilter(this);
}

QString TfrmProfileConnectionOptionsPage::BuildAlias() const {
    // The entries go into a blank set of the same class, so options_ stays untouched until the
    // page is saved.
    const auto entered = options_.ClassType()->Create<TConnectionOptions>();
    frame_->SaveOptions(*entered);
    return TDatabaseAliasBuilder(*entered).BuildAlias();
}

bool TfrmProfileConnectionOptionsPage::IsAliasAutomatic() const {
    const QString alias = aliasEdit_->text().trimmed();
    // If BuildAlias gives "sales" and another profile has that name, makeUnique_ gives "sales(1)";
    // either text counts as automatic, as does a blank one.
    return alias.isEmpty() || SameText(alias, BuildAlias()) || SameText(alias, makeUnique_(BuildAlias()));
}

bool TfrmProfileConnectionOptionsPage::eventFilter(QObject*, QEvent* event) {
    // The alias must be judged before the edit, because afterwards the old one no longer matches
    // what BuildAlias gives. On leaving, an incomplete frame or a hidden page leaves the alias
    // alone.
    if (event->type() == QEvent::FocusIn)
        RunGuarded([this] { aliasFollows_ = IsAliasAutomatic(); });
    else if (event->type() == QEvent::FocusOut && isVisible() && aliasFollows_ && frame_->IsValid())
        RunGuarded([this] { aliasEdit_->setText(makeUnique_(BuildAlias())); });
    // The event must go on to the box, which handles its own focus.
    return false;
}

bool TfrmProfileConnectionOptionsPage::IsValid() const {
    return frame_->IsValid() && !IsEmptyText(aliasEdit_->text());
}

void TfrmProfileConnectionOptionsPage::LoadFromOptions() {
    // This picks up hosts that were saved after the frame was made.
    frame_->LoadHostHistory();
    frame_->LoadOptions(options_);
    aliasEdit_->setText(alias_);
}

void TfrmProfileConnectionOptionsPage::SaveToOptions() {
    frame_->SaveOptions(options_);
    frame_->SaveHostHistory();
    alias_ = aliasEdit_->text().trimmed();
}

} // namespace morvane
