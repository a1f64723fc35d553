/*
 * Lets the user pick an appearance scheme and edit own ones, with the effect visible at once. The
 * page works on its own copy, edited_: loading copies the options into it, saving copies it back,
 * and cancelling only applies the active scheme again. The ActiveScheme index in that copy ties
 * the list to the grid, whose rows refer directly to the fields of the active scheme. The rows
 * therefore have to be dropped before the scheme behind them goes away.
 */
#include "gui/options/appearance_page.h"

#include "core/localization/localizer.h"
#include "gui/common/appearance.h"
#include "gui/common/menus.h"
#include "platform/text/format.h"
#include "settings/option_groups/gui_settings.h"
#include "widgets/guard.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"
#include "widgets/property_grid.h"

#include <QListWidget>
#include <QPushButton>

namespace morvane {
namespace {

constexpr int kAppearancePageId = 21000;
constexpr int kAppearanceHelp = 60050;

// Position 0 stores an empty style name and is shown as "Desktop"; position 2 stores the second
// available style. Only the position links a caption to its stored name, so both lists must keep
// the same order. A stored style that is not available yields -1.
TPropertyRow StyleRow(TAppearanceScheme& scheme) {
    const QStringList styles = QStringList(QString()) + AvailableStyles();
    return {"Style",
            LookupLangString("langStyle", "Style"),
            TRowKind::Choice,
            [&scheme, styles] { return styles.indexOf(scheme.Style); },
            [&scheme, styles](const QVariant& index) { scheme.Style = styles.value(index.toInt()); },
            QStringList(LookupLangString("langDesktop", "Desktop")) + AvailableStyles()};
}

std::vector<TPropertyRow> SchemeRows(TAppearanceScheme& scheme) {
    const QStringList palettes = {LookupLangString("langLight", "Light"), LookupLangString("langDark", "Dark"),
                                  LookupLangString("langDesktop", "Desktop")};
    return {TextRow("Name", LookupLangString("langName", "Name"), scheme.Name), StyleRow(scheme),
            ChoiceRow("Palette", LookupLangString("langColors", "Colors"), scheme.Palette, palettes),
            ColorRow("AccentColor", LookupLangString("langAccentColor", "Accent color"), scheme.AccentColor)
                .EnabledWhen([&scheme] { return scheme.Palette != TAppearanceScheme::pkDesktop; })};
}

} // namespace

TfrmAppearanceOptionsPage::TfrmAppearanceOptionsPage(QWidget* parent)
    : TfrmOptionsPage(kAppearancePageId, kAppearanceHelp, parent), schemes_(NewControl<QListWidget>("lbSchemes", this)),
      grid_(new TPropertyGrid(this)) {
    TitleFrame()->SetDescription(LookupLangString(
        "langAppearanceDescription", "Choose how the windows look. To change a built-in scheme, add a copy of it."));
    const QList<TAction*> commands = {
        FrameActions().Add({"aAddScheme",
                            LookupLangString("langAddCopy", "Add copy"),
                            [this] { AddScheme(); },
                            {},
                            ThemeIcon("list-add")}),
        FrameActions().Add({"aRemoveScheme", LookupLangString("langRemove", "Remove"), [this] { RemoveScheme(); },
                            [this] { return IsOwnScheme(); }, ThemeIcon("list-remove")})};
    QHBoxLayout* buttons = NewRow();
    for (TAction* command : commands)
        buttons->addWidget(NewActionButton(command, this));
    buttons->addStretch();
    QHBoxLayout* row = NewRow();
    row->addWidget(schemes_, 1);
    row->addWidget(grid_, 2);
    Client()->addLayout(row, 1);
    Client()->addLayout(buttons);

    grid_->SetLive(true);
    grid_->OnChange = [this](const QString&) {
        schemes_->currentItem()->setText(edited_->Active().Name);
        ApplyAppearanceScheme(edited_->Active());
    };
    // ActiveScheme has to be set first, because ShowScheme reads the scheme through Active().
    Connect(schemes_, &QListWidget::currentRowChanged, this, [this] {
        edited_->ActiveScheme = schemes_->currentRow();
        ShowScheme();
    });
}

// Members are destroyed before the base class deletes the child widgets. The grid, whose rows
// refer into edited_, must go while edited_ still exists, and the list must no longer call back
// into the page.
TfrmAppearanceOptionsPage::~TfrmAppearanceOptionsPage() {
    schemes_->disconnect(this);
    delete grid_;
}

void TfrmAppearanceOptionsPage::FillSchemes() {
    // Without this, clearing the list would report row -1 and overwrite ActiveScheme before it is
    // used to restore the selection. As the signal is muted, ShowScheme is called by hand below.
    const QSignalBlocker quiet(schemes_);
    schemes_->clear();
    for (const TAppearanceScheme* scheme : *edited_->Schemes())
        schemes_->addItem(scheme->Name);
    schemes_->setCurrentRow(edited_->ActiveScheme);
    ShowScheme();
}

void TfrmAppearanceOptionsPage::ShowScheme() {
    grid_->SetRows(SchemeRows(edited_->Active()));
    grid_->SetReadOnly(!IsOwnScheme());
    // Filling a page that is not visible leaves the look of the windows alone.
    if (isVisible())
        ApplyAppearanceScheme(edited_->Active());
}

void TfrmAppearanceOptionsPage::AddScheme() {
    TAppearanceScheme* copy = edited_->Schemes()->Add();
    // Active() still means the source here, so the copy must be made before ActiveScheme moves to
    // the last entry.
    copy->Assign(edited_->Active());
    copy->Name = Format(LookupLangString("langCopyOf", "Copy of %s"), copy->Name);
    edited_->ActiveScheme = edited_->Schemes()->GetCount() - 1;
    FillSchemes();
    grid_->FocusFirstRow();
}

void TfrmAppearanceOptionsPage::RemoveScheme() {
    grid_->SetRows({});
    // The old index is deleted and the one before it becomes active: removing 5 selects 4. Nothing
    // here checks that the scheme is the user's own; that condition sits on the action.
    edited_->Schemes()->Delete(edited_->ActiveScheme--);
    FillSchemes();
}

void TfrmAppearanceOptionsPage::LoadFromOptions() {
    // The rows refer to schemes that Assign may replace, so they go first.
    grid_->SetRows({});
    edited_->Assign(*GetGUIOptions().Appearance());
    FillSchemes();
}

void TfrmAppearanceOptionsPage::SaveToOptions() {
    GetGUIOptions().Appearance()->Assign(*edited_);
}

void TfrmAppearanceOptionsPage::DiscardChanges() {
    ApplyActiveAppearanceScheme();
}

} // namespace morvane
