#include "pages/import/import_source.h"

#include "core/formats/csv_options.h"
#include "core/localization/localizer.h"
#include "core/storage/storage_binder.h"
#include "core/text/conversions.h"
#include "gui/common/images.h"
#include "gui/frames/image_radio_group.h"
#include "operations/source_secrets.h"
#include "pages/common/controls.h"
#include "widgets/guard.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"

#include <QFileInfo>
#include <QLineEdit>

namespace morvane {

namespace {

/// In the order of TImportType.
constexpr std::pair<const char*, const char*> kTypeCaptions[] = {
    {"langMsExcel97", "Microsoft Office Excel 97 - 2003"},
    {"langMsExcel2007", "Microsoft Office Excel 2007 - 2016"},
    {"langMsAccess", "Microsoft Office Access"},
    {"langMsAccess2007", "Microsoft Office Access 2007 - 2016"},
    {"langCSVFile", "Delimiter-separated values (CSV, DSV, TSV)"},
    {"langTextFile", "Text file (Fixed-width columns)"},
    {"langDBFFile", "DBF"},
    {"langXMLFile", "XML"},
    {"langODBCDataSource", "ODBC data source"}};

/// A drop-down that asks for its entries when it is opened without any.
class TOnDemandComboBox : public QComboBox {
public:
    explicit TOnDemandComboBox(std::function<void()> fill) : fill_(std::move(fill)) {}

    void showPopup() override {
        if (count() == 0)
            RunGuarded(fill_);
        QComboBox::showPopup();
    }

private:
    std::function<void()> fill_;
};

/// Character 0 is the empty text, which every kind of storage can hold.
QString CharAsText(QChar character) {
    return character.isNull() ? QString() : QString(character);
}

QChar TextAsChar(const QString& text) {
    return text.isEmpty() ? QChar() : text.front();
}

/// What the options frame keeps of its source, as it is stored: the setters of the frame must take it in another
/// order, since a new file name chooses a data source of its own.
struct TStoredImportSource {
    QString Delimiter;
    QString Quote;
    QString DataSource;
    TXMLDataLocation XMLDataLocation = tlAttributes;
    TNvTextFileEncoding Encoding = kNewItemEncoding;
    QString FileName;
    QString ConnectionString;
    QString FirstQuote;
    QString LastQuote;
};

// `item` is a TOptionStorer or a TOptionRestorer.
void BindStoredSource(auto item, auto& source) {
    item.Bind("CSVDelimiter", source.Delimiter, ";");
    item.Bind("CSVQuoteChar", source.Quote, "\"");
    item.Bind("DataSource", source.DataSource);
    item.Bind("XMLDataLocation", source.XMLDataLocation, tlAttributes, tlSubNodes);
    item.Bind("TextFileEncoding", source.Encoding, kNewItemEncoding, teMAC);
    item.Bind("FileName", source.FileName);
    item.Bind("ConnectionString", source.ConnectionString);
    item.Bind("FirstQuoteChar", source.FirstQuote);
    item.Bind("LastQuoteChar", source.LastQuote);
}

} // namespace

QIcon ImportTypeImage(TImportType type) {
    return ImportTypeHasSourceFile(type) ? FileTypeImage(GetFileTypeExtension(ImportTypeFileType(type)))
                                         : ThemeIcon("network-server-database");
}

TfrmImportType::TfrmImportType(QWidget* parent)
    : TfrmOptionSection(LookupLangString("langSourceFormat", "Source format "),
                        LookupLangString("langSourceFormatDescription", "Select one of the available source formats."),
                        ThemeIcon("document-import"), parent),
      choices_(NewControl<TfrmImageRadioGroup>("rgImportType", 2)) {
    for (const auto& [key, caption] : kTypeCaptions)
        choices_->AddItem(LookupLangString(key, caption), ImportTypeImage(TImportType(choices_->Count())));
    choices_->SetItemIndex(itXLS);
    choices_->OnChange = [this] { Fire(OnChange, GetImportType()); };
    Client()->addWidget(choices_);
}

TImportType TfrmImportType::GetImportType() const {
    return TImportType(choices_->ItemIndex());
}

void TfrmImportType::SetImportType(TImportType type) {
    choices_->SetItemIndex(type);
}

TfrmImportSourceFileName::TfrmImportSourceFileName(QWidget* parent)
    : TfrmTitledTextFileName(LookupLangString("langSourceFile", "Source file "),
                             LookupLangString("langSourceFileDescription",
                                              "Select or enter the source file name and specify the encoding if "
                                              "necessary. Hint: you can set default directory for data import in the "
                                              "Edit Database Profile dialog."),
                             ThemeIcon("document-open"), parent),
      password_(NewControl<QLineEdit>("edPassword")),
      delimiter_(NewEditableComboBox("cbDelimiter", DelimiterChoices())),
      quote_(NewEditableComboBox("cbQuote", QuoteCharChoices())),
      dataSource_(NewControl<TOnDemandComboBox>("cbDataSource", [this] { Fire(OnDataSourcesNeeded); })),
      location_(NewComboBox("cbDataLocation", GetXMLDataLocationNames(GetLocalizer()))),
      connection_(new TfrmADOConnectionString), quoteChars_(new TfrmIdentifierQuoteChars) {
    FileNameFrame().SetMaskMode(true);
    password_->setEchoMode(QLineEdit::Password);
    dataSource_->setInsertPolicy(QComboBox::NoInsert);
    SetDelimiter(u';');
    SetQuote(u'"');
    ArrangeControls();

    const auto changed = [this] { Fire(OnChange); };
    Connect(password_, &QLineEdit::textChanged, this, changed);
    for (const QComboBox* box : {delimiter_, quote_, dataSource_, location_})
        Connect(box, &QComboBox::currentTextChanged, this, changed);
    connection_->OnChange = changed;
}

void TfrmImportSourceFileName::ArrangeControls() {
    auto* grid = new QGridLayout;
    grid->addWidget(NewCaptioned(LookupLangString("langPassword", "Password"), password_), 0, 0);
    grid->addWidget(NewCaptioned(LookupLangString("langDelimiter", "Delimiter"), delimiter_), 0, 1);
    grid->addWidget(NewCaptioned(LookupLangString("langQuote", "Quote"), quote_), 0, 2);
    grid->addWidget(NewCaptioned(LookupLangString("langDataSource", "Data source"), dataSource_), 1, 0);
    grid->addWidget(NewCaptioned(LookupLangString("langDataLocation", "Data location"), location_), 1, 1, 1, 2);
    grid->addWidget(connection_, 2, 0);
    grid->addWidget(quoteChars_, 2, 1, 1, 2);
    grid->setColumnStretch(0, 1);
    Client()->addLayout(grid);
}

void TfrmImportSourceFileName::EnableParts(const TImportSourceParts& parts) {
    FileNameFrame().setEnabled(parts.FileName);
    SetControlEnabledWithLabel(password_, parts.Password);
    connection_->setEnabled(parts.Connection);
    quoteChars_->setEnabled(parts.Connection);
    SetControlEnabledWithLabel(location_, parts.XMLLocation);
    SetControlEnabledWithLabel(dataSource_, parts.DataSource);
    SetControlEnabledWithLabel(delimiter_, parts.CSV);
    SetControlEnabledWithLabel(quote_, parts.CSV);
}

void TfrmImportSourceFileName::SetUpForType(TImportType type) {
    EnableParts({.FileName = ImportTypeHasSourceFile(type),
                 .Password = ImportTypeIsAccess(type),
                 .Connection = type == itODBC,
                 .XMLLocation = type == itXML,
                 .DataSource = ImportTypeHasDataSources(type),
                 .CSV = type == itCSV});
    SetEncodingEnabled(ImportTypeUsesEncoding(type));
    SetDataSources({}, ImportTypeHasFixedDataSources(type));
    if (ImportTypeHasSourceFile(type)) {
        const TFileType fileType = ImportTypeFileType(type);
        SetFileFilter(GetFileTypeFilter(fileType, true), GetFileTypeExtension(fileType));
    }
}

QChar TfrmImportSourceFileName::GetDelimiter() const {
    return TextToDelimiter(delimiter_->currentText());
}

void TfrmImportSourceFileName::SetDelimiter(QChar delimiter) {
    delimiter_->setEditText(DelimiterToText(delimiter));
}

QChar TfrmImportSourceFileName::GetQuote() const {
    return TextToChar(quote_->currentText());
}

void TfrmImportSourceFileName::SetQuote(QChar quote) {
    quote_->setEditText(CharAsText(quote));
}

QString TfrmImportSourceFileName::GetPassword() const {
    return password_->text();
}

void TfrmImportSourceFileName::SetPassword(const QString& password) {
    password_->setText(password);
}

QString TfrmImportSourceFileName::GetDataSource() const {
    return dataSource_->currentText();
}

void TfrmImportSourceFileName::SetDataSource(const QString& dataSource) {
    if (dataSource_->isEditable()) {
        dataSource_->setEditText(dataSource);
        return;
    }
    // A remembered name is kept even while its source cannot be listed.
    if (!dataSource.isEmpty() && dataSource_->findText(dataSource) < 0)
        dataSource_->addItem(dataSource);
    dataSource_->setCurrentIndex(dataSource_->findText(dataSource));
}

void TfrmImportSourceFileName::SetDataSources(const QStringList& dataSources, bool fixed) {
    const QSignalBlocker quiet(dataSource_);
    const QString chosen = GetDataSource();
    dataSource_->setEditable(!fixed);
    dataSource_->clear();
    dataSource_->addItems(dataSources);
    dataSource_->setCurrentIndex(dataSource_->findText(chosen));
    if (!fixed && !dataSources.isEmpty())
        dataSource_->setEditText(chosen);
}

TXMLDataLocation TfrmImportSourceFileName::GetXMLDataLocation() const {
    return TXMLDataLocation(location_->currentIndex());
}

void TfrmImportSourceFileName::SetXMLDataLocation(TXMLDataLocation location) {
    location_->setCurrentIndex(location);
}

bool TfrmImportSourceFileName::IsSourceDefined() const {
    return !GetFileName().isEmpty() && (!dataSource_->isEnabledTo(this) || !GetDataSource().isEmpty());
}

void TfrmImportSourceFileName::FileNameChanged() {
    dataSource_->clear();
    // The type follows the file's extension first, so that the file's own reader lists its sources.
    TfrmTitledTextFileName::FileNameChanged();
    if (dataSource_->isEnabledTo(this) && QFileInfo(GetFirstMatchingFile()).isFile()) {
        Fire(OnDataSourcesNeeded);
        dataSource_->setCurrentIndex(0);
    }
}

TfrmGeneralImportOptions::TfrmGeneralImportOptions(QWidget* parent)
    : TfrmBase(parent), type_(new TfrmImportType), source_(new TfrmImportSourceFileName) {
    PlaceSections(this, {type_, source_});
    source_->SetUpForType(GetImportType());
    type_->OnChange = [this](TImportType type) {
        source_->SetUpForType(type);
        Fire(OnTypeChange, type);
    };
    source_->OnChange = [this] { Fire(OnSourceChange); };
    source_->OnDataSourcesNeeded = [this] { Fire(OnDataSourcesNeeded); };
}

TImportSource TfrmGeneralImportOptions::GetSource() const {
    return {GetImportType(),        source_->GetFileName(), source_->GetDataSource(),
            source_->GetPassword(), source_->GetEncoding(), source_->GetXMLDataLocation()};
}

bool TfrmGeneralImportOptions::IsValid() const {
    if (GetImportType() != itODBC)
        return source_->IsSourceDefined();
    return !source_->Connection().GetConnectionString().isEmpty() && !source_->GetDataSource().isEmpty();
}

void TfrmGeneralImportOptions::Store(TStorageItem& item) const {
    const TStoredImportSource stored{.Delimiter = CharAsText(source_->GetDelimiter()),
                                     .Quote = CharAsText(source_->GetQuote()),
                                     .DataSource = source_->GetDataSource(),
                                     .XMLDataLocation = source_->GetXMLDataLocation(),
                                     .Encoding = source_->GetEncoding(),
                                     .FileName = source_->GetFileName(),
                                     .ConnectionString =
                                         ProtectConnectionString(source_->Connection().GetConnectionString()),
                                     .FirstQuote = CharAsText(source_->QuoteChars().GetFirstQuoteChar()),
                                     .LastQuote = CharAsText(source_->QuoteChars().GetLastQuoteChar())};
    BindStoredSource(TOptionStorer(item), stored);
}

void TfrmGeneralImportOptions::Restore(const TStorageItem& item) {
    TStoredImportSource stored;
    BindStoredSource(TOptionRestorer(item), stored);
    source_->SetDelimiter(TextAsChar(stored.Delimiter));
    source_->SetQuote(TextAsChar(stored.Quote));
    source_->SetXMLDataLocation(stored.XMLDataLocation);
    source_->SetEncoding(stored.Encoding);
    source_->Connection().SetConnectionString(UnprotectSecret(stored.ConnectionString));
    source_->SetFileName(stored.FileName);
    source_->SetDataSource(stored.DataSource);
    source_->QuoteChars().SetQuoteChars(TextAsChar(stored.FirstQuote), TextAsChar(stored.LastQuote));
}

} // namespace morvane
