#pragma once

#include "core/io/stream_writer.h"

#include <memory>

namespace morvane {

class TOutputFile;

/// Where an operation writes its progress and errors. A logger belongs to one thread at a time.
class TLogger {
public:
    virtual ~TLogger() = default;

    /// Writes the text in a box of asterisks.
    virtual void WriteHeader(const QString& text) = 0;
    /// Writes the text, after the separator when something was written before.
    void WriteLine(const QString& text, const QString& separator = QStringLiteral("\r\n")) {
        Write(text, StampsLines(), separator);
    }
    // A template, so that a separator given as a literal is not taken for the switch.
    void WriteLine(const QString& text, std::same_as<bool> auto timeStamp,
                   const QString& separator = QStringLiteral("\r\n")) {
        Write(text, timeStamp, separator);
    }
    /// For raw text.
    virtual TStreamWriter& GetWriter() = 0;

protected:
    virtual void Write(const QString& text, bool timeStamp, const QString& separator) = 0;
    virtual bool StampsLines() const { return false; }
};

/// Logs to a file, which it creates anew. Every line reaches the file at once, so a killed run keeps its log. A line
/// that the file cannot take goes to standard error, and so does every later line; the first such line raises.
class TStreamLogger : public TLogger {
public:
    explicit TStreamLogger(const QString& fileName, TNvTextFileEncoding encoding = teUTF8, bool timeStamps = false);
    ~TStreamLogger() override;

    void WriteHeader(const QString& text) override;
    TStreamWriter& GetWriter() override { return writer_; }

protected:
    void Write(const QString& text, bool timeStamp, const QString& separator) override;
    bool StampsLines() const override { return timeStamps_; }

private:
    void WriteEntry(const QString& separator, const QString& entry);

    std::unique_ptr<TOutputFile> file_;
    TStreamWriter writer_;
    bool timeStamps_;
    bool written_ = false;
    bool failed_ = false;
};

/// The shared logger that writes nowhere.
TLogger& GetNullLogger();

/// The captions of an entry of the SQL tools' message log.
struct TOperationLogCaptions {
    QString Occurred;
    QString Operation;
    QString Result;
};

/// An entry of that log: aligned lines for the time, the operation and its result, then an empty line.
QString FormatOperationLogEntry(const TOperationLogCaptions& captions, bool withTime, const QString& resultText,
                                const QString& operationText);

} // namespace morvane
