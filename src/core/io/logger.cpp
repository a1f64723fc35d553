#include "core/io/logger.h"

#include "core/text/date_text.h"
#include "core/text/lines.h"
#include "platform/files/file.h"

#include <cstdio>

namespace morvane {
namespace {

class TDiscardingStream : public QIODevice {
public:
    TDiscardingStream() { open(WriteOnly | Unbuffered); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override { return size; }
};

class TNullLogger : public TLogger {
public:
    void WriteHeader(const QString&) override {}

    TStreamWriter& GetWriter() override {
        // Every thread shares this logger, and a writer is not made for that.
        thread_local TDiscardingStream stream;
        thread_local TStreamWriter writer(&stream, false, teUTF8);
        return writer;
    }

protected:
    void Write(const QString&, bool, const QString&) override {}
};

void PrintToStandardError(const QString& entry) {
    std::fprintf(stderr, "%s\n", qUtf8Printable(QString(entry).replace(kLineBreak, "\n")));
}

} // namespace

TStreamLogger::TStreamLogger(const QString& fileName, TNvTextFileEncoding encoding, bool timeStamps)
    : file_(std::make_unique<TOutputFile>(fileName)), writer_(file_.get(), false, encoding), timeStamps_(timeStamps) {}

TStreamLogger::~TStreamLogger() {
    try {
        file_->Close();
    } catch (const EFileError& error) {
        qWarning("%s", error.what());
    }
}

void TStreamLogger::WriteHeader(const QString& text) {
    const QString rule(80, u'*');
    WriteEntry(kLineBreak + kLineBreak, rule + kLineBreak + "* " + text + kLineBreak + rule);
}

void TStreamLogger::Write(const QString& text, bool timeStamp, const QString& separator) {
    WriteEntry(separator, timeStamp ? u'[' + NowText() + u']' + kLineBreak + text : text);
}

void TStreamLogger::WriteEntry(const QString& separator, const QString& entry) {
    if (!failed_) {
        try {
            // Each entry ends with its line break, so that the file is a whole log at every moment: mailed in the
            // middle of a run, and at its end, where the shell's prompt does not run into the last line. The break
            // stands for the end of the separator before the next one.
            if (std::exchange(written_, true))
                writer_.WriteText(separator.endsWith(kLineBreak) ? separator.chopped(kLineBreak.size()) : separator);
            writer_.WriteText(entry + kLineBreak);
            file_->Flush();
            return;
        } catch (const EFileError&) {
            // The reason of a failure must not be lost with its log.
            failed_ = true;
            PrintToStandardError(entry);
            throw;
        }
    }
    PrintToStandardError(entry);
}

TLogger& GetNullLogger() {
    static TNullLogger logger;
    return logger;
}

QString FormatOperationLogEntry(const TOperationLogCaptions& captions, bool withTime, const QString& resultText,
                                const QString& operationText) {
    const qsizetype width =
        std::max({withTime ? captions.Occurred.size() : 0, captions.Operation.size(), captions.Result.size()});
    const auto line = [width](const QString& caption, const QString& text) {
        return caption.leftJustified(width) + (text.isEmpty() ? " :" : " : ") + text + kLineBreak;
    };
    QString entry = withTime ? line(captions.Occurred, NowText()) : QString();
    entry += line(captions.Operation, PrefixLines(operationText, QString(width + 3, u' '), false));
    entry += line(captions.Result, u'"' + QString(resultText).replace("'", "''") + u'"');
    return entry + kLineBreak;
}

} // namespace morvane
