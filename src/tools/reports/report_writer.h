/// The base of the writers that turn a report document into files: the page loops, progress and cancelling.
#pragma once

#include "settings/editor_model/highlighter.h"
#include "tools/reports/report_elements.h"

#include <functional>

namespace morvane {

/// The events of a report run; each fires only when set.
struct TReportEvents {
    std::function<void(int stage)> OnStage;
    std::function<void()> OnStep;
    std::function<void(int total)> OnStart;
    std::function<void()> OnRowDone;
    std::function<void(int rows)> OnTableStart;
};

enum TReportStage { rsRefreshing, rsBuildingLists, rsMakingPages, rsWritingPages };

class TReportWriter {
public:
    TReportWriter();
    virtual ~TReportWriter() = default;
    Q_DISABLE_COPY_MOVE(TReportWriter)

    void Write(TReportDocument& document);
    void SetOutputFolder(const QString& folder);
    const QString& OutputFolder() const { return outputFolder_; }

    TReportPageHeader* Header = nullptr;
    TReportPageFooter* Footer = nullptr;
    TCustomHighlighter Highlighter;
    TReportEvents Events;
    bool Cancelled = false;
    QString ReportName;

protected:
    virtual void BuildPages();
    virtual void WritePage(TReportPage& page);
    virtual void WriteHeader(TReportPage& page);
    virtual void WriteFooter(TReportPage& page);
    virtual void SavePage(TReportPage& page) = 0;
    virtual void Finish();
    virtual void BeginPage(TReportPage& page) = 0;
    virtual void EndPage(TReportPage& page) = 0;
    virtual void BeforeElement(TReportElement& element) = 0;
    virtual void AfterElement(TReportElement& element) = 0;
    virtual void WritePicture(TReportPicture& picture) = 0;
    virtual void WriteSpaces(TReportSpaces& spaces) = 0;
    virtual void WriteNewLine(TReportElement& element) = 0;
    virtual void StartFormatted(TReportElement& element) = 0;
    virtual void EndFormatted(TReportElement& element) = 0;
    virtual void WriteTable(TReportTable& table) = 0;
    virtual void WriteContentBlock(TReportContentBlock& block) = 0;
    virtual void WriteTextArea(TReportTextArea& area) = 0;
    virtual void WriteText(TReportElement& element) = 0;

    /// Sends the element to the operation of its kind.
    void WriteElement(TReportElement& element);
    /// Whether the style looks other than the default: fonts' flags and colours do not count.
    bool StyleDiffers(const TElementStyle& style) const;
    void Fire(const std::function<void()>& event) const {
        if (event)
            event();
    }
    void Fire(const std::function<void(int)>& event, int value) const {
        if (event)
            event(value);
    }

    TReportDocument* Document = nullptr;
    bool Formatted = false;
    TElementStyle DefaultStyle;

private:
    void WriteFrame(TReportPage& page, TReportPageFooter& frame);

    QString outputFolder_;
};

/// The name of a unit as styles write it: "%", "px" or "pt".
QString UnitName(quint8 unit);

} // namespace morvane
