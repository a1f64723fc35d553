/*
 * Shows the database name in an editable box, with an optional browse button beside it. The names
 * to pick from come from OnListDatabases each time the box drops down, and a browsed file comes
 * from the handler given to SetOnBrowse. Typing, picking and browsing all end in the text of the
 * box, which is what is loaded, saved and watched for edits.
 */
#include "gui/connection/database_frame.h"

#include "core/localization/localizer.h"
#include "gui/common/menus.h"
#include "metadata/options/connection_options.h"
#include "widgets/guard.h"
#include "widgets/icons.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace morvane {
namespace {

/// Gets its items only when it drops down, since that takes a connection.
class TLateFilledBox : public QComboBox {
public:
    TLateFilledBox(std::function<void()> fill, QWidget* parent) : QComboBox(parent), fill_(std::move(fill)) {
        setObjectName("cbDatabase");
        MakeHistoryBox(*this);
    }

    void showPopup() override {
        // Filling comes first so that the popup opens with the new items. It runs on every
        // drop-down, so the list is never older than that.
        fill_();
        QComboBox::showPopup();
    }

private:
    std::function<void()> fill_;
};

} // namespace

TfrmConnectionDatabase::TfrmConnectionDatabase(QWidget* parent)
    : TfrmConnectionPart(parent), grid_(new QGridLayout(this)),
      label_(new QLabel(LookupLangString("langDatabaseName", "Database name"), this)),
      box_(new TLateFilledBox([this] { FillNames(); }, this)),
      browse_(FrameActions().Add({.Name = "aBrowse",
                                  .Caption = LookupLangString("langBrowse", "Browse..."),
                                  .Icon = ThemeIcon("document-open")})) {
    label_->setBuddy(box_);
    // The button appears only once SetOnBrowse has given it something to do.
    browse_->setVisible(false);
    grid_->setContentsMargins({});
    grid_->setVerticalSpacing(6);
    grid_->addWidget(label_, 0, 0);
    grid_->addWidget(box_, 1, 0);
    grid_->addWidget(NewActionButton(browse_, this), 1, 1);
    Watch(box_, &QComboBox::editTextChanged);
}

QString TfrmConnectionDatabase::DatabaseName() const {
    return box_->currentText();
}

void TfrmConnectionDatabase::SetCaption(const QString& caption) {
    label_->setText(caption);
}

void TfrmConnectionDatabase::AddControl(QWidget* control) {
    // rowCount is the first free row: label and box take rows 0 and 1, so the first added control
    // lands in row 2, across both columns.
    grid_->addWidget(control, grid_->rowCount(), 0, 1, 2);
}

void TfrmConnectionDatabase::SetOnBrowse(std::function<QString(const QString&)> handler) {
    browse_->setVisible(true);
    browse_->OnExecute = [this, handler = std::move(handler)] {
        if (const QString name = handler(DatabaseName()); !name.isEmpty())
            box_->setEditText(name);
    };
}

void TfrmConnectionDatabase::FillNames() {
    try {
        const TWaitCursor wait;
        // Without a handler the list becomes empty. In each case SetHistory keeps the typed name,
        // so a failed listing costs no input.
        SetHistory(*box_, OnListDatabases ? OnListDatabases() : QStringList());
    } catch (const std::exception&) {
        // The list is only a help; connecting will report what is wrong.
        SetHistory(*box_, {});
    }
}

void TfrmConnectionDatabase::LoadFromOptions(const TConnectionOptions& options) {
    box_->setEditText(options.Database());
}

void TfrmConnectionDatabase::SaveToOptions(TConnectionOptions& options) const {
    options.SetDatabase(DatabaseName());
}

} // namespace morvane
