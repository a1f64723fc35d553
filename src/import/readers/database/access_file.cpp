#include "import/readers/database/access_file.h"
#include "import/readers/database/access_text.h"

#include "import/readers/byte_cursor.h"
#include "import/readers/source_file.h"
#include "platform/text/code_page.h"

#include <QDataStream>
#include <QFileInfo>

#include <mdbtools.h>

namespace morvane {

namespace {

constexpr int kPasswordOffset = 0x42;
constexpr int kJet3PasswordSize = 20;
constexpr int kJet4PasswordSize = 40;
constexpr int kCreationDateOffset = 0x72;
constexpr int kRowOffsetMask = 0x1FFF;
constexpr quint32 kLongValueIsInline = 0x80000000;
constexpr quint32 kLongValueIsOneRow = 0x40000000;
constexpr quint32 kLongValueSizeMask = 0x3FFFFFFF;
constexpr quint16 kPropertyNames = 0x80;
constexpr quint8 kCalculatedColumn = 0xC0; // in the byte after a column's flags
constexpr int kCalculatedValueOffset = 16;

/// The catalog holds blocks of properties for each object, and libmdb believes every length and index in them: a
/// length beyond its block reads past the buffer, a length of 0 never ends, an index beyond the names reads past their
/// list. This walks them as libmdb does, and raises where it would go wrong.
void CheckPropertyBlocks(QByteArrayView blocks) {
    if (!blocks.startsWith(QByteArrayView("KKD", 4)) && !blocks.startsWith(QByteArrayView("MR2", 4)))
        return; // libmdb reads nothing else
    TByteCursor cursor(blocks);
    cursor.Skip(4);
    std::optional<qsizetype> names;
    while (cursor.Remaining() > 0) {
        const auto size = cursor.Read<quint32>();
        const auto type = cursor.Read<quint16>();
        TByteCursor block(cursor.Take(qint64(size) - 6));
        if (type == kPropertyNames) {
            for (names = 0; block.Remaining() > 0; ++*names)
                block.Skip(block.Read<quint16>());
        } else if (type <= 1 && names) {
            block.Skip(4);
            block.Skip(block.Read<quint16>()); // the block's name
            while (block.Remaining() > 0) {
                TByteCursor entry(block.Take(qint64(block.Read<quint16>()) - 2));
                const auto name = entry.Skip(2).Read<quint16>();
                entry.Skip(entry.Read<quint16>());
                if (name >= *names)
                    FailAsDamagedSource();
            }
        }
    }
}

/// How a column stores its values.
struct TStoredForm {
    /// A libmdb column type: for a calculated column, the type of its result.
    int Type = 0;
    bool IsCalculated = false;
    /// Kept as a long value, as a memo or an OLE object is.
    bool IsLong = false;
};

TStoredForm PlainForm(int type) {
    return {.Type = type, .IsLong = type == MDB_MEMO || type == MDB_OLE};
}

/// A calculated value is its type's usual stored form behind 16 bytes and the form's size.
QByteArray CalculatedValue(QByteArrayView stored) {
    TByteCursor cursor(stored);
    const auto size = cursor.Skip(kCalculatedValueOffset).Read<quint32>();
    return cursor.Take(size).toByteArray();
}

/// An open database. It lives in the child process only, whose end frees what libmdb has allocated.
class TMdbDatabase {
public:
    TMdbDatabase(const QString& fileName, const QString& password) : fileSize_(TSourceFile(fileName).Size()) {
        unsetenv("MDBICONV"); // would make libmdb convert texts to something other than UTF-8
        mdb_ = mdb_open(QFile::encodeName(QFileInfo(fileName).absoluteFilePath()).constData(), MDB_NOFLAGS);
        if (!mdb_)
            throw EError("It is not an Access database");
        // libmdb decodes UCS-2, which turns each character beyond U+FFFF into "??".
        if (!IS_JET3(mdb_))
            iconv_close(std::exchange(mdb_->iconv_in, iconv_open("UTF-8", "UTF-16LE")));
        const bool isJet = mdb_->f->jet_version <= MDB_VER_JET4;
        if (const QString stored = isJet ? StoredPassword() : QString(); !stored.isEmpty() && stored != password)
            throw EError("The password is not valid");
        if (!isJet && mdb_->f->db_key != 0)
            throw EError("The database is encrypted and cannot be decrypted; save a copy without a password");
        if (fileSize_ % mdb_->fmt->pg_size != 0 || !HasReadableCatalog() || !mdb_read_catalog(mdb_, MDB_TABLE) ||
            mdb_->num_catalog == 0)
            throw EError("The database is damaged, or encrypted in a way that cannot be decrypted");
    }

    std::vector<MdbCatalogEntry*> UserTables() const {
        std::vector<MdbCatalogEntry*> tables;
        for (unsigned index = 0; index < mdb_->num_catalog; ++index) {
            if (auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb_->catalog, index));
                mdb_is_user_table(entry))
                tables.push_back(entry);
        }
        return tables;
    }

    void ScanTable(const QString& name, const TIsolatedProducer::TSend& send) {
        MdbTableDef* table = OpenTable(name);
        forms_ = StoredForms(*table);
        send(DescribeColumns(*table));
        mdb_rewind_table(table);
        unsigned rowCount = 0;
        for (; mdb_fetch_row(table); ++rowCount)
            send(CurrentRow(*table));
        // libmdb answers a page that it cannot read as it answers the end of the table.
        if (rowCount < table->num_rows)
            throw EError(
                QStringLiteral("Only %1 of the table's %2 rows can be read").arg(rowCount).arg(table->num_rows));
    }

private:
    /// libmdb looks for the pages of a table through its usage map, which is null where the file points at no row.
    static bool HasUsageMap(const MdbTableDef& table) { return table.usage_map != nullptr; }

    /// mdb_read_catalog reads the table of objects, which stands on page 2 in every version, without that check, and
    /// parses the properties of every object.
    bool HasReadableCatalog() {
        MdbCatalogEntry objects{.mdb = mdb_, .object_name = "MSysObjects", .object_type = MDB_TABLE, .table_pg = 2};
        MdbTableDef* table = mdb_read_table(&objects);
        const bool readable = table && HasUsageMap(*table) && mdb_read_columns(table);
        if (readable)
            CheckProperties(*table);
        if (table)
            mdb_free_tabledef(table);
        return readable;
    }

    void CheckProperties(MdbTableDef& objects) {
        unsigned column = 0;
        while (column < objects.num_cols && qstrcmp(Column(objects, column).name, "LvProp") != 0)
            ++column;
        if (column == objects.num_cols)
            return;
        mdb_rewind_table(&objects);
        while (mdb_fetch_row(&objects)) {
            if (const auto blocks =
                    FieldBytes(PlainForm(Column(objects, column).col_type), CrackCurrentRow(objects)[column]))
                CheckPropertyBlocks(*blocks);
        }
    }

    static const MdbColumn& Column(const MdbTableDef& table, unsigned index) {
        return *static_cast<const MdbColumn*>(g_ptr_array_index(table.columns, index));
    }

    /// Right after opening, the page buffer holds the unscrambled header.
    QString StoredPassword() const {
        const QByteArrayView header(mdb_->pg_buf, MDB_PGSIZE);
        QString password;
        if (IS_JET3(mdb_)) {
            password = DecodeText(header.sliced(kPasswordOffset, kJet3PasswordSize), kCodePageAnsi);
        } else {
            QByteArray bytes = header.sliced(kPasswordOffset, kJet4PasswordSize).toByteArray();
            const auto mask = static_cast<qint32>(NumberAt<double>(header, kCreationDateOffset));
            for (int index = 0; index < bytes.size(); ++index)
                bytes[index] = static_cast<char>(bytes[index] ^ (mask >> (index % 4 * 8)));
            password = DecodeText(bytes, kCodePageUtf16);
        }
        return password.section(QChar(), 0, 0);
    }

    MdbTableDef* OpenTable(const QString& name) const {
        for (MdbCatalogEntry* entry : UserTables()) {
            if (name.compare(QString::fromUtf8(entry->object_name), Qt::CaseInsensitive) != 0)
                continue;
            MdbTableDef* table = mdb_read_table(entry);
            if (!table || !HasUsageMap(*table) || !mdb_read_columns(table))
                FailAsDamagedSource();
            return table;
        }
        throw EError(QStringLiteral("The database has no table \"%1\"").arg(name));
    }

    std::vector<TStoredForm> StoredForms(MdbTableDef& table) {
        const std::vector<bool> calculated = CalculatedColumns(table);
        std::vector<TStoredForm> forms;
        for (unsigned index = 0; index < table.num_cols; ++index) {
            const MdbColumn& column = Column(table, index);
            forms.push_back(PlainForm(column.col_type));
            if (!calculated[index])
                continue;
            // The descriptor's type need not be the result's (a currency result can stand in a Double column), and the
            // value has the form of the result, whose type only the column's properties name. A calculated memo is
            // declared as a text of no length.
            const QByteArray result = mdb_col_get_prop(&column, "ResultType");
            const int type = result.toInt();
            forms.back() = {.Type = type > 0 ? type : column.col_type,
                            .IsCalculated = true,
                            .IsLong =
                                column.col_type == MDB_MEMO || (column.col_type == MDB_TEXT && column.col_size == 0)};
        }
        return forms;
    }

    /// libmdb reads the columns' descriptors without the byte after their flags, where a calculated column is marked.
    std::vector<bool> CalculatedColumns(const MdbTableDef& table) {
        std::vector<bool> calculated(table.num_cols);
        if (IS_JET3(mdb_))
            return calculated;
        const MdbFormatConstants& format = *mdb_->fmt;
        const qint64 start = format.tab_cols_start_offset + qint64(table.num_real_idxs) * format.tab_ridx_entry_size;
        const QByteArray definition =
            DefinitionBytes(table, start + qint64(table.num_cols) * format.tab_col_entry_size);
        TByteCursor descriptors(definition);
        descriptors.Skip(start);
        for (unsigned count = 0; count < table.num_cols; ++count) {
            const QByteArrayView descriptor = descriptors.Take(format.tab_col_entry_size);
            const auto number = NumberAt<quint16>(descriptor, format.col_num_offset);
            const bool isCalculated = NumberAt<quint8>(descriptor, format.col_flags_offset + 1) & kCalculatedColumn;
            for (unsigned index = 0; index < table.num_cols; ++index) {
                if (Column(table, index).col_num == number)
                    calculated[index] = isCalculated;
            }
        }
        return calculated;
    }

    /// The first bytes of a table's definition, which goes on over further pages behind their 8 bytes of header.
    QByteArray DefinitionBytes(const MdbTableDef& table, qint64 size) {
        constexpr int kPageHeaderSize = 8;
        if (size > fileSize_)
            FailAsDamagedSource();
        QByteArray bytes;
        for (auto page = table.entry->table_pg; bytes.size() < size;) {
            if (page == 0 || mdb_read_pg(mdb_, page) <= 0)
                FailAsDamagedSource();
            const QByteArrayView content(mdb_->pg_buf, mdb_->fmt->pg_size);
            bytes += bytes.isEmpty() ? content : content.sliced(kPageHeaderSize);
            page = NumberAt<quint32>(content, 4);
        }
        return bytes;
    }

    QByteArray DescribeColumns(const MdbTableDef& table) const {
        QByteArray message;
        QDataStream stream(&message, QIODevice::WriteOnly);
        for (unsigned index = 0; index < table.num_cols; ++index) {
            const MdbColumn& column = Column(table, index);
            // libmdb has the two names of a NUMERIC column's size the wrong way round.
            stream << QString::fromUtf8(column.name) << forms_[index].Type
                   << std::min(column.col_scale, column.col_prec) << forms_[index].IsCalculated;
        }
        return message;
    }

    std::vector<MdbField> CrackCurrentRow(MdbTableDef& table) const {
        int start = 0;
        size_t size = 0;
        std::vector<MdbField> fields(table.num_cols);
        if (mdb_find_row(mdb_, static_cast<int>(table.cur_row) - 1, &start, &size) != 0 ||
            mdb_crack_row(&table, start & kRowOffsetMask, size, fields.data()) < 0)
            FailAsDamagedSource();
        return fields;
    }

    QByteArray CurrentRow(MdbTableDef& table) {
        const std::vector<MdbField> fields = CrackCurrentRow(table);
        QByteArray message;
        QDataStream stream(&message, QIODevice::WriteOnly);
        for (unsigned index = 0; index < table.num_cols; ++index) {
            const std::optional<QByteArray> value = FieldBytes(forms_[index], fields[index]);
            stream << value.has_value() << value.value_or(QByteArray());
        }
        return message;
    }

    std::optional<QByteArray> FieldBytes(const TStoredForm& form, const MdbField& field) {
        if (form.Type == MDB_BOOL && !form.IsCalculated) // stored as the bit that says "not NULL" for other types
            return QByteArray(1, !field.is_null);
        if (field.is_null)
            return std::nullopt;
        const QByteArrayView page(mdb_->pg_buf, mdb_->fmt->pg_size);
        QByteArray bytes = TByteCursor(page).Skip(field.start).Take(field.siz).toByteArray();
        if (form.IsLong && !bytes.isEmpty())
            bytes = LongValue(bytes);
        const bool isText = form.Type == MDB_TEXT || form.Type == MDB_MEMO;
        if (form.IsCalculated) {
            bytes = CalculatedValue(bytes);
            if (bytes.isEmpty() && !isText)
                return std::nullopt;
        }
        return isText ? AccessTextToUtf8(mdb_, bytes) : bytes;
    }

    // libmdb's own routines cut a long value at the size of a fixed buffer.
    QByteArray LongValue(QByteArrayView header) {
        TByteCursor cursor(header);
        const auto description = cursor.Read<quint32>();
        const qint64 size = description & kLongValueSizeMask;
        auto location = cursor.Read<qint32>();
        if (description & kLongValueIsInline)
            return cursor.Skip(4).Take(size).toByteArray();
        if (description & kLongValueIsOneRow)
            return LongValueRow(location).Take(size).toByteArray();
        if (size > fileSize_)
            FailAsDamagedSource();
        QByteArray value;
        while (value.size() < size) {
            TByteCursor piece = LongValueRow(location);
            location = piece.Read<qint32>();
            value += piece.Take(std::clamp<qint64>(piece.Remaining(), 1, size - value.size()));
        }
        return value;
    }

    TByteCursor LongValueRow(int location) {
        void* page = nullptr;
        int start = 0;
        size_t size = 0;
        if (location == 0 || mdb_find_pg_row(mdb_, location, &page, &start, &size) != 0)
            FailAsDamagedSource();
        TByteCursor cursor(QByteArrayView(static_cast<const char*>(page), mdb_->fmt->pg_size));
        return TByteCursor(cursor.Skip(start & kRowOffsetMask).Take(static_cast<qint64>(size)));
    }

    qint64 fileSize_;
    MdbHandle* mdb_ = nullptr;
    std::vector<TStoredForm> forms_;
};

} // namespace

QByteArray AccessTextToUtf8(MdbHandle* mdb, const QByteArray& stored) {
    if (stored.isEmpty())
        return {};
    // libmdb's own decoding writes "?" for the five bytes that code page 1252 leaves undefined.
    if (IS_JET3(mdb))
        return DecodeText(stored, 1252).toUtf8();
    QByteArray text(stored.size() * 3 + 1, Qt::Uninitialized);
    text.truncate(mdb_unicode2ascii(mdb, stored.constData(), stored.size(), text.data(), text.size()));
    return text;
}

QStringList ListAccessTables(const QString& fileName, const QString& password) {
    TIsolatedProducer lister([&](const TIsolatedProducer::TSend& send) {
        for (const MdbCatalogEntry* table : TMdbDatabase(fileName, password).UserTables())
            send(QByteArray(table->object_name));
    });
    QStringList names;
    while (const std::optional<QByteArray> name = lister.Receive())
        names << QString::fromUtf8(*name);
    names.sort(Qt::CaseInsensitive);
    return names;
}

TAccessTableScan::TAccessTableScan(const QString& fileName, const QString& password, const QString& tableName)
    : scanner_(
          [&](const TIsolatedProducer::TSend& send) { TMdbDatabase(fileName, password).ScanTable(tableName, send); }) {
    const QByteArray description = scanner_.Receive().value_or(QByteArray());
    for (QDataStream stream(description); !stream.atEnd();) {
        TAccessColumn& column = columns_.emplace_back();
        stream >> column.Name >> column.Type >> column.Scale >> column.IsCalculated;
    }
}

bool TAccessTableScan::Fetch(TAccessRow& row) {
    const std::optional<QByteArray> message = scanner_.Receive();
    if (!message)
        return false;
    row.resize(columns_.size());
    QDataStream stream(*message);
    for (std::optional<QByteArray>& value : row) {
        bool isPresent = false;
        stream >> isPresent >> value.emplace();
        if (!isPresent)
            value.reset();
    }
    return true;
}

} // namespace morvane
