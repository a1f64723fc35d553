#pragma once

#include "core/storage/storage_item.h"
#include "import/options/import_type.h"
#include "pages/common/file_name_frames.h"
#include "pages/import/odbc_frames.h"

class QLineEdit;

namespace morvane {

class TfrmImageRadioGroup;

/// The picture of a kind of source.
QIcon ImportTypeImage(TImportType type);

/// The choice of an import's source format.
class TfrmImportType : public TfrmOptionSection {
    Q_OBJECT

public:
    explicit TfrmImportType(QWidget* parent = nullptr);

    TImportType GetImportType() const;
    void SetImportType(TImportType type);

    std::function<void(TImportType type)> OnChange;

private:
    TfrmImageRadioGroup* choices_;
};

/// The controls of the source frame that are in use.
struct TImportSourceParts {
    bool FileName = true;
    bool Password = false;
    bool Connection = false;
    bool XMLLocation = false;
    bool DataSource = false;
    bool CSV = false;
};

/// Says where the data of an import is: a file or an ODBC connection, and the sheet, table or path within.
class TfrmImportSourceFileName : public TfrmTitledTextFileName {
    Q_OBJECT

public:
    explicit TfrmImportSourceFileName(QWidget* parent = nullptr);

    void EnableParts(const TImportSourceParts& parts);
    /// Enables the parts and the encoding, and sets the file filter, as the type needs them.
    void SetUpForType(TImportType type);

    QChar GetDelimiter() const;
    void SetDelimiter(QChar delimiter);
    QChar GetQuote() const;
    void SetQuote(QChar quote);
    QString GetPassword() const;
    void SetPassword(const QString& password);
    QString GetDataSource() const;
    void SetDataSource(const QString& dataSource);
    /// A fixed list allows no other text.
    void SetDataSources(const QStringList& dataSources, bool fixed);
    TXMLDataLocation GetXMLDataLocation() const;
    void SetXMLDataLocation(TXMLDataLocation location);
    TfrmADOConnectionString& Connection() const { return *connection_; }
    TfrmIdentifierQuoteChars& QuoteChars() const { return *quoteChars_; }
    bool IsSourceDefined() const;

    /// The owner answers with SetDataSources.
    std::function<void()> OnDataSourcesNeeded;

protected:
    void FileNameChanged() override;

private:
    void ArrangeControls();

    QLineEdit* password_;
    QComboBox* delimiter_;
    QComboBox* quote_;
    QComboBox* dataSource_;
    QComboBox* location_;
    TfrmADOConnectionString* connection_;
    TfrmIdentifierQuoteChars* quoteChars_;
};

/// The format and the place of an import's source on one page, which can remember them.
class TfrmGeneralImportOptions : public TfrmBase, public IValidatable, public IStorable {
    Q_OBJECT

public:
    explicit TfrmGeneralImportOptions(QWidget* parent = nullptr);

    TImportType GetImportType() const { return type_->GetImportType(); }
    void SetImportType(TImportType type) { type_->SetImportType(type); }
    TfrmImportSourceFileName& SourceFrame() const { return *source_; }
    /// With the file name or mask as it was typed.
    TImportSource GetSource() const;
    bool IsValid() const override;
    /// Neither the type nor the password is stored.
    void Store(TStorageItem& item) const override;
    void Restore(const TStorageItem& item) override;

    std::function<void(TImportType type)> OnTypeChange;
    std::function<void()> OnSourceChange;
    std::function<void()> OnDataSourcesNeeded;

private:
    TfrmImportType* type_;
    TfrmImportSourceFileName* source_;
};

} // namespace morvane
