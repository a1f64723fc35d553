/*
 * Turns the values of a column into cell text, and text back into values. The constructor fixes at
 * most one mask from the column's type and format, and Write uses it for each value. Nulls, texts
 * and bytes are settled by the kind of the value before a mask is looked at. Parse goes by the
 * column type alone and uses neither the masks nor the export formats.
 */
#include "export/base/cell_formatter.h"

#include "platform/data/padded_digits.h"
#include "platform/text/code_page.h"

namespace morvane {
namespace {

/// Exact numbers keep every digit: the default mask would round them to two decimals.
bool KeepsOwnDigits(TFieldType type) {
    return type == ftLargeint || type == ftBCD || type == ftFMTBcd;
}

// UTF-8 is tried first because its rules reject most other text: a lone byte E9, for example, is
// not valid and is decoded by the ANSI code page.
QString BytesAsText(const QByteArray& bytes) {
    return bytes.isValidUtf8() ? QString::fromUtf8(bytes) : DecodeText(bytes, kCodePageAnsi);
}

/// Keeps the buffer of `out`, which a row's cell reuses for every record.
void Assign(QString& out, QStringView text) {
    std::copy(text.begin(), text.end(), PlaceUnits(out, 0, text.size()));
}

} // namespace

TCellFormatter::TCellFormatter(const TDocExportColumn& column, const TDocExportFormats& formats)
    : formats_(formats), type_(column.ColType) {
    // With neither mask set, Write falls through to the value's own text.
    if (formats.KeepOriginalFormat)
        return;
    // A format set on the column wins over the one for its type, except for the exact numbers
    // below, which take an empty mask in either case.
    const QString mask = column.Format.isEmpty() ? formats.FormatOf(type_) : column.Format;
    if (column.IsNumeric())
        numberMask_.emplace(KeepsOwnDigits(column.FieldType) ? QString() : mask, formats.Locale());
    else if (column.IsDateOrTime())
        dateMask_.emplace(mask, formats.Locale());
}

void TCellFormatter::Write(QString& out, const TValue& value) const {
    switch (value.Kind()) {
    case TValueKind::Null: return Assign(out, formats_.NULLString);
    case TValueKind::Text: return Assign(out, *value.GetIf<QString>());
    case TValueKind::Bytes: return Assign(out, BytesAsText(*value.GetIf<QByteArray>()));
    default: break;
    }
    if (numberMask_) {
        numberMask_->Write(out, 0, value);
    } else if (dateMask_) {
        dateMask_->Write(out, 0, value.ToTimestamp());
    } else if (type_ == ectBoolean && !formats_.KeepOriginalFormat) {
        Assign(out, value.ToBoolean() ? formats_.BooleanTrue : formats_.BooleanFalse);
    } else {
        // Empties the text without giving up its buffer; AppendText adds to what is there.
        out.resize(0);
        value.AppendText(out);
    }
}

TValue TCellFormatter::Parse(const QString& text) const {
    switch (type_) {
    case ectInteger:
    case ectBigint: return text.toLongLong();
    case ectFloat:
    case ectCurrency: {
        const std::optional<TDecimal> number = TNumberMask({}, TLocale::System()).Parse(text);
        return number ? TValue(*number) : TValue();
    }
    case ectDate:
    case ectTime:
    case ectDateTime: {
        // ISO is tried first, so such a text reads the same whatever the system locale is.
        std::optional<TTimestamp> moment = TTimestamp::FromIso(text);
        if (!moment)
            moment = ParseLocaleDateTime(text, TLocale::System());
        return moment ? TValue(*moment) : TValue();
    }
    default: return {};
    }
}

} // namespace morvane
