#pragma once

#include "gui/frames/frame_base.h"
#include "import/options/replacements.h"
#include "pages/common/value_rows.h"

namespace morvane {

class TfrmCoreGridPresentation;

/// Edits a copy of a list of replacements. It is valid while each of them has a text to find.
class TfrmImportColumnReplacements : public TfrmBase, public IValidatable {
    Q_OBJECT

public:
    explicit TfrmImportColumnReplacements(QWidget* parent = nullptr);
    ~TfrmImportColumnReplacements() override;

    void SetReplacements(const TImportReplacements& replacements) { rows_->SetValues(replacements); }
    TImportReplacements GetReplacements();
    bool IsValid() const override;

    QSize sizeHint() const override { return {520, 280}; }

private:
    void AddRow();

    TOwned<TValueRows<TDocImportReplacement>> rows_ = Create<TValueRows<TDocImportReplacement>>();
    TfrmCoreGridPresentation* grid_;
};

} // namespace morvane
