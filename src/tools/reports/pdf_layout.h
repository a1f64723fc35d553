/// A small layout engine for PDF: nested tables of cells that hold text runs, pictures and further tables, laid out
/// on A4 pages in points and written through Qt's PDF writer with the fonts embedded.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMargins>

#include <memory>
#include <vector>

class QIODevice;
class QPainter;

namespace morvane {

/// Millimetres in points, as whole numbers.
constexpr int MmToPoints(int millimetres) {
    return millimetres * 720 / 254;
}

enum TPdfAlign { paLeft, paRight, paCentre };
enum TPdfVerticalAlign { pvTop, pvMiddle, pvBottom };

class TPdfTable;

struct TPdfTextRun {
    QString Text;
    QFont Font;
    QColor Color;
    TPdfAlign Align = paLeft;
};

class TPdfCell {
public:
    explicit TPdfCell(int innerWidth) : innerWidth_(innerWidth) {}

    TPdfTable& AddTable(std::unique_ptr<TPdfTable> table, int x, int y);
    void AddImage(const QImage& image, int width, int height, int x, int y);
    void AddText(const QString& text, const QFont& font, const QColor& color, TPdfAlign align);
    /// Takes a table out again, to place it elsewhere.
    std::unique_ptr<TPdfTable> TakeTable(const TPdfTable& table);

    int InnerWidth() const { return innerWidth_; }
    /// The widths of the pictures already in the cell, side by side.
    int PicturesWidth() const;
    int ContentHeight() const;
    /// Paints the content with its top left at the point, and notes where a page may break.
    void Paint(QPainter* painter, double x, double y, std::vector<double>& breaks) const;

    QColor Background;
    int Indent = 0;
    TPdfVerticalAlign VerticalAlign = pvTop;

private:
    struct TPlaced {
        int X = 0, Y = 0;
        std::unique_ptr<TPdfTable> Table;
        QImage Image;
        int Width = 0, Height = 0;
    };
    struct TLine;
    /// While a document is saved, the lines and heights are worked out once and kept.
    const std::vector<TLine>& LayOutText() const;
    std::vector<TLine> BreakLines() const;

    int innerWidth_;
    mutable std::shared_ptr<const std::vector<TLine>> lines_;
    mutable quint64 linesSaving_ = 0, heightSaving_ = 0;
    mutable int height_ = 0;
    std::vector<TPlaced> placed_;
    std::vector<TPdfTextRun> runs_;
};

class TPdfRow {
public:
    TPdfCell& Cell(int index) const { return *cells_.at(index); }
    int CellCount() const { return int(cells_.size()); }

    QColor Background;

private:
    friend class TPdfTable;
    std::vector<std::unique_ptr<TPdfCell>> cells_;
    mutable quint64 heightSaving_ = 0;
    mutable int height_ = 0;
};

class TPdfTable {
public:
    explicit TPdfTable(std::vector<int> widths) : widths_(std::move(widths)) {}

    TPdfRow& AddRow();
    TPdfRow& LastRow();
    int RowCount() const { return int(rows_.size()); }
    TPdfRow& Row(int index) const { return *rows_.at(index); }
    const std::vector<int>& Widths() const { return widths_; }
    int Width() const;
    int Height() const;
    void Paint(QPainter* painter, double x, double y, std::vector<double>& breaks) const;

    /// -1 draws no grid.
    int GridWidth = -1;
    QColor GridColor = Qt::black;
    QMargins Padding;
    bool HeaderRow = false;
    QColor Background;

private:
    int RowHeight(const TPdfRow& row) const;

    std::vector<int> widths_;
    std::vector<std::unique_ptr<TPdfRow>> rows_;
};

struct TPdfPageSetup {
    int PageWidth = 210, PageHeight = 297;
    int Top = 5, Bottom = 5, Left = 5, Right = 5;
};

/// One column as wide as the page: a header cell, one body cell per page that a body starts, and a footer cell.
class TPdfDocument {
public:
    TPdfDocument() { Reset(); }

    void Reset();
    TPdfCell& Header() { return *header_; }
    TPdfCell& Footer() { return *footer_; }
    /// Made on first use of its index.
    TPdfCell& Body(int index);
    int BodyCount() const { return int(bodies_.size()); }
    /// The width inside the margins.
    int BodyWidth() const { return MmToPoints(Setup.PageWidth - Setup.Left - Setup.Right); }
    /// Writes every body that has content; raises when nothing names the file.
    void Save(QIODevice& device) const;

    TPdfPageSetup Setup;
    QString FileName;
    /// The document's title, which readers show in place of the file name.
    QString Title;

private:
    std::unique_ptr<TPdfCell> header_, footer_;
    std::vector<std::unique_ptr<TPdfCell>> bodies_;
};

} // namespace morvane
