/*
 * Two text helpers are checked against literal results: one swaps single characters through a
 * callback, the other puts a text between quotes and doubles the closing quote inside it.
 */
#include "platform/text/quoting.h"
#include "support/test_support.h"

namespace morvane {

TEST(Quoting, EscapesWithEitherFormOfReplacement) {
    const auto entity = [](char16_t unit) { return unit == u'<' ? u"&lt;" : nullptr; };
    // A null result, be it a pointer or a view, keeps the character as it is.
    const auto doubled = [](char16_t unit) { return unit == u';' ? QStringView(u";;") : QStringView(); };
    EXPECT_EQ(Escaped(u"a<b<", entity), "a&lt;b&lt;");
    EXPECT_EQ(Escaped(u";x;", doubled), ";;x;;");
    EXPECT_EQ(Escaped(u"", doubled), "");
}

TEST(Quoting, DoublesTheClosingQuoteOnly) {
    struct TCase {
        QString Text;
        QChar Open, Close;
        QString Quoted;
    };
    // In "[x]]" the opening bracket stays single, while the two closing ones become four and the
    // final quote makes five.
    const TCase cases[] = {
        {"", u'\'', u'\'', "''"},
        {"it's", u'\'', u'\'', "'it''s'"},
        {"\"a\"\"", u'"', u'"', "\"\"\"a\"\"\"\"\""},
        {"[x]]", u'[', u']', "[[x]]]]]"},
        {"[x", u'[', u']', "[[x]"},
    };
    for (const TCase& c : cases) {
        QString out;
        AppendQuoted(out, c.Text, c.Open, c.Close);
        EXPECT_EQ(out, c.Quoted) << c.Text.toStdString();
        // WideQuoteText takes a single quote character, so bracket pairs cannot go through it.
        if (c.Open == c.Close) {
            EXPECT_EQ(WideQuoteText(c.Text, c.Open), c.Quoted);
        }
    }
}

} // namespace morvane
