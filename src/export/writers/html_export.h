/// Writes the records as an HTML table, in one page or in numbered pages with navigation and an index.
#pragma once

#include "export/base/doc_export_text.h"
#include "export/options/html_options.h"
#include "platform/files/file.h"

namespace morvane {

class TDocExportHTML : public TDocExportFormatText {
public:
    TDocExportHTML();

    TUsingCSS UsingCSS = usInternal;
    /// Relative to the pages. When it is empty the file is named after the first page.
    QString CSSFileName;
    bool OverwriteCSSFile = true;
    THTMLOptions HTMLOptions;
    TTableOptions TableOptions;
    /// Rows per page file; 0 or less gives one file.
    int MaxRecords = 0;
    /// With page files, FileName becomes an index of them.
    bool GenerateIndex = false;
    TDocExportHTMLNavigation Navigation;
    bool BoolAsCheckBox = false;
    /// Off lets markup in the values through.
    bool InterpretTags = true;
    TGetCellParamsEvent OnGetCellParams;

    THTMLTemplate HTMLTemplate() const { return template_; }
    /// Overwrites the colours, unless it is htCustom.
    void SetHTMLTemplate(THTMLTemplate value);

    TWriterTraits Traits() const override { return {.TakesFormats = true, .TakesAligns = true}; }

protected:
    void BeginExport() override;
    void WriteDataRow() override;
    void AfterExport() override;
    void EndExport() override;
    QString EscapeText(const QString& text) const override;
    QString FormatCell(const QString& escaped, const TDocExportColumn& column) override;
    QString GetShowFileName() const override;

private:
    /// Where a page file takes its navigation bars, which can be written only once the pages are counted.
    struct THTMLPageOption {
        qint64 TopPos = -1;
        qint64 BottomPos = -1;
    };

    bool UsesPages() const { return MaxRecords > 0 && !FileName.isEmpty(); }
    QString PageFileName(qint64 page) const;
    void StartPage();
    void FinishPage();
    void ClosePageFile();
    void WritePageHead(const QString& fileName);
    void WriteStyle();
    void WriteCSSFile(const QString& pageFileName);
    void WriteTableStart();
    void WriteTableEnd();
    void WritePageEnd();
    void WriteIndex();
    void InsertNavigation(qint64 page);
    QString CellContent(const QString& escaped, const TDocExportColumn& column) const;

    THTMLTemplate template_ = htClassic;
    QStringList styleLines_;
    /// The style sheet as the pages link it; empty until it is written.
    QString cssLink_;
    std::vector<THTMLPageOption> pages_;
    QIODevice* mainStream_ = nullptr;
    std::unique_ptr<TOutputFile> pageFile_;
    qint64 rowsOnPage_ = 0;
    QString line_;
};

} // namespace morvane
