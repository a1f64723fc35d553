#pragma once

#include "platform/errors.h"
#include "sqltext/format/formatter_options.h"

#include <functional>
#include <memory>
#include <optional>

namespace morvane {

class TGrammarParser;

/// A statement that the formatter cannot parse.
class EFormatterEngineError : public EError {
public:
    using EError::EError;
};

/// Lays out the text of one statement.
class TCustomFormatterEngine {
public:
    virtual ~TCustomFormatterEngine() = default;

    TSQLFormatterOptions& GetOptions() { return options_; }
    const TSQLFormatterOptions& GetOptions() const { return options_; }
    /// Raises EFormatterEngineError for a text that it does not understand.
    virtual QString Format(const QString& text) const = 0;

private:
    TSQLFormatterOptions options_;
};

using TFormatterEngineClass = std::function<std::unique_ptr<TCustomFormatterEngine>()>;

/// Formats a SELECT, INSERT, UPDATE or DELETE without terminator. Only whitespace and letter case change.
class TNvFormatterEngine : public TCustomFormatterEngine {
public:
    QString Format(const QString& text) const override;

protected:
    /// The cached parser of TCommonSQLGrammar, or of a class derived from it.
    virtual const TGrammarParser& GetGrammarParser() const;
};

/// The formatter as editors use it: what it cannot parse stays as it is.
class TDBASQLFormatter {
public:
    explicit TDBASQLFormatter(std::unique_ptr<TCustomFormatterEngine> engine = std::make_unique<TNvFormatterEngine>())
        : engine_(std::move(engine)) {}

    TSQLFormatterOptions& GetOptions() { return engine_->GetOptions(); }
    /// False, with the text unchanged, when it does not parse. A blank text is left alone.
    bool FormatText(QString& text) const;

private:
    std::unique_ptr<TCustomFormatterEngine> engine_;
};

/// The statement without its terminator, formatted; nothing when it does not parse.
std::optional<QString> FormatSQL(const QString& text, const QString& terminator,
                                 const TDBASQLFormatter& formatter = TDBASQLFormatter());
/// The same, but the text as it came when it does not parse.
QString FormatSQLOrKeep(const QString& text, const QString& terminator,
                        const TDBASQLFormatter& formatter = TDBASQLFormatter());

} // namespace morvane
