/// Writes a LaTeX source file that holds the records as one ruled table.
#pragma once

#include "export/base/doc_export_text.h"

namespace morvane {

enum TLaTeXVersion { LaTeX209, LaTeX2e };
enum TLaTeXDocStyle { dsArticle, dsBook };

struct TLaTeXOptions {
    TLaTeXVersion LaTeXVersion = LaTeX2e;
    TLaTeXDocStyle DocumentStyle = dsArticle;
    QString DocumentParams = "a4paper";
    /// The page that the encoding weAnsi stands for; 0 or less is that of the user's locale.
    int CodePage = 0;
    QString Languages = "english";
};

class TDocExportLaTeX : public TDocExportFormatText {
public:
    TLaTeXOptions Options;
    /// Lines that follow the packages.
    QStringList Preambula;

protected:
    int OutputCodePage() const override;
    void BeginExport() override;
    void WriteCaptionRow() override;
    void WriteDataRow() override;
    void EndExport() override;
    QString EscapeText(const QString& text) const override;

private:
    void WritePreamble();
    void WriteTableRow(const QString& cells);
};

} // namespace morvane
