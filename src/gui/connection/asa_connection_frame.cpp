/*
 * Extends the general connection frame and its database part with an engine name and with check
 * boxes for starting and stopping the database. Loading and saving run the base class first and
 * then the added controls, on the same option set. The engine name also steers the base frame:
 * while it is blank a database is required and none are listed, and once it is filled the reverse
 * holds.
 */
#include "gui/connection/asa_connection_frame.h"

#include "asa/connection/asa_connection_options.h"
#include "core/localization/localizer.h"
#include "core/text/strings.h"
#include "gui/connection/select_engine.h"
#include "widgets/edits.h"
#include "widgets/layouts.h"

#include <QCheckBox>
#include <QSpinBox>

namespace morvane {

TfrmASAConnectionDatabase::TfrmASAConnectionDatabase(QWidget* parent)
    : TfrmConnectionDatabase(parent),
      autoStart_(NewControl<QCheckBox>("chAutoStart",
                                       LookupLangString("langAutoStartDatabase", "Start database before connection"))),
      autoStop_(NewControl<QCheckBox>(
          "chAutoStop", LookupLangString("langAutoStopDatabase", "Stop database after last disconnect"))) {
    SetCaption(LookupLangString("langDatabaseNameOrFile", "Database name or file"));
    // AddControl gives each box a new row of its own, so they stand below the name in this order.
    for (QCheckBox* box : {autoStart_, autoStop_}) {
        AddControl(box);
        Watch(box, &QCheckBox::toggled);
    }
}

void TfrmASAConnectionDatabase::LoadFromOptions(const TConnectionOptions& options) {
    TfrmConnectionDatabase::LoadFromOptions(options);
    // The cast gives null for options of another class; then only the database name is loaded and
    // the boxes keep their state.
    if (const auto* own = dynamic_cast<const TASAConnectionOptions*>(&options)) {
        autoStart_->setChecked(own->AutoStartDatabase());
        autoStop_->setChecked(own->AutoStopDatabase());
    }
}

void TfrmASAConnectionDatabase::SaveToOptions(TConnectionOptions& options) const {
    TfrmConnectionDatabase::SaveToOptions(options);
    if (auto* own = dynamic_cast<TASAConnectionOptions*>(&options)) {
        own->SetAutoStartDatabase(autoStart_->isChecked());
        own->SetAutoStopDatabase(autoStop_->isChecked());
    }
}

TfrmASAConnectionOptions::TfrmASAConnectionOptions(TConnectionOptionsFrameHelper helper,
                                                   const TConnectionFrameFlags& flags, QWidget* parent)
    : TfrmConnectionOptions(std::move(helper), flags, parent), engine_(NewControl<TButtonEdit>("edEngineName")) {
    // The base constructor has already built the host box and the server row that this call relies
    // on.
    AddServerField(LookupLangString("langEngineName", "Engine name"), engine_);
    engine_->Button()->setToolTip(LookupLangString("langSearchForEngines", "Search for engines"));
    engine_->OnButtonClick = [this] { SelectEngine(); };
    Watch(engine_, &QLineEdit::textChanged);
}

bool TfrmASAConnectionOptions::HasEngineName() const {
    return !IsEmptyText(engine_->text());
}

void TfrmASAConnectionOptions::SelectEngine() {
    TfmSelectSingleItem dialog(this, LookupLangString("langSelectEngineForm", "Select engine form"), &LocateServers);
    // Cancel leaves host, engine and port as they were.
    if (!dialog.Execute())
        return;
    if (const std::optional<TEngineInfo> engine = dialog.GetSelectedEngine()) {
        // No load is running here, so these changes pass through Changed like typed ones and reach
        // OnChange.
        HostBox()->setEditText(engine->Address);
        engine_->setText(engine->Name);
        PortBox()->setValue(engine->Port);
    }
}

void TfrmASAConnectionOptions::LoadFromOptions(const TConnectionOptions& options) {
    TfrmConnectionOptions::LoadFromOptions(options);
    // LoadOptions has muted Changed by now, so setting the text is not taken for an edit.
    engine_->setText(As<const TASAConnectionOptions>(&options)->EngineName());
}

void TfrmASAConnectionOptions::SaveToOptions(TConnectionOptions& options) const {
    TfrmConnectionOptions::SaveToOptions(options);
    As<TASAConnectionOptions>(&options)->SetEngineName(engine_->text());
}

} // namespace morvane
