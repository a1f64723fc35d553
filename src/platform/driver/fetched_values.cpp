#include "platform/driver/fetched_values.h"

#include <QStringDecoder>

#include <array>
#include <charconv>

namespace morvane {

void AssignUtf8(QString& text, std::string_view utf8) {
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    text.resize(qsizetype(utf8.size()) + 1);
    QChar* start = text.data();
    text.resize(decoder.appendToBuffer(start, {utf8.data(), qsizetype(utf8.size())}) - start);
}

double WidenFloat(float value) {
    std::array<char, 32> digits;
    double widened = value;
    std::from_chars(digits.data(), std::to_chars(digits.begin(), digits.end(), value).ptr, widened);
    return widened;
}

} // namespace morvane
