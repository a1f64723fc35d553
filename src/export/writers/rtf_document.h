/// The frame of an RTF document, with its tables of fonts and colours.
#pragma once

#include "export/base/export_writer.h"
#include "export/options/rtf_options.h"
#include "platform/files/file.h"

namespace morvane {

/// The control words of a style; those that do not apply are empty.
struct TRTFStyleWords {
    QString Alignment;
    QString Highlight;
    QString Background;
    /// Font, colour and font style, with the blank that ends them.
    QString Run;
};

/// The tables stand before the text but grow with it, so the writer's output waits in a spool until Close.
class TRTFDocument {
public:
    TRTFDocument(TDocExportWriter& writer, const QStringList& fontNames);

    /// These add the fonts and colours that the tables lack.
    QString GetFontWords(const TExportFont& font);
    TRTFStyleWords GetStyleWords(const TrtfStyle& style);

    void Close();

private:
    QString GetColorWord(const QString& word, TColor color);

    TDocExportWriter& writer_;
    QIODevice& target_;
    std::unique_ptr<TOutputFile> body_ = CreateSpoolFile();
    QStringList fontNames_;
    QList<TColor> colors_{clBlack};
};

/// Every character becomes a Unicode escape, so that none can be taken for markup.
QString EncodeRTFText(QStringView text);

} // namespace morvane
