/*
 * Checks the text helpers against exact results: string functions, masks, conversions, the stored
 * form of scrambled passwords, list templates, regular expressions, versions and dates. Simple
 * functions are compared through tables of actual and expected text. Functions that cut their
 * argument, and the objects that hold a match or a filter, are called in sequence on one variable,
 * so there the order of the lines is part of the test.
 */
#include "core/formats/file_types.h"
#include "core/system/version.h"
#include "core/text/conversions.h"
#include "core/text/date_text.h"
#include "core/text/lines.h"
#include "core/text/list_template.h"
#include "core/text/regular_expression.h"
#include "core/text/scramble.h"
#include "core/text/source_literals.h"
#include "core/text/strings.h"
#include "support/test_support.h"

namespace morvane {
namespace {

TEST(Strings, GiveTheseTexts) {
    // Lengths count UTF-16 units: cutting "a😀" to 2 would halve the emoji, so it is dropped whole.
    // A limit of 3 leaves no room for letters beside the dots, so they are left out. The list
    // functions differ on empty fields: SplitQuotedList drops the one between two commas, while
    // FromCommaText gives an empty last field after a closing comma.
    const std::pair<QString, QString> cases[] = {
        {JoinStrings({"", "a", "", "b"}, ","), "a,b"},
        {TruncateText("abcdefgh", 6), "abc..."},
        {TruncateText("abcdefgh", 3), "abc"},
        {TruncateText("a😀", 2), "a"},
        {AddEllipsis("Open...") + RemoveEllipsis("Save...") + RemoveEllipsis("a...bcd"), "Open...Savea...bcd"},
        {UnquoteText("'it''s' rest", u'\''), "it's"},
        {UnquoteText("'open", u'\''), "open"},
        {StripParentheses(" ( a ) ") + StripParentheses(" () "), " a  () "},
        {SplitQuotedList(R"(x,"a,b" ,,"c""d")", u',').join(u'|'), R"(x|a,b|c"d)"},
        {SplitByChars(",a;;b", u",;").join(u'|'), "a|b"},
        {FromCommaText(R"( a b , "c d",)").join(u'|'), "a|b|c d|"},
        {SplitLines("a\r\n\nb\rc\r\n").join(u'|'), "a||b|c"},
        {NormalizeLineBreaks("\n a\nb\r\n"), "a\r\nb"},
        {PrefixLines("a\n  b\n", "> ", false, true), "a\r\n> b"},
        {ProperCaseText("ÉTÉ_DE l'AN", u"_ "), "Été_De L'an"},
        {ReplaceMacros("%Name%.%EXT%", {"name", "ext"}, {"a", "csv"}), "a.csv"},
        {StripHtmlTags("<a\nhref=x>link</a> 1 < 2"), "link 1 < 2"},
        {MakeNumberedName(0, "Item", "x"), "Item_001_x"},
        {CharToText(u'\t') + CharToText(u'a') + CharToText(QChar(200)), "#9a#200"},
        {TextToChar(CharToText(u'€')), "€"},
        {UrlEncode("a b-é"), "a%20b%2D%C3%A9"},
        {HashText("", 2), "d41d8cd98f00b204e9800998ecf8427e"},
        {QuoteAsDelphiString("a'\r\nb"), "'a''' + #13#10 + \r\n'b'"},
        {QuoteAsCppString("\\\"\nb"), "\"\\\\\\\"\" \"\\n\"\r\n\"b\""},
        {QuoteAsJavaString("\\\"\nb"), "\"\\\\\\\"\" + \"\\n\" + \r\n\"b\""},
        {QuoteAsCSharpString("\"\r\nb"), "@\"\"\"\" + Environment.NewLine + \r\n@\"b\""},
        {GetFileTypeFilter(filePDF, true), "PDF files (*.pdf)|*.pdf|All files (*.*)|*.*"},
        {GetFileTypeFilter(FileTypeFromExtension("HTML")), "HTML files (*.html, *.htm)|*.html;*.htm"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
    // The filter for HTML also lists *.htm, but the lookup does not accept that second extension.
    EXPECT_EQ(ErrorOf([] { FileTypeFromExtension("htm"); }), "Unknown file extension");
}

TEST(Strings, CutAndReplaceInPlace) {
    // Each call works on what the one before it left: ",cd--X.x.x", then "X.x.x", "X.y.x" and
    // ".y.x". The last CutToken finds no comma, so it returns the whole rest and leaves the text
    // empty.
    QString text = ",,ab,cd--X.x.x";
    EXPECT_EQ(CutFirstWord(text, u","), "ab");
    EXPECT_EQ(CutToken(text, "--"), ",cd");
    // The search runs backwards from 4 in any case. The "x" at 4 lies outside it, so the one at 2
    // is replaced.
    EXPECT_EQ(ReplaceLastText(text, "X", "y", 4), 2);
    EXPECT_EQ(DeleteFirstText(text, "x"), 0);
    EXPECT_EQ(CutToken(text, ","), ".y.x");
    EXPECT_EQ(text, "");

    // An offset beyond the end gives the last line and not an error.
    for (const auto& [offset, line] : {std::pair{0, 0}, {5, 0}, {6, 1}, {99, 1}})
        EXPECT_EQ(LineIndexOfOffset({"abc", "de"}, offset), line) << offset;
}

TEST(Strings, MatchMasks) {
    // "A*B?c" needs a second try: with B at 1 the next letters do not fit, so the star has to
    // stretch until B is at 3.
    for (const char* mask : {"*", "A*B?c", "*bc**", "abab?C"})
        EXPECT_TRUE(MatchesMask(u"ababbc", QString(mask))) << mask;
    // A mask must cover the whole text, and "?" needs a character, so "ababbc?" fails at the end.
    for (const char* mask : {"", "a*b", "ababbc?", "b*"})
        EXPECT_FALSE(MatchesMask(u"ababbc", QString(mask))) << mask;
}

TEST(Conversions, ReadBooleansAndHexadecimalText) {
    EXPECT_TRUE(StrToBoolEx("y") && StrToBoolEx("2") && !StrToBoolEx("No"));
    EXPECT_THROW(StrToBoolEx("maybe"), EConvertError);
    quint8 bytes[3] = {};
    // Reading stops at "0x", which is no pair of hexadecimal digits. The result counts the bytes
    // converted, and the other two keep their zeros.
    EXPECT_EQ(HexToBuffer(u"aB0x01", bytes, 3), 1);
    EXPECT_EQ(BufferToHex(QByteArrayView(bytes, 3)), "AB0000");
    // The text must have two digits for each byte asked for; two digits for three bytes break that
    // precondition.
    EXPECT_THROW(HexToBuffer(u"aB", bytes, 3), EAssertionFailed);
    // One more than the largest int gives no value instead of wrapping to a negative number.
    EXPECT_FALSE(TryStrToInt(u"2147483648"));
}

TEST(Scramble, KeepsItsStoredForm) {
    // The alphabet is not that of standard Base64, which would give "Q2F0". Texts already stored
    // depend on it, so the exact characters are checked and not just the round trip.
    EXPECT_EQ(EncodeBase64("Cat"), "0V%T");
    EXPECT_EQ(EncodeBase64(QByteArray(2, '\0')), "```~");
    EXPECT_EQ(ScrambleText("Z"), "``~~");
    // Lengths of 0 to 3 bytes cover each way in which the last group of three can be filled.
    for (const char* password : {"", "a", "ab", "abc", "пароль 😀"})
        EXPECT_EQ(UnscrambleText(ScrambleText(password)), password);
    EXPECT_EQ(DecodeBase64(u"0V%T0") + DecodeBase64(u"abcd"), "");
}

TEST(ListTemplate, AlignsFieldsAndDropsBlankLines) {
    const QList<QStringList> rows = {{"ID", "INT"}, {"CUSTOMER_NAME", "VARCHAR"}, {"X", "BIT"}};
    // The comparison picks the column: 1 for "Type" and 0 for another field.
    const auto valueOf = [&](int index, const QString& field) { return rows[index][field == "Type"]; };
    TSTParser parser;
    EXPECT_EQ(parser.Execute("{Name}>> : {Type}", 2, valueOf, "\r\n"),
              "ID            : INT\r\nCUSTOMER_NAME : VARCHAR");
    // The width is taken from the rows that pass the filter, so "X" is padded to the two letters
    // of "ID" and not to the 13 of the row left out.
    parser.Filter = [](int index) { return index != 1; };
    parser.Transform = [](const QString&, QString& value) { value = value.toLower(); };
    EXPECT_EQ(parser.Execute("{Name}>> {Type}", 3, valueOf, ","), "id int,x  bit");
    EXPECT_THROW(parser.Execute("{Name", 1, valueOf, ","), EAssertionFailed);
}

TEST(RegularExpression, WalksMatchesAndSubstitutesGroups) {
    TRegularExpression expression(R"((\w+)=(\d+)?)");
    ASSERT_TRUE(expression.Exec("a=1; b="));
    ASSERT_TRUE(expression.ExecNext());
    EXPECT_EQ(expression.MatchPos(0), 5);
    // A group that took no part in the match has length -1, which tells it from one that matched
    // an empty text.
    EXPECT_EQ(expression.MatchLen(2), -1);
    EXPECT_FALSE(expression.ExecNext());
    // After a failed search there is no match to go on from, so a further call is an error.
    EXPECT_THROW(expression.ExecNext(), ERegularExpressionError);
    // Only the dollar form names a group; a backslash with a digit stays as it is.
    EXPECT_EQ(expression.Replace("a=1; b=2.", "$2\\1$1", true), "1\\1a; 2\\1b.");
    EXPECT_THROW(TRegularExpression("(").Exec("a"), ERegularExpressionError);
}

TEST(Version, PacksComparesAndParses) {
    // The last two digits are the fourth part and the two before them the third. Zeros at the end
    // are dropped, but two parts remain.
    EXPECT_EQ(TNvVersion(12000005).ToString() + " " + TNvVersion(12000100).ToString() + " " +
                  TNvVersion(12000000).ToString(),
              "12.0.0.5 12.0.1 12.0");
    // 99 is the highest fourth part, and it must not carry 9.0.1 up to 9.0.2.
    EXPECT_FALSE(TNvVersion(MakeVersionNumber(9, 0, 1, 99)).IsAtLeast(9, 0, 2));
    int major = 0, minor = 0, release = 0;
    EXPECT_TRUE(ParseVersion(R"((\d+)\.(\d+)\.(\d+))", "Server 17.0.11.7058", true, major, minor, release));
    EXPECT_EQ(FormatVersion(major, minor, release), "17.0.11");
}

TEST(DateText, ParsesByMaskAndReportsFailureApart) {
    // In these masks N is the minute and M the month. A two-digit year up to 49 falls in the 2000s
    // and 50 in the 1900s. A mask without a date gives 1899-12-30, and text after the end of the
    // mask is ignored, as with the time in the "Tue" case.
    const struct {
        const char *Mask, *Text, *Expected;
    } cases[] = {
        {"DD.MM.YYYY HH:NN", " 05.03.2024 10:15", "2024-03-05 10:15:00"},
        {"D.M.YYYY", "05.03.2024", "2024-03-05 00:00:00"},
        {"YYYY-M-D", "2024-3-5", "2024-03-05 00:00:00"},
        {"ddd, dd mmm yyyy", "Tue, 05 Mar 2024 10:00:00 GMT", "2024-03-05 00:00:00"},
        {"D MMMM YY", "5 march 49", "2049-03-05 00:00:00"},
        {"D.M.YY", "5.3.50", "1950-03-05 00:00:00"},
        {"HH:NN AM", "12:30 PM", "1899-12-30 12:30:00"},
        {"HH:NN AMPM", "12:30 AM", "1899-12-30 00:30:00"},
        {"HH:NN AP", "01:30 P", "1899-12-30 13:30:00"},
        {"HH:NN", "00:00", "1899-12-30 00:00:00"},
        {"yyyy-mm-ddThh:nn:ssZ", "2024-03-05T10:15:07Z", "2024-03-05 10:15:07"},
        {"YYYYMMDDTHHNNSS.ZZZ", "20240305T101507.250", "2024-03-05 10:15:07.25"},
        {"DD.MM.YYYY", "30.02.2024", "failure"},
        {"HH:NN", "noon", "failure"},
    };
    for (const auto& [mask, text, expected] : cases) {
        const std::optional<TTimestamp> value = StrToDateTimeByMask(mask, text, TLocale());
        // Midnight of the base date is a valid result, so failure is told by the empty optional
        // and not by a special time.
        EXPECT_EQ(value ? value->ToIso() : "failure", expected) << mask << " " << text;
    }
    EXPECT_EQ(LocalDateTimeToUnixTime(UnixTimeToLocalDateTime(1709647629)), 1709647629);
}

} // namespace
} // namespace morvane
