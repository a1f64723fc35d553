#include "metadata/scripts/inserting_strategy.h"

#include "core/sql/sql_text.h"
#include "core/text/strings.h"
#include "metadata/database/database.h"
#include "platform/data/dataset.h"
#include "platform/text/format.h"

namespace morvane {

bool TInsertingStrategy::IsWritten(const TField& field) {
    return !field.IsBlob() || IsMemoType(field.DataType());
}

QString TInsertingStrategy::FormatValue(const TField& field) {
    if (field.IsNull())
        return "NULL";
    if (field.Value().IsNumber())
        return field.AsString();
    QString text;
    for (const QChar character : field.AsString())
        text += EscapeLiteralChar(character);
    return QuoteText(text, true);
}

QString TInsertingStrategy::BuildStatement(const TDataSet& dataSet, const QHash<QString, QString>& targetNames) const {
    QStringList columns;
    QStringList values;
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        const TField& field = dataSet.Field(i);
        if (!IsWritten(field))
            continue;
        columns.append(database_.QuoteIdentifier(targetNames.value(field.FieldName(), field.FieldName())));
        values.append(FormatValue(field));
    }
    return Format("INSERT INTO %s (%s) VALUES (%s);", database_.QuoteIdentifier(tableName_), columns.join(", "),
                  values.join(", "));
}

} // namespace morvane
