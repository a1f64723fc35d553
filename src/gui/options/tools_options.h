/// The options of the SQL tools and the data grids, as pages of the options dialog.
#pragma once

#include "gui/options/options_frame.h"

namespace morvane {

// The pages' identifiers, by which a window opens the dialog at its own page.
inline constexpr int kToolsPageId = 3000;
inline constexpr int kDataGridsPageId = 3010;
inline constexpr int kSQLEditorPageId = 3030;
inline constexpr int kSQLScriptPageId = 3040;
inline constexpr int kQueryBuilderPageId = 3050;
inline constexpr int kBlobViewerPageId = 3060;
inline constexpr int kReportDesignerPageId = 3120;
inline constexpr int kTableEditorPageId = 4010;

class TfrmToolsOptions : public TfrmOptions {
    Q_OBJECT

public:
    explicit TfrmToolsOptions(QWidget* parent = nullptr);

protected:
    void CreatePages() override;
};

} // namespace morvane
