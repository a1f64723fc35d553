#pragma once

#include <QString>

namespace morvane {

/// The characters that enclose an identifier, and those that make the enclosing necessary.
struct TDBACoreIdentManager {
    QChar OpenQuote = u'"';
    QChar CloseQuote = u'"';

    QString GetQuoteChars() const {
        return OpenQuote == CloseQuote ? QString(OpenQuote) : QString(OpenQuote) + CloseQuote;
    }
    static QString GetDelimiterChars() { return "\t\n\r !\"#$%&'()*+,-./:;<>?@[\\]^{|}~"; }
};

} // namespace morvane
