#pragma once

#include "core/objects/persistent.h"
#include "core/storage/storage_item.h"
#include "platform/text/locale.h"

namespace morvane {

/// The texts that numbers, dates, Booleans and NULL are written in or read from. A separator of character 0 is none.
class TDataFormats : public TPersistent, public IStorable {
    Q_OBJECT
    Q_PROPERTY(QString IntegerFormat MEMBER IntegerFormat)
    Q_PROPERTY(QString FloatFormat MEMBER FloatFormat)
    Q_PROPERTY(QString CurrencyFormat MEMBER CurrencyFormat)
    Q_PROPERTY(QChar DecimalSeparator MEMBER DecimalSeparator)
    Q_PROPERTY(QChar ThousandSeparator MEMBER ThousandSeparator)
    Q_PROPERTY(QString DateFormat MEMBER DateFormat)
    Q_PROPERTY(QString TimeFormat MEMBER TimeFormat)
    Q_PROPERTY(QString DateTimeFormat MEMBER DateTimeFormat)
    Q_PROPERTY(QString BooleanTrue MEMBER BooleanTrue)
    Q_PROPERTY(QString BooleanFalse MEMBER BooleanFalse)
    Q_PROPERTY(QString NullString MEMBER NullString)
public:
    MORVANE_CLASS(TDataFormats, TPersistent)

    enum TDefaults { ExportDefaults, ImportDefaults };

    explicit TDataFormats(TDefaults defaults = ExportDefaults);
    static TOwned<TDataFormats> CreateForExport() { return Create<TDataFormats>(ExportDefaults); }
    static TOwned<TDataFormats> CreateForImport() { return Create<TDataFormats>(ImportDefaults); }

    void SetExportDefaults(const TLocale& locale = TLocale::System());
    void SetImportDefaults(const TLocale& locale = TLocale::System());

    void Assign(const TPersistent& source) override;
    /// The three number formats are not stored here: the export engine keeps them with its own options.
    void Store(TStorageItem& item) const override;
    void Restore(const TStorageItem& item) override;

    QString IntegerFormat;
    QString FloatFormat;
    QString CurrencyFormat;
    QChar DecimalSeparator;
    QChar ThousandSeparator;
    QString DateFormat;
    QString TimeFormat;
    QString DateTimeFormat;
    QString BooleanTrue;
    QString BooleanFalse;
    QString NullString;
};

} // namespace morvane
