/*
 * Moves columns between a list of offered ones and a list of chosen ones, by button, double-click
 * or call. Each entry carries a pointer to its column as item data, and columns are compared by
 * that pointer, not by their text. SetContainer refills the offered list, while Move carries out
 * the transfers between the lists and reports them through OnItemAdded or OnItemRemoved. The
 * qualified flag decides how chosen entries are named and whether columns of other containers may
 * stay among them.
 */
#include "object_editors/wizards/add_fields_frame.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "metadata/database/database.h"
#include "metadata/tables/field.h"
#include "metadata/tables/field_container.h"
#include "widgets/guard.h"
#include "widgets/layouts.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace morvane {
namespace {

constexpr int kColumnImage = 7;

/// The column that an entry stands for. The lists live no longer than the wizard, within which columns stay.
TMetaField* FieldOf(const QListWidgetItem* item) {
    // The pointer was stored as a QObject, so it is cast back from that type; an entry without a
    // column gives null.
    return dynamic_cast<TMetaField*>(item->data(Qt::UserRole).value<QObject*>());
}

QListWidget* NewList(const QString& name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

} // namespace

TfrmAddFields::TfrmAddFields(QWidget* parent)
    : TfrmBase(parent), available_(NewList("lbAvailable", this)), included_(NewList("lbIncluded", this)) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(LookupLangString("langAvailableFields", "Available fields")), 0, 0);
    grid->addWidget(new QLabel(LookupLangString("langIncludedFields", "Included fields")), 0, 2);
    grid->addWidget(available_, 1, 0);
    grid->addWidget(included_, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    const struct {
        const char* Key;
        const char* Caption;
        std::function<void()> Run;
    } commands[] = {{"langAddAll", "Add all", [this] { IncludeAll(); }},
                    {"langAddSelected", "Add selected", [this] { MoveSelected(true); }},
                    {"langRemoveSelected", "Remove selected", [this] { RemoveSelected(); }},
                    {"langRemoveAll", "Remove all", [this] { RemoveAll(); }}};
    for (const auto& command : commands) {
        auto* button = new QPushButton(LookupLangString(command.Key, command.Caption), this);
        button->setToolTip(button->text());
        // The command is copied into the handler because the array is local to the constructor and
        // gone by the time a button is clicked.
        Connect(button, &QPushButton::clicked, this, [run = command.Run] { RunGuarded(run); });
        buttons->addWidget(button);
    }
    buttons->addStretch();
    grid->addLayout(buttons, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    Connect(available_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { Move({item}, true); });
    Connect(included_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { Move({item}, false); });
}

QString TfrmAddFields::ContainerName(const TMetaFieldContainer* container) const {
    if (!container)
        return {};
    const TMetaDatabase* database = container->GetDatabase();
    return database ? database->QualifyName(*container) : container->GetDisplayName();
}

QString TfrmAddFields::IncludedText(const TMetaField& field) const {
    const auto* owner = field.FindOwnerOfClass<TMetaFieldContainer>();
    const QString prefix = ContainerName(owner);
    // In the qualified mode the column "id" of a container named "sales.orders" reads
    // "sales.orders.id". Outside it, or when the container has no name to show, the text is just
    // "id".
    return qualified_ && !prefix.trimmed().isEmpty() ? prefix + "." + field.GetName() : field.GetName();
}

void TfrmAddFields::AddAvailable(TMetaField& field) {
    auto* item = new QListWidgetItem(MenuImage(kColumnImage), field.GetName(), available_);
    item->setData(Qt::UserRole, QVariant::fromValue<QObject*>(&field));
}

void TfrmAddFields::SetContainer(TMetaFieldContainer* container) {
    container_ = container;
    available_->clear();
    // The chosen entries go without a call to OnItemRemoved, so a caller that tracks them must
    // read the list again. In the qualified mode they stay, which is why the loop below looks for
    // columns already chosen.
    if (!qualified_)
        included_->clear();
    if (!container || !container->GetFields())
        return;
    for (TMetaField* field : container->GetFields()->Items<TMetaField>()) {
        // A column that is already chosen is not offered twice.
        const bool chosen =
            std::ranges::any_of(included_->findItems("*", Qt::MatchWildcard),
                                [field](const QListWidgetItem* item) { return FieldOf(item) == field; });
        if (!chosen)
            AddAvailable(*field);
    }
}

void TfrmAddFields::SetQualifiedMode(bool on) {
    if (on == qualified_)
        return;
    qualified_ = on;
    // Runs from the end because taking an entry out shifts those after it: with three entries,
    // removing row 1 turns row 2 into row 1, which a forward loop would then step over.
    for (int row = included_->count() - 1; row >= 0; --row) {
        QListWidgetItem* item = included_->item(row);
        const TMetaField* field = FieldOf(item);
        // An entry without a column counts as foreign too, and goes when the mode is switched off.
        const bool foreign = !field || field->FindOwnerOfClass<TMetaFieldContainer>() != container_;
        if (!on && foreign)
            delete included_->takeItem(row);
        else if (field)
            item->setText(IncludedText(*field));
    }
}

// The entries must belong to the source list. They are deleted and made anew on the other side, so
// pointers to them are no longer valid afterwards.
void TfrmAddFields::Move(const QList<QListWidgetItem*>& items, bool include) {
    bool moved = false;
    for (QListWidgetItem* item : items) {
        TMetaField* field = FieldOf(item);
        if (include) {
            if (!field)
                continue;
            // The new entry is made before the old one is deleted, since its icon and column are
            // read from the old one.
            auto* chosen = new QListWidgetItem(item->icon(), IncludedText(*field), included_);
            chosen->setData(Qt::UserRole, item->data(Qt::UserRole));
            // takeItem hands the entry over to the caller, so it has to be deleted here. Its row
            // is looked up each time because earlier moves have shifted the rest.
            delete available_->takeItem(available_->row(item));
        } else {
            // A column of another container has no place among the offered ones: it just goes.
            if (field && field->FindOwnerOfClass<TMetaFieldContainer>() == container_)
                AddAvailable(*field);
            delete included_->takeItem(included_->row(item));
        }
        moved = true;
    }
    // The handler runs once, after the whole batch, so it sees both lists in their final state; a
    // batch that moved nothing is not reported.
    const auto& handler = include ? OnItemAdded : OnItemRemoved;
    if (moved && handler)
        handler();
}

void TfrmAddFields::MoveSelected(bool include) {
    Move((include ? available_ : included_)->selectedItems(), include);
}

void TfrmAddFields::IncludeAll() {
    // The entries are collected first because Move shortens the list while it works.
    QList<QListWidgetItem*> items;
    for (int row = 0; row < available_->count(); ++row)
        items << available_->item(row);
    Move(items, true);
}

void TfrmAddFields::RemoveSelected() {
    MoveSelected(false);
}

void TfrmAddFields::RemoveAll() {
    QList<QListWidgetItem*> items;
    for (int row = 0; row < included_->count(); ++row)
        items << included_->item(row);
    Move(items, false);
}

bool TfrmAddFields::Include(const QStringList& names) {
    // Nothing moves until all names are found: with "id" offered and "total" not, the call returns
    // false and "id" stays where it was. Letter case does not matter in the lookup, and an empty
    // list of names returns true without a report.
    QList<QListWidgetItem*> items;
    for (const QString& name : names) {
        const QList<QListWidgetItem*> found = available_->findItems(name, Qt::MatchFixedString);
        if (found.isEmpty())
            return false;
        items << found.first();
    }
    Move(items, true);
    return true;
}

int TfrmAddFields::GetIncludedCount() const {
    return included_->count();
}

TMetaField* TfrmAddFields::GetIncludedField(int index) const {
    // The index must lie between 0 and GetIncludedCount() - 1, because FieldOf reads the entry it
    // is given.
    return FieldOf(included_->item(index));
}

QStringList TfrmAddFields::IncludedTexts() const {
    QStringList texts;
    for (int row = 0; row < included_->count(); ++row)
        texts << included_->item(row)->text();
    return texts;
}

// These are bare column names even in the qualified mode, where IncludedTexts may put the
// container in front.
QStringList TfrmAddFields::AvailableTexts() const {
    QStringList texts;
    for (int row = 0; row < available_->count(); ++row)
        texts << available_->item(row)->text();
    return texts;
}

} // namespace morvane
