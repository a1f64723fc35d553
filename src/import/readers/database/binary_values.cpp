#include "import/readers/database/binary_values.h"

#include "import/readers/byte_cursor.h"

namespace morvane {

TDecimal ScaledDecimal(bool negative, const std::string& digits, int scale) {
    const QString text = QString::fromStdString(digits).rightJustified(scale + 1, u'0');
    return *TDecimal::Parse(
        QString((negative ? "-" : "") + text.chopped(scale) + (scale > 0 ? "." : "") + text.last(scale)));
}

TDecimal CurrencyValue(QByteArrayView bytes) {
    constexpr int kScale = 4;
    const auto count = NumberAt<qint64>(bytes);
    const auto magnitude = static_cast<quint64>(count);
    return ScaledDecimal(count < 0, std::to_string(count < 0 ? 0 - magnitude : magnitude), kScale);
}

} // namespace morvane
