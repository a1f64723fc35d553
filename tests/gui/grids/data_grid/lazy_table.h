/// A table of ID, NAME and AMOUNT whose rows are made one at a time as they are read, as from a cursor.
#pragma once

#include "platform/data/memory_table.h"

namespace morvane {

class TLazyTable : public TMemoryTable {
public:
    explicit TLazyTable(qint64 rows) : rows_(rows) {
        AddField({"ID", ftInteger});
        AddField({"NAME", ftString, 20});
        AddField({"AMOUNT", ftInteger});
    }
    qint64 Fetched = 0;

protected:
    bool FetchRow(TRow& row) override {
        if (Fetched == rows_)
            return false;
        ++Fetched;
        row = {Fetched, QString("n%1").arg(Fetched % 3), Fetched * 10};
        return true;
    }
    void ApplyPost(const TRow*, TRow&) override {}

private:
    qint64 rows_;
};

} // namespace morvane
