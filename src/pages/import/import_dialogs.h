#pragma once

#include "pages/common/data_formats.h"
#include "pages/common/script_suite.h"
#include "pages/common/table_view.h"

namespace morvane {

class TImportReplacements;

/// The scripts that run before and after an import.
class TfrmImportCustomScripts : public TfrmScriptSuite {
    Q_OBJECT

public:
    explicit TfrmImportCustomScripts(TMetaDatabase* database, QWidget* parent = nullptr);

    QString GetBeforeImport() const { return GetScriptText(0); }
    void SetBeforeImport(const QString& text) { SetScriptText(0, text); }
    QString GetAfterImport() const { return GetScriptText(1); }
    void SetAfterImport(const QString& text) { SetScriptText(1, text); }
};

/// True to go on. Asks nothing when the message is empty or the flag is set; the user may set the flag.
bool ConfirmContinueAfterError(const QString& message, bool& dontAsk);

// Each dialog answers true on OK, which alone changes its arguments.

bool ShowScriptsDialog(QWidget* owner, QString& beforeImport, QString& afterImport, TMetaDatabase* database);
bool ShowReplacementsDialog(QWidget* owner, TImportReplacements& replacements);

} // namespace morvane
