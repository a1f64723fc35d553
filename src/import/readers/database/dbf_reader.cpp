/*
 * Decodes a table of fixed-size records that follow a header and a list of field descriptors. The
 * constructor reads in file order and leaves the file at the first record. `ReadFields` works out
 * where each field lies in a record and adds a column for each visible one, so an index into
 * `fields_` is also a column number. `ReadRecord` loads a record into `record_`, from which
 * `FieldValue` cuts the bound fields and converts them by type. Long values go on through
 * `MemoValue` to the memo file.
 */
#include "import/readers/database/dbf_reader.h"

#include "import/readers/byte_cursor.h"
#include "import/readers/database/binary_values.h"
#include "import/readers/database/dbf_code_pages.h"

namespace morvane {

namespace {

constexpr int kHeaderSize = 32;
constexpr int kDescriptorSize = 32;
constexpr int kNameSize = 11;
constexpr int kLanguageDriverOffset = 29;
constexpr char kEndOfDescriptors = 0x0D;
constexpr char kDeletedMark = '*';
constexpr char kEndOfFileMark = 0x1A;
constexpr quint8 kNullableFlag = 0x02;
constexpr qint64 kJulianDayOfSerialZero = 2415019;
constexpr double kMillisecondsPerDay = 86'400'000;

bool IsVisualFoxPro(quint8 version) {
    return version >= 0x30 && version <= 0x32;
}

bool IsKnownVersion(quint8 version) {
    constexpr quint8 kLevelBits = 0x07;
    const int level = version & kLevelBits;
    // 0x83 and 0x8B pass by their low three bits, which are 3 in both. 0x30 to 0x32 have 0 to 2
    // there and need the test of their own.
    return level == 3 || level == 5 || IsVisualFoxPro(version);
}

QByteArrayView WithoutPadding(QByteArrayView bytes) {
    while (bytes.endsWith(' ') || bytes.endsWith('\0'))
        bytes.chop(1);
    return bytes;
}

QString TrimmedText(QByteArrayView bytes) {
    return QString::fromLatin1(WithoutPadding(bytes)).trimmed();
}

// What does not spell its type is handed on as text, and so fails its own row and no other.

TValue NumberValue(QString text) {
    if (text.count(u'*') == text.size()) // blank, or the mark of a number that did not fit
        return {};
    // A decimal comma is read as a point, so 12,5 gives 12.5.
    const std::optional<TDecimal> number = TDecimal::Parse(QStringView(text.replace(u',', u'.')));
    return number ? TValue(*number) : TValue(text);
}

TValue DateValue(const QString& text) {
    // Blank text has no characters and no zeros, so it counts as empty just as 00000000 does.
    if (text.count(u'0') == text.size())
        return {};
    const TDate date{text.left(4).toInt(), text.mid(4, 2).toInt(), text.mid(6).toInt()};
    return date.IsValid() ? TValue(date) : TValue(text);
}

TValue LogicalValue(const QString& text) {
    if (text.isEmpty() || text == u"?")
        return {};
    if (QStringView(u"TtYy").contains(text))
        return true;
    return QStringView(u"FfNn").contains(text) ? TValue(false) : TValue(text);
}

TValue TimestampValue(QByteArrayView bytes) {
    // The day number alone decides whether there is a value: four bytes of zeros or spaces mean
    // none, whatever the time says.
    if (WithoutPadding(bytes.first(std::min<qsizetype>(bytes.size(), 4))).isEmpty())
        return {};
    TByteCursor cursor(bytes);
    // Julian day 2451545 becomes serial 36526, which is 2000-01-01.
    const double days = static_cast<double>(cursor.Read<quint32>() - kJulianDayOfSerialZero);
    const double time = cursor.Read<quint32>() / kMillisecondsPerDay;
    // In a negative serial the fraction still counts forward from midnight, so the time is
    // subtracted: day -2 at 06:00 is -2.25, not -1.75.
    const std::optional<TTimestamp> moment = TTimestamp::FromSerial(days < 0 ? days - time : days + time);
    return moment ? TValue(*moment) : TValue(QString::fromLatin1(bytes.toByteArray().toHex()));
}

} // namespace

TDocImportDBF::TDocImportDBF(const QString& fileName, int codePage) : TTableImport(fileName), file_(fileName) {
    const QByteArray header = file_.ReadExactly(kHeaderSize);
    TByteCursor cursor(header);
    version_ = cursor.Read<quint8>();
    if (!IsKnownVersion(version_))
        throw EError("It is not a dBase III, dBase IV or FoxPro table");
    QString warning;
    decoder_.emplace(TableCodePage(codePage, NumberAt<quint8>(header, kLanguageDriverOffset), warning));
    if (!warning.isEmpty())
        AddWarning(warning);
    // This count includes the deleted records, so `ReadRecord` lowers it for those too.
    recordsLeft_ = cursor.Skip(3).Read<quint32>();
    const int recordsStart = cursor.Read<quint16>();
    recordSize_ = cursor.Read<quint16>();
    ReadFields(file_.ReadExactly(recordsStart - kHeaderSize));
}

void TDocImportDBF::ReadFields(QByteArrayView descriptors) {
    int offset = 1; // behind the deletion mark
    int nextBit = 0;
    for (; descriptors.size() >= kDescriptorSize && descriptors[0] != kEndOfDescriptors;
         descriptors = descriptors.sliced(kDescriptorSize)) {
        TByteCursor cursor(descriptors);
        const QByteArrayView name = cursor.Take(kNameSize);
        // The size is one byte, and a text field may add a high byte: size 44 with 1 in the next
        // byte gives 300. The high byte is ignored if the field would then overrun the record.
        TDbfField field{.Type = cursor.Read<char>(), .Offset = offset, .Size = cursor.Skip(4).Read<quint8>()};
        // Texts have no decimals, and keep the high byte of their size there.
        if (const int highByte = cursor.Read<quint8>() << 8;
            field.Type == 'C' && offset + field.Size + highByte <= recordSize_)
            field.Size += highByte;
        offset += field.Size;
        // The hidden flags field takes up room in the record, so the offset has already moved past
        // it, but it gets neither a column nor bits.
        if (field.Type == '0') {
            flagsField_ = field;
            continue;
        }
        if (IsVisualFoxPro(version_)) {
            // Bits are dealt out in field order, and a field with both takes its length bit before
            // its null bit. A nullable 'V' followed by a nullable 'C' gets bits 0 and 1, then 2.
            // Changing the order of these two lines would make later lookups test the wrong bits.
            field.IsShortBit = field.Type == 'V' || field.Type == 'Q' ? nextBit++ : kNoBit;
            field.NullBit = cursor.Read<quint8>() & kNullableFlag ? nextBit++ : kNoBit;
        }
        fields_.push_back(field);
        AddColumn(decoder_->Decode(name.first(qstrnlen(name.data(), kNameSize))).trimmed());
    }
    if (fields_.empty())
        throw EError("The table has no fields.");
    // Since `offset` starts at 1, this also rejects a record size of 0. After it, `record_[0]` and
    // the slices in `FieldValue` lie within the record.
    if (offset > recordSize_)
        FailAsDamagedSource();
}

bool TDocImportDBF::ReadRecord() {
    do {
        if (recordsLeft_ == 0)
            return false;
        --recordsLeft_;
        record_ = file_.ReadExactly(recordSize_);
        // An end mark where the deletion mark belongs means that the header promises more records
        // than there are.
        if (record_[0] == kEndOfFileMark)
            FailAsDamagedSource();
    } while (record_[0] == kDeletedMark);

    // Without this call, a caption with unreadable bytes would be held against the first bound
    // column of the first record.
    decoder_->TakeReplaced(); // of the captions
    ReplacedColumns().clear();
    for (const int column : BoundColumns()) {
        Row()[column] = FieldValue(fields_[column]);
        if (!decoder_->TakeReplaced().empty())
            ReplacedColumns().push_back(column);
    }
    return true;
}

bool TDocImportDBF::IsFlagSet(int bit) const {
    // Bit 10 is bit 2 of the second flags byte. A table without the flags field leaves its size at
    // 0, so the bits read as unset.
    return bit != kNoBit && bit / 8 < flagsField_.Size && (record_[flagsField_.Offset + bit / 8] >> (bit % 8) & 1);
}

TValue TDocImportDBF::FieldValue(const TDbfField& field) {
    if (IsFlagSet(field.NullBit))
        return {};
    QByteArrayView bytes = QByteArrayView(record_).sliced(field.Offset, field.Size);
    // A set bit means that the value does not fill its field, whose last byte then holds the
    // length: a 4 at the end of a 10-byte field keeps the first 4 bytes.
    if (IsFlagSet(field.IsShortBit))
        bytes = TByteCursor(bytes).Take(NumberAt<quint8>(bytes, bytes.size() - 1));

    switch (field.Type) {
    // 'C' is padded to the field's width and loses that padding. 'V' has an exact length, so
    // spaces at its end are part of the value.
    case 'C': return decoder_->Decode(WithoutPadding(bytes));
    case 'V': return decoder_->Decode(bytes);
    case 'Q': return bytes.toByteArray();
    case 'N':
    case 'F': return NumberValue(TrimmedText(bytes));
    case 'D': return DateValue(TrimmedText(bytes));
    case 'L': return LogicalValue(TrimmedText(bytes));
    case 'I': return NumberAt<qint32>(bytes);
    case 'Y': return CurrencyValue(bytes);
    case 'T': return TimestampValue(bytes);
    // This letter stands for a double in Visual FoxPro and for a memo pointer in the other
    // versions.
    case 'B': return IsVisualFoxPro(version_) ? TValue(NumberAt<double>(bytes)) : MemoValue(bytes, false);
    case 'M': return MemoValue(bytes, true);
    case 'G':
    case 'P':
    case 'W': return MemoValue(bytes, false);
    default: throw EError(QStringLiteral("Fields of type \"%1\" are not supported").arg(QLatin1Char(field.Type)));
    }
}

TValue TDocImportDBF::MemoValue(QByteArrayView pointer, bool isText) {
    const bool isBinaryPointer = pointer.size() == sizeof(quint32);
    // The field size tells the two kinds of pointer apart: 4 bytes hold a binary number, other
    // sizes hold decimal digits padded with spaces. Four spaces must be caught here, or they would
    // be read as a very large block number.
    if (isBinaryPointer ? pointer == "    " : TrimmedText(pointer).isEmpty())
        return {};
    bool isNumber = true;
    const qint64 block = isBinaryPointer ? NumberAt<quint32>(pointer) : TrimmedText(pointer).toLongLong(&isNumber);
    if (!isNumber)
        FailAsDamagedSource();
    if (block == 0)
        return {};
    // Opened at the first pointer that leads to a memo, so a missing memo file does no harm while
    // the bound memo fields are empty.
    if (!memos_)
        memos_.emplace(SourceName(), version_);
    const QByteArray memo = memos_->Read(block);
    return isText ? TValue(decoder_->Decode(memo)) : TValue(memo);
}

} // namespace morvane
