#include "operations/source_objects.h"

#include "core/localization/localizer.h"
#include "metadata/database/database.h"
#include "metadata/tables/table.h"
#include "metadata/tables/view.h"
#include "platform/text/format.h"

namespace morvane {

TMetaFieldContainer* FindTableOrView(const TMetaDatabase& database, const QString& name) {
    if (TMetaTable* table = database.FindTable(name))
        return table;
    return database.FindView(name);
}

TSourceResolver TableOrViewResolver(const TMetaDatabase& database) {
    return [&database](const QString& name) { return FindTableOrView(database, name); };
}

QString MissingObjectMessage(const QString& name) {
    return Format(LookupLangString("langSourceObjectNotFound", "Table, view or query %s does not exist"), name);
}

QString NoColumnChosenMessage(const QString& sourceName) {
    return Format(LookupLangString("langNoColumnChosen", "No column of %s is chosen"), sourceName);
}

QString MissingColumnMessage(const QString& sourceName, const QString& columnName) {
    return Format(LookupLangString("langSourceColumnNotFound", "%s has no column %s"), sourceName, columnName);
}

TMetaFields& LoadedFields(TMetaFieldContainer& container) {
    if (!container.GetFields()->IsFullyLoaded())
        container.RefreshFields(rfDetails);
    return *container.GetFields();
}

std::unique_ptr<TEngDataset> OpenRowStream(TEngConnection& connection, const QString& sql) {
    auto rows = std::make_unique<TEngDataset>(&connection);
    rows->SetEditable(false);
    rows->SetUniDirectional(true);
    rows->SetParamCheck(false);
    rows->SetSQL(sql);
    rows->Open();
    rows->RaiseError();
    return rows;
}

QString MakeItemFileName(const QString& objectName, const QString& extension, const QStringList& taken) {
    const QString base = QString(objectName).replace(u'/', u'_').replace(u'\\', u'_');
    QString name = base + extension;
    for (int number = 2; taken.contains(name, Qt::CaseInsensitive); ++number)
        name = Format("%s_%d%s", base, number, extension);
    return name;
}

} // namespace morvane
