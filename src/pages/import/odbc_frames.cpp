#include "pages/import/odbc_frames.h"

#include "core/localization/localizer.h"
#include "driver/data_sources.h"
#include "gui/forms/dialog.h"
#include "pages/common/controls.h"
#include "widgets/edits.h"
#include "widgets/guard.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace morvane {

namespace {

struct TQuoteChoice {
    const char* Key;
    const char* Caption;
    QChar First;
    QChar Last;
};

constexpr std::array kQuoteChoices = std::to_array<TQuoteChoice>({
    {"langNoQuotes", "None (table_name)", {}, {}},
    {"langDoubleQuotes", "Double quotes (\"table_name\")", u'"', u'"'},
    {"langBackticks", "Backticks (`table_name`)", u'`', u'`'},
    {"langSquareBrackets", "Square brackets ([table_name])", u'[', u']'},
    {"langSingleQuotes", "Single quotes ('table_name')", u'\'', u'\''},
});

/// In braces, a value may hold semicolons.
QString Braced(QString value) {
    return u'{' + value.replace(u'}', "}}") + u'}';
}

/// Lists the installed data sources and drivers above a connection string, which picking one of them begins.
class TfrmOdbcSources : public QWidget {
public:
    explicit TfrmOdbcSources(const QString& connectionString)
        : list_(NewControl<QTreeWidget>("tlSources")), text_(NewControl<QLineEdit>("edResult", connectionString)) {
        list_->setHeaderLabels({LookupLangString("langName", "Name"), LookupLangString("langDriver", "Driver")});
        list_->setRootIsDecorated(false);
        list_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        QTreeWidgetItem* sources = AddGroup(LookupLangString("langDataSources", "Data sources"));
        for (const TOdbcSource& source : InstalledOdbcSources())
            AddEntry(sources, {source.Name, source.Driver}, "DSN=" + source.Name + u';');
        QTreeWidgetItem* drivers = AddGroup(LookupLangString("langDrivers", "Drivers"));
        for (const QString& driver : InstalledOdbcDrivers())
            AddEntry(drivers, {driver}, "DRIVER=" + Braced(driver) + u';');
        list_->expandAll();

        PlaceControl(list_, this, 1);
        PlaceControl(NewCaptioned(LookupLangString("langConnectionString", "Connection string"), text_), this);
        Connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] {
            for (const QTreeWidgetItem* entry : list_->selectedItems())
                text_->setText(entry->data(0, Qt::UserRole).toString());
        });
    }

    QString ConnectionString() const { return text_->text(); }
    QSize sizeHint() const override { return {520, 340}; }

private:
    QTreeWidgetItem* AddGroup(const QString& caption) {
        auto* group = new QTreeWidgetItem(list_, {caption});
        group->setIcon(0, ThemeIcon("folder"));
        group->setFlags(Qt::ItemIsEnabled);
        return group;
    }

    static void AddEntry(QTreeWidgetItem* group, const QStringList& texts, const QString& connectionString) {
        auto* entry = new QTreeWidgetItem(group, texts);
        entry->setIcon(0, ThemeIcon("server-database"));
        entry->setData(0, Qt::UserRole, connectionString);
    }

    QTreeWidget* list_;
    QLineEdit* text_;
};

} // namespace

TfrmADOConnectionString::TfrmADOConnectionString(QWidget* parent)
    : TfrmBase(parent), edit_(NewControl<TButtonEdit>("edConnectionString")) {
    PlaceWithCaption(this, LookupLangString("langConnectionString", "Connection string"), edit_);
    edit_->OnButtonClick = [this] { Browse(); };
    Connect(edit_, &QLineEdit::textChanged, this, [this] { Fire(OnChange); });
}

QString TfrmADOConnectionString::GetConnectionString() const {
    return edit_->text();
}

void TfrmADOConnectionString::SetConnectionString(const QString& connectionString) {
    edit_->setText(connectionString);
}

void TfrmADOConnectionString::Browse() {
    TfrmOdbcSources sources(GetConnectionString());
    if (ExecuteFrameDialog(this, LookupLangString("langODBCDataSource", "ODBC data source"), sources) &&
        !sources.ConnectionString().isEmpty())
        SetConnectionString(sources.ConnectionString());
}

TfrmIdentifierQuoteChars::TfrmIdentifierQuoteChars(QWidget* parent)
    : TfrmBase(parent), box_(NewComboBox("cbQuoteChars", {})) {
    for (const TQuoteChoice& choice : kQuoteChoices)
        box_->addItem(LookupLangString(choice.Key, choice.Caption));
    PlaceWithCaption(this, LookupLangString("langIdentifierQuoteChars", "Identifier quote characters"), box_);
}

QChar TfrmIdentifierQuoteChars::GetFirstQuoteChar() const {
    return kQuoteChoices.at(box_->currentIndex()).First;
}

QChar TfrmIdentifierQuoteChars::GetLastQuoteChar() const {
    return kQuoteChoices.at(box_->currentIndex()).Last;
}

void TfrmIdentifierQuoteChars::SetQuoteChars(QChar first, QChar last) {
    const auto found = std::ranges::find_if(
        kQuoteChoices, [&](const TQuoteChoice& choice) { return choice.First == first && choice.Last == last; });
    box_->setCurrentIndex(found == kQuoteChoices.end() ? 0 : int(found - kQuoteChoices.begin()));
}

} // namespace morvane
