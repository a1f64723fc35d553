/// Turns the values of one column into text, with its mask compiled once.
#pragma once

#include "export/base/export_columns.h"
#include "platform/text/date_mask.h"
#include "platform/text/number_mask.h"

namespace morvane {

class TCellFormatter {
public:
    /// Borrows `formats`.
    TCellFormatter(const TDocExportColumn& column, const TDocExportFormats& formats);

    /// Makes `out` the value's text.
    void Write(QString& out, const TValue& value) const;
    /// The value that the text of a control spells in the column's type; NULL when it spells none.
    TValue Parse(const QString& text) const;

private:
    const TDocExportFormats& formats_;
    TDocExportColType type_;
    std::optional<TNumberMask> numberMask_;
    std::optional<TDateMask> dateMask_;
};

} // namespace morvane
