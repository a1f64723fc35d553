/*
 * Opens an Excel workbook as a zip package and streams the cells of one sheet. TPackage follows
 * relationship files from the package root to the workbook part, and from there to the sheets,
 * shared strings and styles. TXlsxCells loads strings and formats on construction, since cells
 * refer to them by index, but pulls the sheet element by element: Read finds a cell, ReadCell
 * gathers its text in text_, and CellValue turns that into a value by the cell's type and style.
 */
#include "import/readers/excel/xlsx_workbook.h"

#include "import/readers/byte_cursor.h"
#include "import/readers/excel/biff_stream.h"
#include "import/readers/excel/number_formats.h"
#include "import/readers/xml/xml_parser.h"
#include "import/values/ascii_number.h"
#include "platform/files/file.h"
#include "platform/files/zip.h"
#include "platform/text/packed_texts.h"

#include <QDir>
#include <QHash>

namespace morvane {

namespace {

constexpr qsizetype kChunkSize = 64 << 10;
constexpr int kDigitsOfADouble = 17;

/// Characters that XML cannot hold are written as _xHHHH_.
QString DecodeCellText(std::string_view utf8) {
    constexpr qsizetype kEscapeSize = 7;
    QString text = ToQString(utf8);
    if (utf8.find("_x") == std::string_view::npos)
        return text;
    QString decoded;
    for (QStringView rest = text; !rest.isEmpty();) {
        const bool isFramed = rest.size() >= kEscapeSize && rest.startsWith(u"_x") && rest[kEscapeSize - 1] == u'_';
        // "_x005F_x000D_" gives "_" from its first seven characters; the rest, "x000D_", no longer
        // starts an escape and stays as it is. A frame around something other than a hex number is
        // copied too, one character at a time.
        const auto code =
            isFramed ? ParseAsciiNumber<quint16>(rest.sliced(2, 4).toString().toStdString(), 16) : std::nullopt;
        decoded += code ? QChar(*code) : rest.front();
        rest = rest.sliced(code ? kEscapeSize : 1);
    }
    return decoded;
}

/// The texts of a string table as they stand in the file, each decoded when a cell asks for it.
class TStringTable {
public:
    size_t Size() const { return bytes_.Size(); }
    void Append(std::string_view text) { bytes_.Append(QByteArrayView(text.data(), text.size())); }

    QString Text(size_t index) const {
        const QByteArrayView text = bytes_.At(index);
        return DecodeCellText(std::string_view(text.data(), text.size()));
    }

private:
    TSpilledBytes bytes_;
};

/// The text of a shared or inline string: its own, or that of its runs, but not its phonetic reading.
void AppendRichText(TXmlPullParser& parser, std::string& text) {
    // Only t and r are looked into, which is what leaves out phonetic runs (rPh). The text is
    // added to, so callers clear it first.
    for (const int depth = parser.Depth(); parser.NextChild(depth);) {
        if (parser.Is("t")) {
            parser.AppendText(text);
        } else if (parser.Is("r")) {
            while (parser.NextChild(depth + 1)) {
                if (parser.Is("t"))
                    parser.AppendText(text);
            }
        }
    }
}

struct TRelationship {
    QString Id;
    QString Type;
    QString Part;
};

/// The package of a workbook, and the way to its parts.
class TPackage {
public:
    explicit TPackage(const QString& fileName) : zip_(OpenZip(fileName)) {
        // The empty owner stands for the package itself, whose links are in "_rels/.rels".
        const QString workbookPart = PartOfType(ReadRelationships({}), u"/officeDocument");
        if (workbookPart.isEmpty())
            throw EError("It is not an Excel workbook");
        // ReadWorkbook looks the sheets up in relationships_, so these must be read first.
        relationships_ = ReadRelationships(workbookPart);
        ReadWorkbook(workbookPart);
    }

    const QStringList& SheetNames() const { return sheetNames_; }
    TByteChunks OpenSheet(const QString& name) const { return OpenPart(sheetParts_[IndexOfSheet(sheetNames_, name)]); }

    TStringTable ReadSharedStrings() const {
        TStringTable strings;
        std::string text;
        ForEachElement(PartOfType(relationships_, u"/sharedStrings"), [&](TXmlPullParser& parser) {
            if (!parser.Is("si"))
                return;
            text.clear();
            AppendRichText(parser, text);
            // An empty string is added too, because cells count the si elements by position.
            strings.Append(text);
        });
        return strings;
    }

    TWorkbookNumberFormats ReadNumberFormats() const {
        TWorkbookNumberFormats formats;
        formats.SetUses1904(uses1904_);
        ForEachElement(PartOfType(relationships_, u"/styles"), [&](TXmlPullParser& parser) {
            const bool isFormatList = parser.Is("numFmts");
            if (!isFormatList && !parser.Is("cellXfs"))
                return;
            for (const int depth = parser.Depth(); parser.NextChild(depth);) {
                // A cell's style is a position in cellXfs, so an entry without a format id still
                // takes its place there, as format 0, General.
                const int formatId = ParseAsciiNumber<int>(parser.Attribute("numFmtId")).value_or(0);
                if (isFormatList)
                    formats.DefineFormat(formatId, ToQString(parser.Attribute("formatCode")));
                else
                    formats.AddCellStyle(formatId);
            }
        });
        return formats;
    }

private:
    static std::unique_ptr<TZipReader> OpenZip(const QString& fileName) {
        try {
            return std::make_unique<TZipReader>(fileName);
        } catch (const EZipFileError&) {
            // A workbook with a password is wrapped in a compound file, not a zip, so it shows up
            // here as a failure to open. Other failures pass on unchanged.
            if (IsEncryptedPackage(fileName))
                FailAsEncryptedWorkbook();
            throw;
        }
    }

    // Only the end of a type is compared, because the strict and transitional forms of the format
    // differ in the start. Without a match the name is empty, and ForEachElement then visits
    // nothing.
    static QString PartOfType(const std::vector<TRelationship>& relationships, QStringView typeEnd) {
        const auto found =
            std::ranges::find_if(relationships, [&](const auto& link) { return link.Type.endsWith(typeEnd); });
        return found != relationships.end() ? found->Part : QString();
    }

    TByteChunks OpenPart(const QString& part) const {
        // The shared pointer lets the function be copied and keeps the entry open for as long as a
        // copy lives.
        return [entry = std::shared_ptr<QIODevice>(zip_->OpenEntry(part))] {
            QByteArray chunk(kChunkSize, Qt::Uninitialized);
            chunk.truncate(ReadBytes(*entry, chunk.data(), chunk.size()));
            return chunk;
        };
    }

    /// A part that the workbook does without, and whose name is empty, has no elements.
    void ForEachElement(const QString& part, const std::function<void(TXmlPullParser&)>& visit) const {
        if (part.isEmpty())
            return;
        for (TXmlPullParser parser(OpenPart(part)); parser.NextElement();)
            visit(parser);
    }

    std::vector<TRelationship> ReadRelationships(const QString& ownerPart) const {
        // For "xl/workbook.xml" the folder is "xl/" and the links are in
        // "xl/_rels/workbook.xml.rels". A target "worksheets/sheet1.xml" becomes
        // "xl/worksheets/sheet1.xml", while "/xl/styles.xml" counts from the root and only loses
        // its slash.
        const QString folder = ownerPart.left(ownerPart.lastIndexOf(u'/') + 1);
        std::vector<TRelationship> relationships;
        ForEachElement(folder + "_rels/" + ownerPart.mid(folder.size()) + ".rels", [&](TXmlPullParser& parser) {
            const QString target = ToQString(parser.Attribute("Target"));
            relationships.push_back(
                {ToQString(parser.Attribute("Id")), ToQString(parser.Attribute("Type")),
                 QDir::cleanPath(target.startsWith(u'/') ? target.mid(1) : QString(folder + target))});
        });
        return relationships;
    }

    void ReadWorkbook(const QString& part) {
        // Only links to worksheets are kept, so that chart sheets, whose ids are not found below,
        // are left out. A name and its part go in together, because OpenSheet uses one index for
        // both lists.
        QHash<QString, QString> worksheetParts;
        for (const TRelationship& link : relationships_) {
            if (link.Type.endsWith(u"/worksheet"))
                worksheetParts[link.Id] = link.Part;
        }
        ForEachElement(part, [&](TXmlPullParser& parser) {
            if (parser.Is("workbookPr") && parser.Depth() == 2) {
                uses1904_ = parser.Attribute("date1904") == "1" || parser.Attribute("date1904") == "true";
            } else if (const QString id = ToQString(parser.Attribute("id"));
                       parser.Is("sheet") && worksheetParts.contains(id)) {
                sheetNames_ << DecodeCellText(parser.Attribute("name"));
                sheetParts_ << worksheetParts[id];
            }
        });
    }

    std::unique_ptr<TZipReader> zip_;
    std::vector<TRelationship> relationships_;
    QStringList sheetNames_;
    QStringList sheetParts_;
    bool uses1904_ = false;
};

class TXlsxCells : public ISheetCells {
public:
    TXlsxCells(const TPackage& package, const QString& sheetName)
        : parser_(package.OpenSheet(sheetName)), strings_(package.ReadSharedStrings()),
          formats_(package.ReadNumberFormats()) {}

    bool Read(TSheetCell& cell) override {
        constexpr int kRowDepth = 3; // worksheet, sheetData, row
        while (parser_.NextElement()) {
            if (parser_.Depth() == kRowDepth && parser_.Is("row")) {
                // Rows are counted, not numbered from the file: the import needs only a number
                // that changes from row to row. Column -1 puts a first cell without a reference in
                // column 0.
                ++row_;
                column_ = -1;
            } else if (parser_.Depth() == kRowDepth + 1 && parser_.Is("c") && ReadCell(cell)) {
                return true;
            }
        }
        return false;
    }

private:
    enum class TCellType { Number, SharedString, Text, Boolean, Error, IsoDate };

    static TCellType CellType(std::string_view name) {
        constexpr std::pair<std::string_view, TCellType> kTypes[] = {
            {"s", TCellType::SharedString}, {"inlineStr", TCellType::Text}, {"str", TCellType::Text},
            {"b", TCellType::Boolean},      {"e", TCellType::Error},        {"d", TCellType::IsoDate}};
        const auto* found = std::ranges::find(kTypes, name, &std::pair<std::string_view, TCellType>::first);
        return found != std::end(kTypes) ? found->second : TCellType::Number;
    }

    /// False for a cell that has only a style.
    bool ReadCell(TSheetCell& cell) {
        // Done before the check for an empty cell, so that a following cell without a reference
        // counts from this one. The attributes must be read before NextChild moves the parser on.
        MoveToColumn(parser_.Attribute("r"));
        const TCellType type = CellType(parser_.Attribute("t"));
        const size_t style = ParseAsciiNumber<size_t>(parser_.Attribute("s")).value_or(0);
        text_.clear();
        // A formula, f, is passed over; its stored result in v is taken.
        for (const int depth = parser_.Depth(); parser_.NextChild(depth);) {
            if (parser_.Is("v")) {
                parser_.AppendText(text_);
            } else if (parser_.Is("is")) {
                text_.clear(); // some writers put a value before the inline string
                AppendRichText(parser_, text_);
            }
        }
        if (text_.empty())
            return false;
        cell = {row_, column_, CellValue(type, style)};
        return true;
    }

    /// A cell without a reference follows the one before it.
    void MoveToColumn(std::string_view reference) {
        // This is "XFD": 24 * 676 + 6 * 26 + 4 - 1. The limit also bounds the row that
        // TDocImportSheet::ReadRecord sizes by column.
        constexpr int kLastColumn = 16383;
        // "AB12" is cut at the "1", which sorts before "A", and "AB" gives column 27.
        const auto letters =
            std::ranges::find_if(reference, [](char character) { return character < 'A'; }) - reference.begin();
        column_ = reference.empty() ? column_ + 1 : ColumnOfLetters(reference.substr(0, letters));
        if (column_ < 0 || column_ > kLastColumn)
            FailAsDamagedSource();
    }

    TValue CellValue(TCellType type, size_t style) const {
        switch (type) {
        case TCellType::Number: return NumberValue(style);
        case TCellType::SharedString: return SharedString();
        case TCellType::Boolean: return text_ == "1" || text_ == "true";
        case TCellType::Error: return {};
        case TCellType::IsoDate: return IsoDateValue();
        case TCellType::Text: break;
        }
        return DecodeCellText(text_);
    }

    TValue SharedString() const {
        // An index that is no number becomes the table's size and fails the same check as one past
        // the end.
        const size_t index = ParseAsciiNumber<size_t>(text_).value_or(strings_.Size());
        if (index >= strings_.Size())
            FailAsDamagedSource();
        return strings_.Text(index);
    }

    TValue NumberValue(size_t style) const {
        const std::optional<double> number = ParseAsciiNumber<double>(text_);
        if (!number)
            return ToQString(text_);
        // Writers other than Excel may store more digits than a double holds.
        if (text_.size() >= kDigitsOfADouble - 1) {
            // Sixteen digits are enough to pass 2^53: "9007199254740993" would end in 2 as a
            // double, so it is kept as an integer, without asking the style.
            if (const std::optional<qint64> integer = ParseAsciiNumber<qint64>(text_))
                return *integer;
            // Seventeen digits are enough to tell any double from its neighbours, so
            // "0.30000000000000004" goes on as a double and only longer numbers become decimals.
            // The style is still asked: a date stays a date.
            if (const auto exact = TDecimal::Parse(std::string_view(text_));
                exact && exact->SignificantDigits() > kDigitsOfADouble) {
                const TValue value = formats_.CellValue(*number, style);
                return value.IsNumber() ? TValue(*exact) : value;
            }
        }
        return formats_.CellValue(*number, style);
    }

    TValue IsoDateValue() const {
        // Without the Z the digits are taken as written, with no change of zone. A moment is tried
        // before a time of day, and what is neither stays text.
        const QString text = ToQString(text_).remove(u'Z');
        if (const std::optional<TTimestamp> moment = TTimestamp::FromIso(text))
            return *moment;
        const std::optional<TTime> time = TTime::FromIso(text);
        return time ? TValue(*time) : TValue(text);
    }

    TXmlPullParser parser_;
    TStringTable strings_;
    TWorkbookNumberFormats formats_;
    int row_ = 0;
    int column_ = -1;
    // The stored text of the cell being read: ReadCell fills it, and CellValue uses it before the
    // next cell clears it.
    std::string text_;
};

} // namespace

QStringList ListXlsxSheets(const QString& fileName) {
    return TPackage(fileName).SheetNames();
}

std::unique_ptr<ISheetCells> OpenXlsxSheet(const QString& fileName, const QString& sheetName) {
    // The package is a temporary and ends with this statement; the cells go on with the sheet
    // entry, strings and formats taken from it.
    return std::make_unique<TXlsxCells>(TPackage(fileName), sheetName);
}

} // namespace morvane
