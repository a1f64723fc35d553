/// A font of a PDF export as one run uses it: its resource name, its bytes and its measures, in whole points.
#pragma once

#include "export/options/pdf_options.h"
#include "platform/text/code_page.h"

#include <array>

namespace morvane {

class TPDFTypeface {
public:
    TPDFTypeface(const QByteArray& resourceName, const TPDFFont& font, double rowSpacing);

    const QByteArray& ResourceName() const { return resourceName_; }
    int Size() const { return font_.Size(); }
    TColor Color() const { return font_.Color(); }
    /// The font's dictionary.
    QByteArray Dictionary() const;

    /// One byte for each character.
    QByteArray Encode(QStringView text) { return encoder_.Encode(text); }
    qint64 LostCharacterCount() const { return encoder_.LostCount(); }

    double CharWidth(char code) const { return widths_[quint8(code)] * Size() / 1000.0; }
    int TextWidth(QByteArrayView text) const;
    /// The width of `count` average characters.
    int AverageWidth(double count) const { return int(Size() * count * widthSum_ / 256 / 1000); }

    /// From one baseline to the next.
    int LineStep() const { return int(Size() * (rowSpacing_ / 2 + 1)); }
    /// From the last baseline of a row to its grid line.
    int HalfGap() const { return int(Size() * rowSpacing_ / 2); }
    int RowHeight() const { return int(Size() * (rowSpacing_ + 1)); }

private:
    QByteArray UserFontDictionary() const;

    QByteArray resourceName_;
    TPDFFont font_;
    double rowSpacing_;
    TTextEncoder encoder_;
    /// In thousandths of the size.
    std::array<int, 256> widths_;
    int widthSum_ = 0;
};

/// Cuts a text into lines for a cell of `width` points. Words are not kept together. There is at least one line.
/// `slack` is the room beside the cell's text that its longest line may take.
QList<QByteArray> BreakPDFText(const QByteArray& text, const TPDFTypeface& face, int width, int slack);

} // namespace morvane
