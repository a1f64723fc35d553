#pragma once

#include "import/readers/database/dbf_memo_file.h"
#include "import/readers/database/table_reader.h"
#include "platform/text/code_page.h"

namespace morvane {

/// Reads dBase III, dBase IV and FoxPro tables. Deleted records are passed over.
class TDocImportDBF : public TTableImport {
public:
    /// Code page 0 takes the page that the table names.
    TDocImportDBF(const QString& fileName, int codePage);

protected:
    bool ReadRecord() override;

private:
    static constexpr int kNoBit = -1;

    struct TDbfField {
        char Type = 0;
        int Offset = 0;
        int Size = 0;
        // Visual FoxPro keeps these two facts about a value as bits of a hidden field.
        int NullBit = kNoBit;
        int IsShortBit = kNoBit;
    };

    void ReadFields(QByteArrayView descriptors);
    bool IsFlagSet(int bit) const;
    TValue FieldValue(const TDbfField& field);
    TValue MemoValue(QByteArrayView pointer, bool isText);

    TSourceFile file_;
    std::optional<TTextDecoder> decoder_; // once the header has named the table's page
    quint8 version_ = 0;
    qint64 recordsLeft_ = 0;
    int recordSize_ = 0;
    std::vector<TDbfField> fields_;
    TDbfField flagsField_;
    QByteArray record_;
    std::optional<TDbfMemoFile> memos_; // opened on demand: the other columns can be read without it
};

} // namespace morvane
