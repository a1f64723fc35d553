/// Lays out lines of text and a ruled table on the pages of a PDF document, from the top down.
#pragma once

#include "export/base/doc_export.h"
#include "export/writers/pdf/pdf_document.h"

namespace morvane {

struct TPDFCell {
    QString Text;
    TDocExportColAlign Align = ecaLeft;
    TColor Color = clBlack;
    TColor Background = clWhite;
};

class TPDFTable {
public:
    /// Starts the document. With `breaksTexts`, a text wider than its column takes several lines.
    TPDFTable(QIODevice& stream, const TPDFOptions& options, bool breaksTexts);

    /// Before the first row.
    void PlaceColumns(const TDocExportColumns& columns, bool withCaptions);
    void WriteHeader(const QStringList& lines);
    void WriteCaptions(const QStringList& captions);
    void WriteRecord(const std::vector<TPDFCell>& cells);
    /// Closes the table and ends the document.
    void Finish(const QStringList& footer);

    qint64 LostCharacterCount() const;

private:
    using TLines = QList<QByteArray>;

    void NarrowToPage(std::vector<int>& widths) const;
    int ColumnWidth(size_t column) const { return edges_[column + 1] - edges_[column]; }
    void WriteLines(const QStringList& lines, TPDFTypeface& face);
    void WriteRow(const std::vector<TPDFCell>& cells, TPDFTypeface& face);
    TLines BreakCell(const QString& text, size_t column, TPDFTypeface& face) const;
    void DrawCell(const TPDFCell& cell, size_t column, const TLines& lines, qsizetype height, const TPDFTypeface& face);
    int TextStart(QByteArrayView text, TDocExportColAlign align, size_t column, const TPDFTypeface& face) const;
    void ContinueOnNewPage(const TPDFTypeface& face);
    void DrawHorizontalLine();
    void DrawVerticalLines();

    const TPDFOptions options_;
    const TPDFBox box_;
    const bool breaksTexts_;
    TPDFTypeface dataFace_;
    TPDFTypeface captionFace_;
    TPDFTypeface headerFace_;
    TPDFTypeface footerFace_;
    TPDFDocument document_;
    /// The left edge of each column, and the right edge of the last.
    std::vector<int> edges_;
    int y_;
    /// Where the table began on this page.
    int tableTop_;
};

} // namespace morvane
