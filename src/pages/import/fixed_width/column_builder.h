#pragma once

#include "core/io/encoding.h"
#include "gui/frames/frame_base.h"
#include "import/options/source_columns.h"
#include "pages/common/value_rows.h"

namespace morvane {

class TDocImportTXTViewer;
class TfrmCoreGridPresentation;
class TImportTargetColumns;

/// A target column and the characters that feed it.
struct TTxtColumnBuilderFieldInfo {
    QString Name;
    TFixedWidthRange Range;
};

/// Lets the user draw the columns of a fixed-width file and give each to a column of the target.
class TfrmImportTXTColumnBuilder : public TfrmBase {
    Q_OBJECT

public:
    /// Raises when the file is not there.
    TfrmImportTXTColumnBuilder(const TImportTargetColumns& columns, TNvTextFileEncoding encoding,
                               const QString& fileName, QWidget* parent = nullptr);
    ~TfrmImportTXTColumnBuilder() override;

    /// Writes the map values, and lists each range that is in use once.
    void Apply(TImportTargetColumns& columns, QStringList& sourceColumns);

    QSize sizeHint() const override { return {980, 420}; }

private:
    using TFieldRows = TValueRows<TTxtColumnBuilderFieldInfo>;

    void ArrangeControls();
    TTxtColumnBuilderFieldInfo* CurrentField() const;
    void AddBorders(TFixedWidthRange range);
    void ShowCurrentRange();
    void TakeSelection();
    void RememberRanges();
    void MoveBorder(int from, int to);

    TOwned<TFieldRows> fields_ = Create<TFieldRows>();
    /// A drag starts from these at each step, so that the borders it passes keep their columns.
    QList<TFixedWidthRange> rangesBeforeDrag_;
    TfrmCoreGridPresentation* grid_;
    TDocImportTXTViewer* viewer_;
};

} // namespace morvane
