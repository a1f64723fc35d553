/// The objects of a PDF 1.3 file. Pages go into the stream as they are drawn; all else follows them at the end.
#pragma once

#include "export/writers/pdf/pdf_typeface.h"

#include <vector>

class QIODevice;

namespace morvane {

class TPDFDocument {
public:
    /// Writes the file's header. All pages have the same two boxes.
    TPDFDocument(QIODevice& stream, const TPDFBox& mediaBox, const TPDFBox& trimBox);

    /// Borrows the font.
    void AddFont(const TPDFTypeface& face);
    /// Ends the page before.
    void NewPage();
    void EndDocument();

    void TextOut(const TPDFTypeface& face, int x, int y, TColor color, QByteArrayView text);
    void DrawLine(double x1, double y1, double x2, double y2, double width, TColor color);
    void FillRect(TColor color, double x, double y, double width, double height);
    void SetStrokeColor(TColor color);
    void SetFillColor(TColor color);

private:
    void Write(QByteArrayView bytes);
    int StartObject();
    int WriteObject(const QByteArray& content);
    void EndPage();
    int WriteResources();
    int WritePages(int resources);
    void WriteCrossReferences(int catalog);

    QIODevice& stream_;
    TPDFBox mediaBox_;
    TPDFBox trimBox_;
    qint64 size_ = 0;
    /// Of object 1 first.
    std::vector<qint64> offsets_;
    /// The number of each page's content stream.
    std::vector<int> pageStreams_;
    std::vector<const TPDFTypeface*> fonts_;
    /// Where the open page's operators begin; -1 between pages.
    qint64 pageStart_ = -1;
    TColor strokeColor_ = clBlack;
    TColor fillColor_ = clBlack;
};

} // namespace morvane
