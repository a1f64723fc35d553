#include "import/strategies/bulk_strategy.h"

#include "core/io/files.h"
#include "driver/statement_text.h"
#include "import/values/source_value.h"
#include "platform/data/held_bytes.h"
#include "platform/files/file.h"
#include "sqltext/extract/bulk_extractor.h"

namespace morvane {

namespace {

// Rows of long values end a block early, so that memory stays flat.
constexpr qint64 kMaxBlockBytes = 32 << 20;
// Only a block that holds this much text can hold a long one, and is worth looking through for it.
constexpr qint64 kLongTextBytes = 4 * TSourceValue::kLongText;

/// Turns each long text of the rows into its UTF-8, and answers where. While the database stores a row, the text would
/// stand in memory twice as UTF-16 and once as UTF-8; now only the UTF-8 does, which the database stores as the text.
/// Only a text without lone surrogates goes, as only that comes back exactly.
std::vector<TValue*> HandOverLongTexts(std::span<TRow> rows) {
    std::vector<TValue*> handed;
    for (TRow& row : rows) {
        for (TValue& value : row) {
            if (const auto* text = value.GetIf<QString>();
                text && text->size() >= TSourceValue::kLongText && QStringView(*text).isValidUtf16()) {
                QString taken = *text; // the only holder, once the value lets go
                value = {};
                value = EncodeGivingBack(std::move(taken));
                handed.push_back(&value);
            }
        }
    }
    return handed;
}

void TakeBack(const std::vector<TValue*>& handed) {
    for (TValue* value : handed)
        *value = QString::fromUtf8(*value->GetIf<QByteArray>());
}

/// Casts rows on the reading thread, so that the job's thread only binds and stores them. A row of a long value is
/// left as it is, so that its value does not stand in memory twice; a row that does not cast fails when it is stored.
class TCastPreparer : public TRowPreparer {
public:
    explicit TCastPreparer(std::unique_ptr<TRowCaster> caster) : caster_(std::move(caster)) {}

    void Prepare(const TRow& row, TPreparedRow& prepared) override {
        if (HeldBytes(row) >= TSourceValue::kLongText)
            prepared.Cast.Values.clear();
        else
            caster_->Cast(row, prepared.Cast);
    }

private:
    std::unique_ptr<TRowCaster> caster_;
};

} // namespace

TBulkLoadStrategy::TBulkLoadStrategy(const TImportTarget& target, const TImportTargetColumns& columns,
                                     const TImportOptions& options)
    : target_(target), statements_(target, columns, options), source_(columns, target.Writer) {}

std::unique_ptr<TRowPreparer> TBulkLoadStrategy::CreatePreparer() const {
    if (takesRows_ == false || statements_.UpdatesExisting())
        return nullptr;
    std::unique_ptr<TRowCaster> caster = target_.Database.RowCaster(source_.Columns(), target_.Table);
    return caster ? std::make_unique<TCastPreparer>(std::move(caster)) : nullptr;
}

void TBulkLoadStrategy::WriteRow(TRow& row, qint64 recordNo) {
    Hold(row, recordNo, nullptr);
}

void TBulkLoadStrategy::WritePrepared(TRow& row, qint64 recordNo, TPreparedRow& prepared) {
    Hold(row, recordNo, &prepared.Cast);
}

void TBulkLoadStrategy::Hold(TRow& row, qint64 recordNo, TCastRow* cast) {
    const qint64 bytes = HeldBytes(row);
    heldBytes_ += bytes;
    blockBytes_ += bytes;
    if (rows_.size() == recordNos_.size()) {
        rows_.emplace_back(row.size());
        casts_.emplace_back();
    }
    rows_[recordNos_.size()].swap(row);
    if (cast)
        std::swap(casts_[recordNos_.size()], *cast);
    else
        casts_[recordNos_.size()].Values.clear();
    recordNos_.push_back(recordNo);
    // Only the end of the table waits for the disk.
    if (uncommitted_ + std::ssize(recordNos_) == qint64(kRowsPerBlock) || blockBytes_ >= kMaxBlockBytes)
        EndBlock(TDurability::Deferred);
    else if (recordNos_.size() == kRowsPerRun && takesRows_ != false && !refused_)
        refused_ = !LoadRun();
}

// A refused run is not replayed at once: the failures of a block are named when it ends, after those of the rows that
// could not be converted, and a stop at one of them stores none of the rows after it.
bool TBulkLoadStrategy::LoadRun() {
    bool taken = false;
    if (Refuses([&] { taken = LoadHeldRows(); }))
        return false;
    if (!taken)
        return true; // the rows wait for the block's file
    uncommitted_ += std::ssize(recordNos_);
    ReleaseHeld();
    return true;
}

void TBulkLoadStrategy::EndBlock(TDurability durability) {
    // The blocks before may still wait for the disk.
    if (recordNos_.empty() && uncommitted_ == 0)
        return durability == TDurability::Durable ? target_.Database.Commit(durability) : void();
    if (std::exchange(refused_, false) || Refuses([&] {
            if (!recordNos_.empty() && !LoadHeldRows())
                LoadFile();
        })) {
        ReplayHeld(durability);
    } else {
        target_.Database.Commit(durability);
        loaded_ += std::exchange(uncommitted_, 0) + std::ssize(recordNos_);
    }
    ReleaseHeld();
    blockBytes_ = 0;
}

bool TBulkLoadStrategy::Refuses(const std::function<void()>& load) {
    try {
        load();
        return false;
    } catch (const EError&) {
        target_.Database.CheckConnected();
        return true;
    }
}

// Rows that the database does not take get their texts back, to go in a data file or row by row.
bool TBulkLoadStrategy::LoadHeldRows() {
    if (takesRows_ == false || statements_.UpdatesExisting())
        return false;
    const std::span<TRow> rows(rows_.data(), recordNos_.size());
    const std::vector<TValue*> handed = heldBytes_ >= kLongTextBytes ? HandOverLongTexts(rows) : std::vector<TValue*>();
    try {
        takesRows_ = target_.Database.LoadRows(source_.Columns(), target_.Table, rows,
                                               std::span<const TCastRow>(casts_.data(), recordNos_.size()));
    } catch (const EError&) {
        TakeBack(handed);
        throw;
    }
    if (!*takesRows_)
        TakeBack(handed);
    return *takesRows_;
}

void TBulkLoadStrategy::LoadFile() {
    const TTemporaryFolder folder; // also takes the values that a dialect keeps in files of their own
    TOutputFile file(CombinePath(folder.Path(), "rows.dat"));
    TSequenceBlobFileNameGeneratorStrategy valueFileNames;
    source_.SetRows({rows_.data(), recordNos_.size()});
    TBulkInsertDataExtractor(target_.Writer, folder.Path(), &valueFileNames)
        .Extract(source_, file, teUTF8, target_.Table);
    file.Close();
    target_.Database.BulkLoad(source_.Columns(), target_.Table, file.Path(), statements_.UpdatesExisting());
}

void TBulkLoadStrategy::ReplayHeld(TDurability durability) {
    bool goOn = true;
    statements_.OnRowFailed = [&](const TRowFailure& failure) { return goOn = OnRowFailed(failure); };
    for (size_t index = 0; goOn && index < recordNos_.size(); ++index)
        statements_.WriteRow(rows_[index], recordNos_[index]);
    statements_.Commit(durability);
    loaded_ += std::exchange(uncommitted_, 0);
}

void TBulkLoadStrategy::ReleaseHeld() {
    recordNos_.clear();
    if (std::exchange(heldBytes_, 0) >= kMaxBlockBytes) {
        rows_.clear();
        casts_.clear();
    }
}

} // namespace morvane
