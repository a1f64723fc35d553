/*
 * Emits a PDF file front to back without ever seeking: Write counts the bytes in size_, and
 * StartObject records that count as the object's offset. Drawing calls append operators to the
 * content stream of the open page, so they belong between NewPage and EndDocument. EndDocument
 * then writes fonts, resources, page tree, page objects and catalog, and last the table of
 * offsets. Objects refer to each other by number, some of them before they are written, so the
 * order of writing matters.
 */
#include "export/writers/pdf/pdf_document.h"

#include "platform/files/file.h"
#include "platform/text/format.h"

namespace morvane {
namespace {

template <class... TArguments>
QByteArray Bytes(const char* pattern, const TArguments&... arguments) {
    return Format(pattern, arguments...).toLatin1();
}

/// With one decimal, and a blank after it.
QByteArray Coordinate(double value) {
    // Works on whole tenths, with the sign set apart, since -0.5 would lose it in the division:
    // -3.25 becomes 33 tenths and then "-3.3 ". PDF does not accept exponents, which this form
    // cannot produce.
    const qint64 tenths = qRound64(std::abs(value) * 10);
    return QByteArray::number(tenths / 10)
        .prepend(value < 0 ? "-" : "")
        .append('.')
        .append(char('0' + tenths % 10))
        .append(' ');
}

QByteArray ColorOperator(TColor color, const char* name) {
    return Bytes("%.6f %.6f %.6f %s\r", RedOf(color) / 255.0, GreenOf(color) / 255.0, BlueOf(color) / 255.0, name);
}

QString BoxText(const TPDFBox& box) {
    return Format("[%d %d %d %d]", box.Left, box.Bottom, box.Right, box.Top);
}

// Brackets and backslashes would end or alter the literal, so a(b becomes (a\(b). The cast to
// quint8 keeps bytes from 0x80 up, which are negative where char is signed, from being taken for
// control characters.
QByteArray StringLiteral(QByteArrayView text) {
    QByteArray literal = "(";
    for (const char code : text) {
        if (code == '\\' || code == '(' || code == ')')
            literal += '\\';
        // The fonts have nothing to show for a control character, so a tab would join its neighbours.
        literal += quint8(code) < ' ' ? ' ' : code;
    }
    return literal + ')';
}

} // namespace

TPDFDocument::TPDFDocument(QIODevice& stream, const TPDFBox& mediaBox, const TPDFBox& trimBox)
    : stream_(stream), mediaBox_(mediaBox), trimBox_(trimBox) {
    // Offsets count from this first byte, so the header has to stand at the start of the file.
    Write("%PDF-1.3\r");
}

void TPDFDocument::Write(QByteArrayView bytes) {
    WriteBytes(stream_, bytes);
    size_ += bytes.size();
}

int TPDFDocument::StartObject() {
    // The offset is stored before the object's first byte goes out, and the new count is the
    // object's number, so numbers start at 1.
    offsets_.push_back(size_);
    Write(Bytes("%d 0 obj\r", offsets_.size()));
    return int(offsets_.size());
}

int TPDFDocument::WriteObject(const QByteArray& content) {
    const int number = StartObject();
    Write(content + "\rendobj\r");
    return number;
}

void TPDFDocument::AddFont(const TPDFTypeface& face) {
    // Pages select a font by its resource name, so two faces with one name could not be told
    // apart. The face is read again in EndDocument and must live until then.
    if (std::ranges::count(fonts_, face.ResourceName(), &TPDFTypeface::ResourceName) > 0)
        throw EError(Format("Font %s already exists", face.ResourceName().constData()));
    fonts_.push_back(&face);
}

void TPDFDocument::NewPage() {
    EndPage();
    // The stream refers to its length as the object with the next number, so no other object may
    // be started before EndPage writes it.
    pageStreams_.push_back(StartObject());
    // The length is the next object. This one keyword must be followed by LF: CR alone will not do.
    Write(Bytes("<< /Length %d 0 R >>\rstream\r\n", pageStreams_.back() + 1));
    pageStart_ = size_;
    // Each page starts with black in the PDF graphics state, and the remembered colours have to
    // match it, or a needed colour operator would be skipped.
    strokeColor_ = fillColor_ = clBlack;
}

void TPDFDocument::EndPage() {
    // Makes the call harmless when no page is open, as before the first page.
    if (pageStart_ < 0)
        return;
    // Taken before "endstream" is written, so the length covers the operators alone.
    const qint64 length = size_ - std::exchange(pageStart_, -1);
    Write("endstream\rendobj\r");
    WriteObject(Bytes("%d ", length));
}

void TPDFDocument::TextOut(const TPDFTypeface& face, int x, int y, TColor color, QByteArrayView text) {
    // PDF paints text with the fill colour, so texts and rectangles share fillColor_.
    if (color != fillColor_)
        SetFillColor(color);
    Write("BT\r/" + face.ResourceName() + ' ' + QByteArray::number(face.Size()) + " Tf\r" + QByteArray::number(x) +
          ' ' + QByteArray::number(y) + " Td " + StringLiteral(text) + " Tj\rET\r");
}

void TPDFDocument::DrawLine(double x1, double y1, double x2, double y2, double width, TColor color) {
    if (color != strokeColor_)
        SetStrokeColor(color);
    Write(Coordinate(x1) + Coordinate(y1) + "m \r" + Coordinate(x2) + Coordinate(y2) + "l \r" + Coordinate(width) +
          "w \rS\r");
}

void TPDFDocument::FillRect(TColor color, double x, double y, double width, double height) {
    if (color != fillColor_)
        SetFillColor(color);
    Write(Coordinate(x) + Coordinate(y) + Coordinate(width) + Coordinate(height) + "re f\r");
}

void TPDFDocument::SetStrokeColor(TColor color) {
    Write(ColorOperator(strokeColor_ = color, "RG"));
}

void TPDFDocument::SetFillColor(TColor color) {
    Write(ColorOperator(fillColor_ = color, "rg"));
}

void TPDFDocument::EndDocument() {
    EndPage();
    const int outlines = WriteObject("<< /Type /Outlines\r/Count 0\r>>");
    // The resources are written first because each page object names them; the catalog follows the
    // page tree for the same reason.
    const int pageTree = WritePages(WriteResources());
    WriteCrossReferences(
        WriteObject(Bytes("<< /Type /Catalog \r/Pages %d 0 R \r/Outlines %d 0 R \r>>", pageTree, outlines)));
}

int TPDFDocument::WriteResources() {
    QByteArray fonts;
    for (const TPDFTypeface* face : fonts_)
        fonts += Bytes("/%s %d 0 R ", face->ResourceName().constData(), WriteObject(face->Dictionary()));
    return WriteObject("<< /Font <<" + fonts + " >> /ProcSet [ /PDF /Text ] >>");
}

int TPDFDocument::WritePages(int resources) {
    // The tree lists pages that do not exist yet, by counting on. After 9 objects the tree is
    // number 10 and two pages are 11 and 12, so nothing else may be written in between.
    const int pageTree = int(offsets_.size()) + 1;
    QByteArray kids;
    for (int page = 1; page <= int(pageStreams_.size()); ++page)
        kids += Bytes("%d 0 R ", pageTree + page);
    WriteObject(Bytes("<< /Type /Pages\r/Count %d\r/Kids [", pageStreams_.size()) + kids + "]\r>>");
    for (const int contents : pageStreams_)
        WriteObject(
            Bytes("<< /Type /Page\r/Parent %d 0 R\r/Resources %d 0 R\r/MediaBox %s\r/TrimBox %s\r/Contents %d 0 R\r>>",
                  pageTree, resources, BoxText(mediaBox_), BoxText(trimBox_), contents));
    return pageTree;
}

void TPDFDocument::WriteCrossReferences(int catalog) {
    const qint64 start = size_;
    // Entry 0 heads the list of free objects and is counted too, hence the + 1. Each entry must be
    // exactly 20 bytes, which is why a blank precedes the CR.
    Write(Bytes("xref\r0 %d\r0000000000 65535 f \r", offsets_.size() + 1));
    for (const qint64 offset : offsets_)
        Write(Bytes("%.10d 00000 n \r", offset));
    Write(Bytes("trailer\r<< /Size %d\r/Root %d 0 R\r>>\rstartxref\r%d\r", offsets_.size() + 1, catalog, start) +
          "%%EOF");
}

} // namespace morvane
