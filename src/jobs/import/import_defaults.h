/// What new items of an import job start with, and the options of the job as a whole.
#pragma once

#include "core/formats/csv_options.h"
#include "core/formats/data_formats.h"
#include "core/formats/xml_data_location.h"
#include "core/io/encoding.h"
#include "jobs/mail/smtp_email.h"

namespace morvane {

class TImportDefaults : public IStorable {
public:
    TImportDefaults();

    /// Ends in "/".
    const QString& Directory() const { return directory_; }
    void SetDirectory(const QString& directory);
    bool ColumnHeaders() const { return columnHeaders_; }
    void SetColumnHeaders(bool value) { Change(columnHeaders_, value); }
    TNvTextFileEncoding Encoding() const { return encoding_; }
    void SetEncoding(TNvTextFileEncoding value) { Change(encoding_, value); }
    TXMLDataLocation XMLDataLocation() const { return xmlDataLocation_; }
    void SetXMLDataLocation(TXMLDataLocation value) { Change(xmlDataLocation_, value); }
    const QString& XPath() const { return xpath_; }
    void SetXPath(const QString& value) { Change(xpath_, value); }
    /// Fires when one of the four above, or a CSV option, changes.
    TMultiNotifier& ChangeNotifier() { return changeNotifier_; }

    void Store(TStorageItem& item) const override;
    void Restore(const TStorageItem& item) override;

    TCSVOptions CSVOptions;
    TDataFormats DataFormats{TDataFormats::ImportDefaults};
    bool EmptyTargets = false;
    TSendLogMode SendLog = slNever;
    TSMTPEmail EmailSettings;
    // These two are stored at the root of a template.
    bool UseDataLoader = true;
    bool AutoReorderItems = true;

private:
    template <class T>
    void Change(T& member, const T& value) {
        if (std::exchange(member, value) != value)
            changeNotifier_.Notify();
    }

    QString directory_;
    bool columnHeaders_ = false;
    TNvTextFileEncoding encoding_ = kNewItemEncoding;
    TXMLDataLocation xmlDataLocation_ = tlAttributes;
    QString xpath_ = "/";
    TMultiNotifier changeNotifier_;
    TSubscription csvChange_;
};

/// A quote character as it is stored and shown; empty for none.
QString OptionalCharText(QChar character);

/// Fills in the tags of a notice's body: the product, the date, and whether the run had errors.
QString ComposeImportNotice(const QString& body, bool success);

} // namespace morvane
