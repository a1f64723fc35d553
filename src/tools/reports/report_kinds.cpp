/*
 * Describes, class by class, what a report shows of each kind of database object: the extra table
 * columns, the cells that fill them, and the properties on an object's own page.
 * StandardReportKinds gathers these as functions in one table, and the Cells and Details wrappers
 * let each function take its concrete class while all share one signature. Columns and cells are
 * tied only by position, so the two functions of a kind must add the same number in the same
 * order. Fields are the special case, as their columns depend on the list that holds them.
 */
#include "tools/reports/report_kinds.h"

#include "core/localization/localizer.h"
#include "metadata/database/name_space.h"
#include "metadata/routines/parameter.h"
#include "metadata/routines/routine.h"
#include "metadata/schema/domain.h"
#include "metadata/schema/generator.h"
#include "metadata/schema/plain_kinds.h"
#include "metadata/schema/synonym.h"
#include "metadata/tables/check.h"
#include "metadata/tables/field.h"
#include "metadata/tables/foreign_key.h"
#include "metadata/tables/index.h"
#include "metadata/tables/table.h"
#include "metadata/tables/trigger.h"
#include "metadata/tables/view.h"

namespace morvane {
namespace {

using TColumns = std::function<void(TDatabaseReport&, TReportTable&, const TNvObjectList&)>;
using TCells = std::function<void(TDatabaseReport&, TReportTableRow&, TMetaObject&, const TNvObjectList&)>;
using TDetails = std::function<void(TDatabaseReport&, TReportPage&, TMetaObject&)>;

QString Lang(const char* key, const char* text) {
    return LookupLangString(key, text);
}

/// Columns as (key, caption, width in percent).
TColumns Columns(std::vector<std::tuple<const char*, const char*, int>> columns) {
    // The list is captured by copy because the returned function outlives this call. Captions are
    // looked up each time a table is built, not when the kinds are first set up.
    return [columns](TDatabaseReport&, TReportTable& table, const TNvObjectList&) {
        // Columns go after those already in the table, with widths in percent, the default unit of
        // AppendColumn.
        for (const auto& [key, caption, width] : columns)
            table.AppendColumn(Lang(key, caption), width);
    };
}

// Adapts a function for one class to the common signature. T may be a base of the listed class,
// which is how both trigger kinds share TriggerCells. An object that is not a T gets no cells.
template <class T>
TCells Cells(void (*cells)(TDatabaseReport&, TReportTableRow&, T&)) {
    return [cells](TDatabaseReport& report, TReportTableRow& row, TMetaObject& object, const TNvObjectList&) {
        if (auto* typed = dynamic_cast<T*>(&object))
            cells(report, row, *typed);
    };
}

// The same adaptation for an object's page: an object that is not a T adds no properties.
template <class T>
TDetails Details(void (*details)(TDatabaseReport&, TReportPage&, T&)) {
    return [details](TDatabaseReport& report, TReportPage& page, TMetaObject& object) {
        if (auto* typed = dynamic_cast<T*>(&object))
            details(report, page, *typed);
    };
}

// False as well for a list without an owner, since a dynamic_cast of null gives null.
bool IsTableFieldList(const TNvObjectList& list) {
    return dynamic_cast<const TMetaTable*>(list.GetOwner());
}

// Fields of a table take 25 + 3 + 3 + 4 + 10 = 45 percent, or 42 without the FK column; fields of
// anything else show the data type alone, at 25.
void FieldColumns(TDatabaseReport&, TReportTable& table, const TNvObjectList& list) {
    table.AppendColumn(Lang("langDataType", "Data type"), 25);
    if (!IsTableFieldList(list))
        return;
    // The check above has proved the owner's class, so a static cast is enough.
    const auto* owner = static_cast<const TMetaTable*>(list.GetOwner());
    table.AppendColumn(Lang("langPK", "PK"), 3);
    if (owner->GetForeignKeys())
        table.AppendColumn(Lang("langFK", "FK"), 3);
    table.AppendColumn(Lang("langNotNull", "Not Null"), 4);
    table.AppendColumn(Lang("langDefault", "Default"), 10);
}

// Has to follow the same branches as FieldColumns, cell for column.
void FieldCells(TDatabaseReport& report, TReportTableRow& row, TMetaObject& object, const TNvObjectList& list) {
    auto* field = dynamic_cast<TMetaField*>(&object);
    if (!field)
        return;
    row.AddCell(eaNone, field->GetDataTypeText());
    if (!IsTableFieldList(list))
        return;
    report.AddCheckCell(row.AddCell(), field->IsInPrimaryKey());
    // The same test as for the FK column. If the two differed, the Not Null tick would stand under
    // FK and the default under Not Null.
    if (static_cast<const TMetaTable*>(list.GetOwner())->GetForeignKeys())
        report.AddCheckCell(row.AddCell(), field->IsForeignKeyColumn());
    report.AddCheckCell(row.AddCell(), field->IsNotNull());
    // A field without a default still gets its cell: AddText turns the empty text into one space,
    // so the row keeps its full length.
    row.AddCell(eaNone, field->HasDefault() ? field->GetDefaultValue() : QString());
}

// Gives index and foreign key pages one way to ask for the page of a table.
TReportPage* TablePage(TDatabaseReport& report, TMetaObject* table) {
    return report.GetObjectPage(table, true);
}

void IndexCells(TDatabaseReport& report, TReportTableRow& row, TMetaIndex& index) {
    row.AddCell(eaNone, index.GetColumnsText());
    report.AddCheckCell(row.AddCell(), index.IsPrimaryKey());
    // Either a unique index or a unique constraint earns the tick; IndexDetails applies the same
    // rule, so table and page agree.
    report.AddCheckCell(row.AddCell(), index.IsUnique() || index.IsUniqueConstraint());
}

void IndexDetails(TDatabaseReport& report, TReportPage& page, TMetaIndex& index) {
    TMetaTable* table = index.GetTable();
    // An index without a table gets an empty name here.
    report.AddProperty(page, Lang("langTable", "Table"), TablePage(report, table),
                       table ? table->GetName() : QString());
    report.AddBoolProperty(page, Lang("langIsPrimary", "Primary"), index.IsPrimaryKey());
    report.AddBoolProperty(page, Lang("langUnique", "Unique"), index.IsUnique() || index.IsUniqueConstraint());
    report.AddProperty(page, Lang("langFieldList", "Field List"), nullptr, index.GetColumnsText());
}

// Five cells for the five columns of this kind, 25 + 15 + 10 + 10 + 10 = 70 percent. The
// referenced table is plain text here; only the key's own page passes a page for it.
void ForeignKeyCells(TDatabaseReport&, TReportTableRow& row, TMetaForeignKey& key) {
    row.AddCell(eaNone, key.GetColumnsText());
    row.AddCell(eaNone, key.GetReferencedTableName());
    row.AddCell(eaNone, key.GetReferencedColumnsText());
    row.AddCell(eaNone, key.GetDeleteRuleText());
    row.AddCell(eaNone, key.GetUpdateRuleText());
}

void ForeignKeyDetails(TDatabaseReport& report, TReportPage& page, TMetaForeignKey& key) {
    // The name is taken from the key and not from the table object, so nothing here reads through
    // the table pointer.
    report.AddProperty(page, Lang("langRefTable", "Ref Table"), TablePage(report, key.GetReferencedTable()),
                       key.GetReferencedTableName());
    report.AddProperty(page, Lang("langDeleteAction", "Delete Action"), nullptr, key.GetDeleteRuleText());
    report.AddProperty(page, Lang("langUpdateAction", "Update Action"), nullptr, key.GetUpdateRuleText());
}

// One cell, under the single Condition column of 30 percent.
void CheckCells(TDatabaseReport&, TReportTableRow& row, TMetaCheck& check) {
    row.AddCell(eaNone, check.GetCondition());
}

void CheckDetails(TDatabaseReport& report, TReportPage& page, TMetaCheck& check) {
    report.AddProperty(page, Lang("langCondition", "Condition"), nullptr, check.GetCondition());
}

// A trigger without a type gives an empty text, which still makes a cell.
QString TriggerType(const TMetaCustomTrigger& trigger) {
    return trigger.GetTriggerType() ? trigger.GetTriggerType()->GetValueText() : QString();
}

// Follows the order of kTriggerColumns: Enabled, Events, Type. It takes the custom trigger class
// so that ordinary and system triggers can both use it.
void TriggerCells(TDatabaseReport& report, TReportTableRow& row, TMetaCustomTrigger& trigger) {
    report.AddCheckCell(row.AddCell(), trigger.IsSwitchedOn());
    row.AddCell(eaNone, trigger.GetEventsText());
    row.AddCell(eaNone, TriggerType(trigger));
}

// The properties common to both trigger kinds. Each call carries its own caption, so the order
// here is free to differ from that of the cells.
void TriggerRows(TDatabaseReport& report, TReportPage& page, TMetaCustomTrigger& trigger) {
    report.AddProperty(page, Lang("langEvents", "Events"), nullptr, trigger.GetEventsText());
    report.AddProperty(page, Lang("langType", "Type"), nullptr, TriggerType(trigger));
    report.AddBoolProperty(page, Lang("langEnabled", "Enabled"), trigger.IsSwitchedOn());
}

void TriggerDetails(TDatabaseReport& report, TReportPage& page, TMetaTrigger& trigger) {
    // The caption comes from the container itself, not from a fixed word, and a trigger without a
    // container skips the property.
    if (TMetaObject* container = trigger.GetContainer())
        report.AddProperty(page, container->GetDescription(), report.GetObjectPage(container, true),
                           container->GetName());
    TriggerRows(report, page, trigger);
}

void RuleCells(TDatabaseReport&, TReportTableRow& row, TMetaRule& rule) {
    row.AddCell(eaNone, rule.GetEventText());
}

void RuleDetails(TDatabaseReport& report, TReportPage& page, TMetaRule& rule) {
    report.AddProperty(page, Lang("langEvent", "Event"), nullptr, rule.GetEventText());
}

void UDFCells(TDatabaseReport&, TReportTableRow& row, TMetaUDF& function) {
    row.AddCell(eaNone, function.GetLibrary());
}

void UDFDetails(TDatabaseReport& report, TReportPage& page, TMetaUDF& function) {
    report.AddProperty(page, Lang("langLibrary", "Library"), nullptr, function.GetLibrary());
}

// A parameter without a scope shows an empty text, in the table as well as on its page.
QString ScopeText(const TMetaParameter& parameter) {
    return parameter.GetScope() ? parameter.GetScope()->GetValueText() : QString();
}

// Type, scope and default, matching columns of 14, 10 and 20 percent.
void ParameterCells(TDatabaseReport&, TReportTableRow& row, TMetaParameter& parameter) {
    row.AddCell(eaNone, parameter.GetDataTypeText());
    row.AddCell(eaNone, ScopeText(parameter));
    row.AddCell(eaNone, parameter.GetDefault());
}

void ParameterDetails(TDatabaseReport& report, TReportPage& page, TMetaParameter& parameter) {
    report.AddProperty(page, Lang("langType", "Type"), nullptr, parameter.GetDataTypeText());
    report.AddProperty(page, Lang("langScope", "Scope"), nullptr, ScopeText(parameter));
    report.AddIntProperty(page, Lang("langSize", "Size"), parameter.GetDataType()->GetSize());
    report.AddIntProperty(page, Lang("langPrecision", "Precision"), parameter.GetDataType()->GetScale());
}

// Functions have no columns of their own in StandardReportKinds, so the return type appears only
// through this property.
void FunctionDetails(TDatabaseReport& report, TReportPage& page, TMetaFunction& function) {
    report.AddProperty(page, Lang("langReturns", "Returns"), nullptr, function.GetReturnTypeText());
}

void GeneratorCells(TDatabaseReport&, TReportTableRow& row, TMetaGenerator& generator) {
    // The one cell in this table of kinds that asks for right alignment; the other text cells pass
    // eaNone.
    row.AddCell(eaRight, generator.GetStartValue());
}

void GeneratorDetails(TDatabaseReport& report, TReportPage& page, TMetaGenerator& generator) {
    report.AddIntProperty(page, Lang("langValue", "Value"), generator.GetStartValue());
}

void SynonymCells(TDatabaseReport& report, TReportTableRow& row, TMetaSynonym& synonym) {
    // Picks the overload that takes a page, so the target's name becomes a link. Should no page
    // come back, the null leaves it as plain text.
    row.AddCell(report.GetObjectPage(synonym.GetTarget(), true), synonym.GetTargetName());
}

void SynonymDetails(TDatabaseReport& report, TReportPage& page, TMetaSynonym& synonym) {
    report.AddProperty(page, Lang("langObject", "Object"), report.GetObjectPage(synonym.GetTarget(), true),
                       synonym.GetTargetName());
}

// A kind that adds no columns, cells or properties of its own; both class slots hold the same
// class.
template <class T>
TReportKind Plain() {
    return {T::StaticClass(), T::StaticClass(), {}, {}, {}};
}

// Shared by the two trigger entries, whose cells must keep this order. It is built during static
// initialization, so StandardReportKinds should not be called from a static initializer elsewhere,
// which might run first and copy an empty function.
const TColumns kTriggerColumns =
    Columns({{"langEnabled", "Enabled", 7}, {"langEvents", "Events", 20}, {"langType", "Type", 20}});

} // namespace

// Both conditions are needed: a kind that is standalone but also a sub-object does not qualify.
bool KindHasSystemFlag(const TMetaObject& prototype) {
    return prototype.IsStandalone() && !prototype.IsSubObject();
}

// The table is built on the first call and kept for the rest of the run, so callers may hold on to
// the reference. When adding an entry with columns, give it a cells function that adds one cell
// for each, as the foreign key entry does with five and five.
const std::vector<TReportKind>& StandardReportKinds() {
    static const std::vector<TReportKind> kinds = {
        {TMetaField::StaticClass(), TMetaField::StaticClass(), FieldColumns, FieldCells, {}},
        {TMetaIndex::StaticClass(), TMetaIndex::StaticClass(),
         Columns({{"langFields", "Fields", 25}, {"langIsPrimary", "Primary", 7}, {"langUnique", "Unique", 7}}),
         Cells<TMetaIndex>(IndexCells), Details<TMetaIndex>(IndexDetails)},
        {TMetaForeignKey::StaticClass(), TMetaForeignKey::StaticClass(),
         Columns({{"langFields", "Fields", 25},
                  {"langRefTable", "Ref Table", 15},
                  {"langRefFields", "Ref Fields", 10},
                  {"langDeleteAction", "Delete Action", 10},
                  {"langUpdateAction", "Update Action", 10}}),
         Cells<TMetaForeignKey>(ForeignKeyCells), Details<TMetaForeignKey>(ForeignKeyDetails)},
        {TMetaCheck::StaticClass(), TMetaCheck::StaticClass(), Columns({{"langCondition", "Condition", 30}}),
         Cells<TMetaCheck>(CheckCells), Details<TMetaCheck>(CheckDetails)},
        {TMetaTrigger::StaticClass(), TMetaTrigger::StaticClass(), kTriggerColumns,
         Cells<TMetaCustomTrigger>(TriggerCells), Details<TMetaTrigger>(TriggerDetails)},
        {TMetaRule::StaticClass(), TMetaRule::StaticClass(), Columns({{"langEvent", "Event", 20}}),
         Cells<TMetaRule>(RuleCells), Details<TMetaRule>(RuleDetails)},
        Plain<TMetaTable>(),
        Plain<TMetaView>(),
        {TMetaUDF::StaticClass(), TMetaUDF::StaticClass(), Columns({{"langLibrary", "Library", 20}}),
         Cells<TMetaUDF>(UDFCells), Details<TMetaUDF>(UDFDetails)},
        {TMetaParameter::StaticClass(), TMetaParameter::StaticClass(),
         Columns({{"langType", "Type", 14}, {"langScope", "Scope", 10}, {"langDefault", "Default", 20}}),
         Cells<TMetaParameter>(ParameterCells), Details<TMetaParameter>(ParameterDetails)},
        {TMetaFunction::StaticClass(), TMetaFunction::StaticClass(), {}, {}, Details<TMetaFunction>(FunctionDetails)},
        Plain<TMetaProcedure>(),
        Plain<TMetaDomain>(),
        Plain<TMetaAggregate>(),
        {TMetaGenerator::StaticClass(), TMetaGenerator::StaticClass(), Columns({{"langValue", "Value", 5}}),
         Cells<TMetaGenerator>(GeneratorCells), Details<TMetaGenerator>(GeneratorDetails)},
        Plain<TMetaOperator>(),
        Plain<TMetaType>(),
        Plain<TMetaLanguage>(),
        Plain<TMetaNameSpace>(),
        {TMetaSynonym::StaticClass(), TMetaSynonym::StaticClass(), Columns({{"langObject", "Object", 30}}),
         Cells<TMetaSynonym>(SynonymCells), Details<TMetaSynonym>(SynonymDetails)},
        {TMetaSystemTrigger::StaticClass(), TMetaSystemTrigger::StaticClass(), kTriggerColumns,
         Cells<TMetaCustomTrigger>(TriggerCells), Details<TMetaCustomTrigger>(TriggerRows)},
    };
    return kinds;
}

} // namespace morvane
