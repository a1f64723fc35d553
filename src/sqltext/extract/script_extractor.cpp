#include "sqltext/extract/script_extractor.h"

namespace morvane {

const TTransactionController& GetSharedTransactionController() {
    static const TTransactionController controller;
    return controller;
}

TDataDumperDecorator::TDataDumperDecorator(TDataDumper& dumper) : dumper_(dumper) {
    dumper_.OnStatement = [this](const QString& statement) {
        if (OnStatement)
            OnStatement(statement);
        WriteStatement(statement);
    };
    dumper_.OnProgress = [this](const QString& table, qint64 rowNo, qint64 rowCount, bool& stop) {
        if (OnProgress)
            OnProgress(table, rowNo, rowCount, stop);
    };
}

TDataDumperDecorator::~TDataDumperDecorator() {
    dumper_.OnStatement = nullptr;
    dumper_.OnProgress = nullptr;
}

TDMLDataExtractorEx::TDMLDataExtractorEx(TDataDumper& dumper, const TTransactionController* controller,
                                         TNvTextFileEncoding encoding, QIODevice& stream)
    : TDataDumperDecorator(dumper), controller_(controller ? *controller : GetSharedTransactionController()),
      output_(&stream, false, encoding), statementEnd_(dumper.GetExtractImp().GetStatementTerminator() + "\r\n") {}

void TDMLDataExtractorEx::Dump(TExtractSource& source, const QString& table) {
    TDataDumperDecorator::Dump(source, table);
    if (controller_.CommitsAtEnd() && !controller_.NeedsCommit(counter_))
        Commit();
}

void TDMLDataExtractorEx::WriteStatement(const QString& statement) {
    if (controller_.NeedsBegin(counter_))
        WriteBatchLine(GetExtractImp().GetBeginTransactionText());
    output_.WriteText(statement, statementEnd_);
    if (controller_.NeedsCommit(++counter_))
        Commit();
}

void TDMLDataExtractorEx::WriteBatchLine(const QString& text) {
    if (!text.isEmpty())
        output_.WriteText(QString(text + GetExtractImp().GetBatchTerminator() + "\r\n"));
}

void TDMLDataExtractorEx::Commit() {
    WriteBatchLine(TExtractImp::GetCommitText());
    counter_ = 0;
}

} // namespace morvane
