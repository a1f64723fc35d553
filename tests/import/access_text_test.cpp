#include "import/readers/database/access_text.h"
#include "support/test_support.h"

namespace morvane {

// An Access 97 file stores its texts in code page 1252, as the bytes below stand in a row.
TEST(AccessText, BytesThatCodePage1252LeavesUndefinedBecomeTheControlCharactersOfTheirNumbers) {
    MdbFile file{};
    file.jet_version = MDB_VER_JET3;
    MdbHandle mdb{};
    mdb.f = &file;
    mdb_iconv_init(&mdb);
    const QByteArray text = AccessTextToUtf8(&mdb, "a\x81\x8D\x8F\x90\x9D\xE9\x80z");
    mdb_iconv_close(&mdb);
    EXPECT_EQ(QString::fromUtf8(text), u"a\u0081\u008D\u008F\u0090\u009D\u00E9\u20ACz");
}

} // namespace morvane
