/*
 * Records one field across the four lists, skipping empty values.
 */
#include "export/options/export_options.h"

namespace morvane {

void TExportFieldOptions::AddField(const QString& name, const QString& caption, int alignment, int width) {
    const auto addEntry = [&name](QStringList& lines, const QString& value) {
        if (!value.isEmpty())
            lines.append(name + u'=' + value);
    };
    Fields.append(name);
    addEntry(Captions, caption);
    // A width of 0 still gets a line, "name=0"; an alignment outside 0 to 2 gets none.
    addEntry(Widths, QString::number(width));
    addEntry(Alignments, QStringList{"Left", "Right", "Center"}.value(alignment));
}

} // namespace morvane
