/*
 * Decides which source columns an export has and settles their captions, widths, masks, alignments
 * and lengths. Fill lets a builder choose the columns and then build them one by one. For each
 * property the user's list comes first, if the writer's traits admit it, and otherwise a default
 * from the source or the column type. The free functions at the end turn types, masks and
 * alignment words into the values that this needs.
 */
#include "export/base/export_columns.h"

#include "core/text/strings.h"
#include "export/base/export_routines.h"
#include "export/sources/export_source.h"

#include <cmath>

namespace morvane {
namespace {

// Caps only the default widths of dataset columns; a width from the user's list is taken as it is.
constexpr int kMaxFieldWidth = 100;
constexpr int kDefaultTextLength = 255;

/// A source column that takes part, and the name that it goes by.
struct TChoice {
    // Counts in the source's full column list, not among the exported columns.
    int sourceIndex;
    QString name;
};

// Lives for one Fill and holds references to its arguments. The source's columns are copied once,
// and the indexes in TChoice refer to that copy.
class TColumnBuilder {
public:
    TColumnBuilder(const IExportSource& source, const TExportDataSettings& settings, const TWriterTraits& traits)
        : source_(source), settings_(settings), traits_(traits), available_(source.Columns()) {}

    std::vector<TChoice> Choose() const { return settings_.ExportedFields.isEmpty() ? ChooseAll() : ChooseListed(); }

    /// `twins` is the number of earlier columns of the same name: each twin has its own line in the lists.
    TDocExportColumn Build(const TChoice& choice, int twins) const {
        const TSourceColumn& origin = available_[choice.sourceIndex];
        // When the writer does not take a property, its list is not even searched and the caller's
        // fallback applies. The search goes by the chosen name, so a column with an alias is
        // looked up under the alias.
        const auto listed = [&](bool taken, const QStringList& lines) {
            return taken ? FindListValue(lines, choice.name, twins) : std::nullopt;
        };
        TDocExportColumn column{.ColumnIndex = choice.sourceIndex,
                                .ColType = origin.ColType,
                                .Field = origin.Field,
                                .FieldType = origin.Field ? origin.Field->DataType() : ftUnknown,
                                .Name = choice.name,
                                .IsVisible = origin.IsVisible};
        column.Caption = listed(traits_.TakesCaptions, settings_.Captions).value_or(origin.Caption);
        const auto width = listed(traits_.TakesWidths, settings_.ColumnsWidth);
        column.Width = width ? width->toInt() : DefaultWidth(origin);
        // Text, Boolean and unknown columns keep an empty mask, even if the user's list has a line
        // for them.
        if (column.AllowFormat()) {
            const QString byType = traits_.TakesFormats ? settings_.Formats.FormatOf(column.ColType) : QString();
            column.Format = listed(traits_.TakesUserFormats, settings_.UserFormats).value_or(byType);
        }
        if (traits_.TakesAligns) {
            const auto align = listed(true, settings_.ColumnsAlign);
            // The default depends on the column type, so ColType must be set before this point.
            column.ColAlign = align ? TextToColAlign(*align) : DefaultAlign(column);
        }
        // Listed lengths count only for list views and string grids; other sources report their
        // own.
        const bool isControl = settings_.ExportSource == esListView || settings_.ExportSource == esStringGrid;
        const auto length = listed(traits_.TakesLengths && isControl, settings_.ColumnsLength);
        column.Length = length ? ReadLength(*length) : origin.Length;
        return column;
    }

private:
    bool IsHidden(const TSourceColumn& column) const { return settings_.OnlyVisibleFields && !column.IsVisible; }

    std::vector<TChoice> ChooseAll() const {
        std::vector<TChoice> choices;
        for (int index = 0; index < int(available_.size()); ++index) {
            const TSourceColumn& column = available_[index];
            // BLOB fields are left out here, but a field list that names one still exports it.
            if (!IsHidden(column) && !(column.Field && column.Field->IsBlob()))
                choices.push_back({index, column.Name});
        }
        return choices;
    }

    std::vector<TChoice> ChooseListed() const {
        std::vector<TChoice> choices;
        std::vector<bool> taken(available_.size());
        for (const QString& line : settings_.ExportedFields) {
            const QString name = source_.ColumnNameOf(line);
            const int index = Find(name, taken);
            if (index < 0)
                continue;
            taken[index] = true;
            // For the line "Price=Cost" and the name "Price", the text from position 6 on gives
            // the alias "Cost". A line "Price=" has an empty alias, and the column keeps its
            // source name.
            const QString alias = line.startsWith(name + u'=') ? line.mid(name.size() + 1) : QString();
            choices.push_back({index, alias.isEmpty() ? available_[index].Name : alias});
        }
        return choices;
    }

    /// A join can give two fields one name. Then a second mention means the second field.
    int Find(const QString& name, const std::vector<bool>& taken) const {
        // Remembers the last match, for when all matches are taken. With ID at positions 0 and 3,
        // three mentions give 0, 3 and 3, so a repeated mention exports the last one again.
        int found = -1;
        for (int index = 0; index < int(available_.size()); ++index) {
            if (!SameText(available_[index].Name, name) || IsHidden(available_[index]))
                continue;
            if (!taken[index])
                return index;
            found = index;
        }
        return found;
    }

    int DefaultWidth(const TSourceColumn& origin) const {
        if (settings_.ExportSource != esDataSet)
            return origin.Width;
        // From here on Field must be set, which is why other sources have returned already.
        const TFieldType type = origin.Field->DataType();
        // Integers and floats are sized by their mask, since separators and decimals can make the
        // text longer than the source's width.
        const bool isMasked = type == ftSmallint || type == ftInteger || type == ftLargeint || type == ftFloat;
        const int width =
            isMasked && traits_.TakesFormats
                ? GetNumberFormatWidth(origin.Field->DataSize(), settings_.Formats.FormatOf(origin.ColType))
                : origin.Width;
        return std::min(width, kMaxFieldWidth);
    }

    static TDocExportColAlign DefaultAlign(const TDocExportColumn& column) {
        if (column.IsNumeric())
            return ecaRight;
        return column.ColType == ectBoolean ? ecaCenter : ecaLeft;
    }

    static int ReadLength(const QString& text) {
        bool isNumber = false;
        const int length = text.toInt(&isNumber);
        // "40" gives 40, while an empty line or a word gives 255.
        return isNumber ? length : kDefaultTextLength;
    }

    const IExportSource& source_;
    const TExportDataSettings& settings_;
    const TWriterTraits& traits_;
    std::vector<TSourceColumn> available_;
};

} // namespace

void TDocExportColumns::Fill(const IExportSource& source, const TExportDataSettings& settings,
                             const TWriterTraits& traits) {
    // Columns of an earlier run go first, so that Index can start at 0 again.
    clear();
    const TColumnBuilder builder(source, settings, traits);
    QHash<QString, int> uses;
    for (const TChoice& choice : builder.Choose()) {
        // The count is passed on before it is raised: "ID" and then "id" get 0 and 1 twins.
        // Folding the case makes both names share one counter.
        push_back(builder.Build(choice, uses[choice.name.toCaseFolded()]++));
        // Index must equal the position in the vector, because TExportCursor uses it to find a
        // cell's column and formatter.
        back().Index = Count() - 1;
    }
}

int TDocExportColumns::IndexOfName(const QString& name) const {
    const auto found = std::ranges::find_if(*this, [&](const auto& column) { return SameText(column.Name, name); });
    // Of several columns with one name, the first is found.
    return found == end() ? -1 : found->Index;
}

bool TDocExportColumns::ContainsBlob() const {
    return std::ranges::any_of(*this, &TDocExportColumn::IsBlob);
}

void TDocExportColumns::ClearMeasures() {
    for (TDocExportColumn& column : *this)
        column.MeasuredWidth = 0;
}

QString GetColTypeName(TDocExportColType type) {
    static const QStringList kNames = {"Integer", "Integer",  "Float",  "Currency", "Date",
                                       "Time",    "DateTime", "String", "Boolean"};
    // The list follows the order of TDocExportColType. ectUnknown lies just past its nine names
    // and gets the fallback, as does any other value out of range.
    return kNames.value(type, "Unknown");
}

int GetNumberFormatWidth(int size, const QString& format) {
    // The decimal digits of a number with 8 * size bits. With 4 bytes, 32 * 0.301 is 9.63, which
    // gives 10 digits; the mask "#,###,##0.00" adds 3 separators and the 3 characters of ".00", 16
    // in all.
    const int digits = int(8 * size * std::log10(2.0)) + 1;
    const int separators = format.contains(u',') ? digits / 3 : 0;
    const qsizetype point = format.indexOf(u'.');
    // The fraction includes the point itself, while commas behind it take no room.
    const QString fraction = point < 0 ? QString() : format.mid(point).remove(u',');
    return digits + separators + int(fraction.size());
}

TDocExportColAlign TextToColAlign(const QString& text) {
    if (text.startsWith(u'C', Qt::CaseInsensitive))
        return ecaCenter;
    // Only the first letter counts, so "r" is enough for right, and an empty text falls to left.
    return text.startsWith(u'R', Qt::CaseInsensitive) ? ecaRight : ecaLeft;
}

} // namespace morvane
