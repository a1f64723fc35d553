#pragma once

// Number forms that dBase and Access files share.

#include "platform/data/value.h"

namespace morvane {

/// The decimal that a run of digits spells when the last `scale` of them stand after the point.
TDecimal ScaledDecimal(bool negative, const std::string& digits, int scale);

/// A currency amount: a 64-bit count of ten-thousandths.
TDecimal CurrencyValue(QByteArrayView bytes);

} // namespace morvane
