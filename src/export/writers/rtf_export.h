/// Writes the records as one table of an RTF document.
#pragma once

#include "export/base/doc_export_text.h"
#include "export/options/rtf_options.h"

#include <map>

namespace morvane {

class TRTFDocument;

class TDocExportRTF : public TDocExportFormatText {
public:
    TDocExportRTF();
    ~TDocExportRTF() override;

    TRTFOptions Options;
    /// Each handler changes a copy of the style, which serves for that part alone.
    std::function<void(TrtfStyle& style)> OnGetHeaderStyle;
    std::function<void(int colNo, TrtfStyle& style)> OnGetCaptionStyle;
    std::function<void(qint64 row, int col, TrtfStyle& style)> OnGetDataStyle;
    std::function<void(TrtfStyle& style)> OnGetFooterStyle;

    TWriterTraits Traits() const override { return {.TakesFormats = true, .TakesWidths = true, .TakesAligns = true}; }

protected:
    /// RTF is ASCII, whatever the encoding.
    int OutputCodePage() const override { return kCodePageUtf8; }
    void BeginExport() override;
    void WriteCaptionRow() override;
    void BeforeExport() override;
    void WriteDataRow() override;
    void EndExport() override;
    QString EscapeText(const QString& text) const override;
    QString GetColCaption(const TDocExportColumn& column) override;
    QString FormatCell(const QString& escaped, const TDocExportColumn& column) override;

private:
    void WriteRowDefinition();
    void WriteBlock(const QStringList& lines, TrtfStyle style, const std::function<void(TrtfStyle&)>& onGetStyle,
                    bool isFooter);
    const TrtfStyle& DataStyleOf(const TDocExportColumn& column) const;
    QString DataCellStart(const TrtfStyle& style, const TDocExportColumn& column);

    std::unique_ptr<TRTFDocument> document_;
    /// DataCellStart of the options' own styles, by style and column alignment.
    std::map<std::pair<const TrtfStyle*, TDocExportColAlign>, QString> cellStarts_;
};

} // namespace morvane
