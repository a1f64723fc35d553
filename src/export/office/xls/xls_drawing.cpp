/*
 * Turns a sheet's notes, images and charts into shapes, and gathers what the workbook as a whole
 * must say about them. A shape is made of nested drawing data, built from the inside out with Mso,
 * and of the BIFF records that must follow it. AddSheetDrawing numbers the shapes, puts the
 * sheet's containers in front of the first and writes them in turn. On the way it adds to store_
 * and shapeCount_, which Save reads, so Save must come after the last sheet's drawing.
 */
#include "export/office/xls/xls_drawing.h"

#include "export/base/export_routines.h"
#include "export/base/text_metrics.h"
#include "platform/text/format.h"

#include <cmath>

namespace morvane {
namespace {

// A name without a number is one more than the name before it, so the order counts: kShape is
// 0xF004 and kClientData 0xF011.
enum TMso : quint16 {
    kDrawingGroup = 0xF000,
    kPictureStore,
    kDrawing,
    kGroup,
    kShape,
    kGroupInfo = 0xF006,
    kStoreEntry,
    kDrawingInfo,
    kGroupBounds,
    kShapeInfo,
    kProperties,
    kTextBox = 0xF00D,
    kAnchor = 0xF010,
    kClientData,
    kFirstBlip = 0xF018,
    kMenuColors = 0xF11E
};
enum TShapeType { kPictureShape = 75, kChartShape = 201, kNoteShape = 202 };
enum TObjectType { kChartObject = 5, kPictureObject = 8, kNoteObject = 25 };
enum TAnchorMode { kMovesAndSizes = 0, kMoves = 2, kStays = 3 };

// The version that marks a record whose content is itself made of records.
constexpr int kContainer = 15;
// The id of the group's own shape. The others add their number to it, so the first is 1025.
constexpr int kPatriarchId = 1024;
// At 96 pixels to the inch, as an inch has 1440 twips.
constexpr int kTwipsPerPixel = 15;
// Lets a note's text fit into one Continue record: 4100 UTF-16 units and the leading byte take
// 8201 bytes, and a BIFF8 record holds at most 8224.
constexpr qsizetype kLongestNote = 4100;

/// `extra` is the size of content that follows in later BIFF records.
QByteArray Mso(int type, int version, int instance, const QByteArray& content = {}, qsizetype extra = 0) {
    // The first word has the version in its low four bits and the instance above them: version 2
    // with instance 75 gives 0x04B2. The length does not count this 8-byte header.
    return TByteBuilder().U16(version | instance << 4, type).U32(content.size() + extra).Raw(content);
}

using TProperties = std::vector<std::pair<int, quint32>>;

// Each property takes six bytes in a table, and the instance tells how many there are. For a
// property with complex data the value is the length of that data, which follows the table in the
// order of its properties.
QByteArray Properties(const TProperties& properties, const QByteArray& complexData = {}) {
    TByteBuilder data;
    for (const auto& [id, value] : properties)
        data.U16(id).U32(value);
    return Mso(kProperties, 3, int(properties.size()), data + complexData);
}

/// The offsets are in 1024ths of the last column and 256ths of the last row.
QByteArray Anchor(TAnchorMode mode, const QRect& cells, QPoint offset = {}) {
    // The zeros after the left column and the top row are offsets, so a shape begins exactly at
    // the corner of its first cell.
    return Mso(kAnchor, 0, 0,
               TByteBuilder().U16(mode, cells.left(), 0, cells.top(), 0, cells.right(), offset.x(), cells.bottom(),
                                  offset.y()));
}

/// A shape, and the BIFF records that follow it.
struct TShape {
    QByteArray drawing;
    TBiffRecords records;
    /// Drawing data among those records, which its containers count.
    qsizetype extra = 0;
};

// The content must bring the properties and then the anchor, since the shape's info goes before it
// and the client data after it. The same id stands in the drawing data and in the Obj record.
TShape MakeShape(int id, TShapeType type, const QByteArray& content, TObjectType object, qsizetype extra = 0) {
    TShape shape{.extra = extra};
    const QByteArray info = Mso(kShapeInfo, 2, type, TByteBuilder().U32(kPatriarchId + id, 0x0A00));
    shape.drawing = Mso(kShape, kContainer, 0, info + content + Mso(kClientData, 0, 0), extra);
    TByteBuilder data;
    // Each part of the Obj body is a type, a length and that many bytes. Here 18 covers three
    // words and 12 zeros. A pair of zeros ends the list.
    data.U16(0x15, 18, object, id, 0x0011).Zeros(12);
    if (object == kNoteObject)
        data.U16(0x0D, 22).Zeros(22);
    else if (object == kPictureObject)
        data.U16(0x07, 2, 0xFFFF, 0x08, 2, 0);
    shape.records.Add(TBiff::Obj, data.U16(0, 0));
    return shape;
}

TProperties NoteFill(const TxlsNoteFormat& format) {
    struct TGradient {
        quint32 type, angle;
    };
    // Picked by the value of format.Gradient, so the rows must keep the order of that enumeration.
    constexpr TGradient kGradients[] = {{7, 0},          {7, 0xFFA60000}, {7, 0xFF790000},
                                        {7, 0xFFD30000}, {5, 0xFFD30000}, {6, 0xFFD30000}};
    TProperties fill{{0x0181, ColorToRGB(format.ForegroundColor)}};
    // Turns a percentage into an opacity out of 65536: 50 gives 32737, about half. At 100 the sum
    // is -63, which is raised to 0.
    if (format.Transparency > 0)
        fill.emplace_back(0x0182, std::max(65537 - 656 * format.Transparency, 0));
    // A solid fill needs no type or second color, so the gradient's properties are left out.
    if (format.FillType == nftSolid)
        return fill;

    const TGradient& gradient = kGradients[format.Gradient];
    // Put in front so that the ids of the fill stay in rising order.
    fill.insert(fill.begin(), {0x0180, gradient.type});
    fill.emplace_back(0x0183, ColorToRGB(format.BackgroundColor));
    if (gradient.angle != 0)
        fill.emplace_back(0x018B, gradient.angle);
    fill.emplace_back(0x018C, 100);
    // The four sides, 0x018D to 0x0190, each get half of 0x10000, which puts the focus in the
    // middle.
    for (int side = 0x018D; format.Gradient == ngrFromCenter && side <= 0x0190; ++side)
        fill.emplace_back(side, 0x8000);
    fill.emplace_back(0x0196, 0x009D0000);
    return fill;
}

TShape NoteShape(int id, const TxlsNote& note, const TxlsDrawingContext& context) {
    const TxlsNoteFormat format = note.Format.value_or(context.Sheet.Options.NoteFormat);
    TProperties properties{{0x0080, id}, {0x007D, 1}, {0x00BF, 0x00080008}, {0x0158, 0}};
    std::ranges::copy(NoteFill(format), std::back_inserter(properties));
    properties.insert(properties.end(),
                      {{0x01BF, 0x00110010}, {0x0201, 0}, {0x023F, 0x00030003}, {0x03BF, 0x000A0002}});
    const QByteArray textBox = Mso(kTextBox, 0, 0);
    // The note's position counts from 1 and the anchor's from 0, so note.Col is already the column
    // to the right of the cell, and Row - 2 the row above it. A note at row 5, column 2 covers
    // columns 2 to 4 and rows 3 to 8, counted from 0. For row 1 the top is held at 0.
    const QByteArray anchor = Anchor(kStays, QRect(note.Col, std::max(note.Row - 2, 0), 3, 6));
    // The text box's header goes into a Drawing record of its own after Obj, so its size is passed
    // as extra for the containers to count.
    TShape shape = MakeShape(id, kNoteShape, Properties(properties) + anchor, kNoteObject, textBox.size());

    const QString whole = note.Lines.join(u'\n').remove(u'\r').trimmed();
    const QStringView text = LeftWholeCharacters(whole, kLongestNote);
    // Horizontal alignment starts at bit 1 and vertical at bit 4; a vertical value of 0 gives 16.
    // A horizontal value below halLeft is written as halLeft.
    const int alignment = 2 * std::max<int>(format.Alignment.Horizontal, halLeft) | (format.Alignment.Vertical + 1)
                                                                                        << 4;
    // A text box without text has no runs either, and no records for them: a reader takes the next one for them.
    const int runsSize = text.isEmpty() ? 0 : 16;
    shape.records.Add(TBiff::Drawing, textBox)
        .Words(TBiff::Txo, alignment, format.Orientation, 0, 0, 0, text.size(), runsSize, 0, 0);
    if (text.isEmpty())
        return shape;
    // The leading 1 says that the characters are 16 bits wide.
    shape.records.Add(TBiff::Continue, TByteBuilder().U8(1).Utf16(text));
    // Two runs of 8 bytes, the 16 promised in Txo: one sets the font from character 0, the other
    // marks the end of the text.
    shape.records.Words(TBiff::Continue, 0, context.Formats.GetFontIndex(format.Font), 0, 0, text.size(), 0, 0, 0);
    return shape;
}

/// The column or row in which a length that begins at `first` ends, and how far into it, in `parts` of its size.
template <class TSizeOf>
std::pair<int, int> Cover(int first, int limit, double length, int parts, const TSizeOf& sizeOf) {
    // Whole cells are used up first. From column 2, with columns of 65 pixels, a length of 150
    // passes two and leaves 20, which is 315 of 1024 parts, so the result is {4, 315}.
    for (; first < limit && length >= sizeOf(first); ++first)
        length -= sizeOf(first);
    // The cap is needed when rounding reaches a full cell, or when the limit stopped the loop with
    // more length left than the last cell holds.
    return {first, std::min(int(std::lround(length * parts / sizeOf(first))), parts - 1)};
}

TShape ImageShape(int id, const TxlsImage& image, int picture, QSize size, const TxlsDrawingContext& context) {
    const auto columnPixels = [&](int col) {
        // A width that was written to the sheet wins over the default. The result is at least 1,
        // as Cover divides by it.
        const auto found = context.Extent.ColumnWidths.find(col);
        const double digits =
            found == context.Extent.ColumnWidths.end() ? context.Sheet.DefColWidth + 1 : found->second;
        return std::max(digits * XlsDigitWidth(), 0.0) + 1;
    };
    const auto rowTwips = [&](int row) {
        const auto found = context.Extent.RowHeights.find(row);
        return std::max(found == context.Extent.RowHeights.end() ? context.Sheet.DefRowHeight * 20 : found->second,
                        1.0);
    };
    size *= image.Zoom / 100.0;
    const auto [lastCol, colOffset] = Cover(image.Col, 255, size.width(), 1024, columnPixels);
    // Row heights are in twips, so the picture's height is converted before it is measured against
    // them.
    const auto [lastRow, rowOffset] = Cover(image.Row, 65535, size.height() * kTwipsPerPixel, 256, rowTwips);

    // The number comes from the shape's id, which notes use up too: after two notes the first
    // image has id 3 and is called Image_2.
    const QByteArray title =
        TByteBuilder().Utf16(image.Title.isEmpty() ? Format("Image_%d", id - 1) : image.Title).U16(0);
    // Two of these properties have the title's size as their value, and each takes its own copy
    // from the data behind the table, hence title + title.
    const QByteArray properties = Properties({{0x007F, 0x00800000},
                                              {0x4104, picture},
                                              {0xC105, title.size()},
                                              {0x01BF, 0x00010000},
                                              {0x033F, 0x00100000},
                                              {0xC380, title.size()},
                                              {0x03BF, 0x00080000}},
                                             title + title);
    const QRect cells(QPoint(image.Col, image.Row), QPoint(lastCol, lastRow));
    return MakeShape(id, kPictureShape, properties + Anchor(kMoves, cells, {colOffset, rowOffset}), kPictureObject);
}

QRect ChartCells(const TxlsChartPosition& position, const QRect& written) {
    if (position.PositionType == cptCustom) {
        const auto& custom = position.CustomPosition;
        // Custom positions count from 1.
        return {QPoint(custom.X1 - 1, custom.Y1 - 1), QPoint(custom.X2 - 1, custom.Y2 - 1)};
    }
    const auto& place = position.AutoPosition;
    // Below the data, Left and Top are measured from the written cells: if the last row is 10 and
    // Top is 2, the chart starts in row 13. Beside the data, Left is measured from the last
    // column, but Top from the top of the sheet.
    const QPoint corner =
        place.Placement == cpBottom
            ? QPoint(std::max(written.left() + place.Left, 0), std::max(written.bottom() + place.Top, 0) + 1)
            : QPoint(std::max(written.right() + place.Left, 0) + 1, std::max(place.Top, 0));
    // The anchor's end has no offset, so the end cell itself is not covered: a Width of 5 from
    // column 6 ends at the left edge of column 11.
    return {corner, QPoint(std::max(corner.x() + place.Width, 0), std::max(corner.y() + place.Height, 0))};
}

TShape ChartShape(int id, const TxlsChart& chart, const TxlsDrawingContext& context) {
    const QByteArray properties = Properties({{0x007F, 0x01040104},
                                              {0x00BF, 0x00080008},
                                              {0x0181, 0x0800004E},
                                              {0x0183, 0x0800004D},
                                              {0x01BF, 0x00100010},
                                              {0x01C0, 0x0800004D},
                                              {0x01FF, 0x00080008},
                                              {0x023F, 0x00020000},
                                              {0x03BF, 0x00080000}});
    const QByteArray anchor = Anchor(kMovesAndSizes, ChartCells(chart.Position, context.Extent.Cells));
    TShape shape = MakeShape(id, kChartShape, properties + anchor, kChartObject);
    AddChartSubstream(shape.records, chart, context);
    return shape;
}

/// The containers that hold all of a sheet's shapes; they begin in the first shape's record.
QByteArray DrawingHead(const std::vector<TShape>& shapes) {
    // These bytes are written later, some in other records, but the containers' lengths must
    // include them from the start.
    qsizetype size = 0;
    for (const TShape& shape : shapes)
        size += shape.drawing.size() + shape.extra;
    const QByteArray patriarch =
        Mso(kShape, kContainer, 0,
            Mso(kGroupBounds, 1, 0, QByteArray(16, '\0')) + Mso(kShapeInfo, 2, 0, TByteBuilder().U32(kPatriarchId, 5)));
    // The group's own shape counts as well: three shapes give a count of 4 and 1027 as the last
    // id.
    const QByteArray info =
        Mso(kDrawingInfo, 0, 1, TByteBuilder().U32(shapes.size() + 1, kPatriarchId + shapes.size()));
    return Mso(kDrawing, kContainer, 0, info + Mso(kGroup, kContainer, 0, patriarch, size), size);
}

} // namespace

// Measured on the first call and kept from then on.
int XlsDigitWidth() {
    static const int width = DisplayTextWidth(u"0", {});
    return width;
}

int TxlsDrawingGroup::UsePicture(const QString& name) {
    const TxlsGraphic* graphic = pictures_.Find(name);
    // Pictures are told apart by address, so pictures_ must not move its graphics between calls.
    // An unknown name gives a null pointer, which is never stored, and so ends in the 0 below.
    auto stored = std::ranges::find(store_, graphic, &TStoredPicture::graphic);
    if (stored == store_.end()) {
        const std::optional<TxlsBlip> blip = graphic ? LoadBlip(*graphic) : std::nullopt;
        if (!blip)
            return 0;
        stored = store_.insert(stored, {graphic, *blip});
    }
    ++stored->references;
    return int(stored - store_.begin()) + 1;
}

void TxlsDrawingGroup::AddSheetDrawing(TBiffRecords& out, const TxlsDrawingContext& context) {
    std::vector<TShape> shapes;
    TBiffRecords notes;
    // Taken from the number of shapes so far, so a Note record must be made before its shape is
    // pushed, or the two ids would differ.
    const auto nextId = [&] { return int(shapes.size()) + 1; };
    for (const TxlsNote& note : context.Sheet.Notes) {
        if (!note.IsValid())
            continue;
        // It ends in its author, who has no name.
        notes.Words(TBiff::Note, note.Row - 1, note.Col - 1, 0, nextId(), 0, 0);
        shapes.push_back(NoteShape(nextId(), note, context));
    }
    // An image that is left out takes no id, so the numbers have no gaps.
    for (const TxlsImage& image : context.Sheet.Images) {
        if (const int picture = UsePicture(image.PictureName))
            shapes.push_back(ImageShape(nextId(), image, picture, store_[picture - 1].blip.Size, context));
    }
    for (const TxlsChart& chart : context.Sheet.Charts)
        shapes.push_back(ChartShape(nextId(), chart, context));
    hasCharts_ |= !context.Sheet.Charts.empty();
    shapeCount_ += int(shapes.size());

    // The exchange empties the head after the first shape. Each shape needs a Drawing record of
    // its own because its Obj record must come directly after its data.
    QByteArray head = DrawingHead(shapes);
    for (const TShape& shape : shapes)
        out.Add(TBiff::Drawing, QByteArray(std::exchange(head, {}) + shape.drawing)).Raw(shape.records);
    // The Note records wait until all shapes are out.
    out.Raw(notes);
}

void TxlsDrawingGroup::Save(TBiffRecords& out) const {
    if (shapeCount_ == 0)
        return;
    QByteArray content =
        Mso(kGroupInfo, 0, 0,
            TByteBuilder().U32(kPatriarchId + shapeCount_ + 1, 2, shapeCount_ + 1, 1, 1, shapeCount_ + 1));
    QByteArray entries;
    // Images refer to pictures by their place in store_, so the entries must be written in that
    // order.
    for (const auto& [graphic, blip, references] : store_) {
        const int instance = blip.Type == TxlsBlip::Jpeg ? 0x46A : blip.Type == TxlsBlip::Png ? 0x6E0 : 0x7A8;
        const QByteArray record =
            Mso(kFirstBlip + int(blip.Type), 0, instance, TByteBuilder().Zeros(17).Raw(blip.Data));
        TByteBuilder entry;
        // The size is that of the whole picture record with its header, and the references are the
        // number of images that use it.
        entry.U8(blip.Type, blip.Type).Zeros(16).U16(0xFF).U32(record.size(), references, 0).U8(0, 0, 0x3E, 0x02);
        entries += Mso(kStoreEntry, 2, blip.Type, entry + record);
    }
    // A workbook with notes or charts but no pictures has no picture store.
    if (!store_.empty())
        content += Mso(kPictureStore, kContainer, int(store_.size()), entries);
    content += Properties({{0x00BF, 0x00080008}, {0x0181, 0x08000009}, {0x01C0, 0x08000040}});
    content += Mso(kMenuColors, 0, 4, TByteBuilder().U32(0x0800000D, 0x0800000C, 0x08000017, 0x100000F7));
    out.Add(TBiff::DrawingGroup, Mso(kDrawingGroup, kContainer, 0, content));
}

} // namespace morvane
