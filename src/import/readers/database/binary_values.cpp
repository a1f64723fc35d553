#include "import/readers/database/binary_values.h"

#include "import/readers/byte_cursor.h"

namespace morvane {

TDecimal ScaledDecimal(bool negative, const std::string& digits, int scale) {
    std::string text = std::string(scale + 1, '0') + digits;
    if (scale > 0)
        text.insert(text.size() - scale, ".");
    return *TDecimal::Parse(std::string_view((negative ? "-" : "") + text));
}

TDecimal CurrencyValue(QByteArrayView bytes) {
    constexpr int kScale = 4;
    const auto count = NumberAt<qint64>(bytes);
    const auto magnitude = static_cast<quint64>(count);
    return ScaledDecimal(count < 0, std::to_string(count < 0 ? 0 - magnitude : magnitude), kScale);
}

} // namespace morvane
