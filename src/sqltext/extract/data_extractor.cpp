/*
 * Writes statements into a stream with their terminators and commit points. Extract points the
 * output at the stream of the call and runs WriteRows; there the dumper hands each finished
 * statement back through OnStatement to WriteStatement, which counts it and commits when the
 * interval is reached. Statements left over are committed before Extract returns or passes an
 * error on.
 */
#include "sqltext/extract/data_extractor.h"

#include "platform/errors.h"

namespace morvane {

void TDataExtractor::Extract(TExtractSource& source, QIODevice& stream, TNvTextFileEncoding encoding,
                             const QString& table) {
    MORVANE_ASSERT(!table.isEmpty());
    output_.SetStream(&stream);
    output_.SetEncoding(encoding);
    WriteRows(source, table);
}

TSingleStatementDMLDataExtractor::TSingleStatementDMLDataExtractor(std::unique_ptr<TDataDumper> dumper,
                                                                   int commitInterval, const QString& terminator)
    : TDataExtractor(dumper->GetExtractImp()), dumper_(std::move(dumper)), commitInterval_(commitInterval),
      statementEnd_((terminator.isEmpty() ? GetExtractImp().GetStatementTerminator() : terminator) + "\r\n") {
    dumper_->OnStatement = [this](const QString& statement) { WriteStatement(statement); };
}

void TSingleStatementDMLDataExtractor::WriteRows(TExtractSource& source, const QString& table) {
    dumper_->OnProgress = OnProgress;
    const auto commitRest = [this] {
        if (uncommitted_ > 0)
            Commit();
    };
    try {
        dumper_->Dump(source, table);
    } catch (...) {
        // The statements before the failing row are whole, and stay in the script.
        commitRest();
        throw;
    }
    commitRest();
}

void TSingleStatementDMLDataExtractor::WriteStatement(const QString& statement) {
    Output().WriteText(statement);
    Output().WriteText(statementEnd_);
    // With an interval of 2, three statements are committed after the second here and after the
    // third by WriteRows.
    if (++uncommitted_ >= commitInterval_)
        Commit();
}

void TSingleStatementDMLDataExtractor::Commit() {
    // Reset first, so that if the writing or OnCommit fails, the handler in WriteRows does not
    // commit the same statements again.
    uncommitted_ = 0;
    if (commitInterval_ > 0)
        Output().WriteText(QString(TExtractImp::GetCommitText() + GetExtractImp().GetBatchTerminator() + "\r\n"));
    if (OnCommit)
        OnCommit();
}

} // namespace morvane
