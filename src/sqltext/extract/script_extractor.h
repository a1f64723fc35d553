#pragma once

#include "core/io/stream_writer.h"
#include "sqltext/extract/data_dumper.h"

namespace morvane {

/// Decides where a script begins and commits transactions, from the number of statements since the last commit.
/// This one never does.
class TTransactionController {
public:
    virtual ~TTransactionController() = default;

    virtual bool NeedsBegin(qint64 /*counter*/) const { return false; }
    virtual bool NeedsCommit(qint64 /*counter*/) const { return false; }
    virtual bool CommitsAtEnd() const { return false; }
};

const TTransactionController& GetSharedTransactionController();

/// One transaction for every so many statements.
class TBlockTransactionController : public TTransactionController {
public:
    static constexpr int kDefaultBlockSize = 1000;

    explicit TBlockTransactionController(int blockSize) : blockSize_(blockSize > 0 ? blockSize : kDefaultBlockSize) {}

    bool NeedsBegin(qint64 counter) const override { return counter == 0; }
    bool NeedsCommit(qint64 counter) const override { return counter % blockSize_ == 0; }
    bool CommitsAtEnd() const override { return true; }

private:
    int blockSize_;
};

/// Takes over the events of a dumper for as long as it lives, and passes them on as its own.
class TDataDumperDecorator : public TAbstractDataDumper {
public:
    explicit TDataDumperDecorator(TDataDumper& dumper);
    ~TDataDumperDecorator() override;

    const TExtractImp& GetExtractImp() const override { return dumper_.GetExtractImp(); }
    void Dump(TExtractSource& source, const QString& table) override { dumper_.Dump(source, table); }

protected:
    virtual void WriteStatement(const QString& statement) = 0;

private:
    TDataDumper& dumper_;
};

/// Writes a dumper's statements into a stream as a script, with terminators and transaction lines, without a
/// byte-order mark.
class TDMLDataExtractorEx : public TDataDumperDecorator {
public:
    /// The controller is borrowed; without one there are no transaction lines.
    TDMLDataExtractorEx(TDataDumper& dumper, const TTransactionController* controller, TNvTextFileEncoding encoding,
                        QIODevice& stream);

    void Dump(TExtractSource& source, const QString& table) override;
    /// How many characters the encoding could not hold.
    qint64 LostCount() const { return output_.LostCount(); }

protected:
    void WriteStatement(const QString& statement) override;

private:
    void WriteBatchLine(const QString& text);
    void Commit();

    const TTransactionController& controller_;
    TStreamWriter output_;
    const QString statementEnd_;
    qint64 counter_ = 0;
};

} // namespace morvane
