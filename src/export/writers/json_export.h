/// Writes one JSON object with the fields and the rows, every value as a string.
#pragma once

#include "export/base/doc_export_text.h"

namespace morvane {

class TDocExportJSON : public TDocExportText {
public:
    TWriterTraits Traits() const override { return {.TakesCaptions = false, .TakesUserFormats = false}; }

protected:
    void BeginExport() override;
    void WriteCaptionRow() override;
    void BeforeExport() override;
    void WriteDataRow() override;
    void AfterExport() override;
    void EndExport() override;
    QString EscapeText(const QString& text) const override;

private:
    /// The position of the first unit that needs an escape; the size of the text if none does.
    qsizetype FirstToEscape(QStringView text) const;
    void AppendEscapedText(QString& out, QStringView text) const;
    /// For the 8-bit encodings, whose values pass the encoder one by one.
    void WriteEncodedRow();
    /// For a text that starts with a unit to escape; needs room for the text at `out`.
    char* PutEscapedText(char* out, QStringView text);

    /// Readers expect Unicode, so a file in an 8-bit encoding is kept to ASCII.
    bool asciiOnly_ = false;
    /// The escaped keys of a row.
    QStringList keys_;
    /// For each column, all that stands between the value before and its own. Like the start and end of a row, it is
    /// encoded once, so that only the values pass the encoder row by row.
    std::vector<TReadyBytes> valueLeads_;
    TReadyBytes firstRowStart_;
    TReadyBytes nextRowStart_;
    TReadyBytes rowEnd_;
    bool hasRows_ = false;
    TRowBytes rows_;
    QByteArray line_;
    QString value_;
};

} // namespace morvane
