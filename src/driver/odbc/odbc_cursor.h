#pragma once

#include "driver/cursor.h"
#include "driver/odbc/odbc_link.h"

namespace morvane {

/// Reads the results of an executed ODBC statement: in blocks of rows, or, with long values, a row at a time and each
/// value in pieces.
class TOdbcCursor : public TCursor {
public:
    /// The statement must stand on a result set.
    explicit TOdbcCursor(std::unique_ptr<TOdbcStatement> statement);

    const std::vector<TFieldDef>& Columns() const override { return columns_; }
    bool Fetch(TRow& row) override;
    bool NextResult() override;

private:
    /// How one column is fetched, and its buffers while a block is bound.
    struct TSlot {
        SQLSMALLINT CType = SQL_C_CHAR;
        TValueKind Kind = TValueKind::Text;
        /// The bytes of one value, with its terminator; 0 for a long one.
        SQLLEN Width = 0;
        std::vector<char> Data = {};
        std::vector<SQLLEN> Lengths = {};
    };

    void StartResult();
    TFieldDef Describe(SQLUSMALLINT number, TSlot& slot);
    QString TextAttribute(SQLUSMALLINT number, SQLUSMALLINT attribute);
    bool CanFetchBlocks() const;
    void BindBlock();
    bool Advance();
    void ReadBound(int index, TValue& value);
    void ReadInPieces(int index, TValue& value);
    void Decode(int index, QByteArrayView bytes, TValue& value) const;

    std::vector<TFieldDef> columns_;
    std::vector<TSlot> slots_;
    bool bound_ = false;
    bool ended_ = false;
    SQLULEN blockRows_ = 0;
    SQLULEN blockIndex_ = 0;
    std::vector<SQLUSMALLINT> rowStatus_;
    QByteArray pieces_;
    /// Last, so that it is destroyed before the buffers that it refers to.
    std::unique_ptr<TOdbcStatement> statement_;
};

} // namespace morvane
