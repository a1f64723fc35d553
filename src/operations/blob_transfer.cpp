#include "operations/blob_transfer.h"

#include "core/io/files.h"
#include "core/localization/localizer.h"
#include "core/objects/event.h"
#include "core/tasks/clean_up.h"
#include "core/text/strings.h"
#include "driver/query_dataset.h"
#include "driver/row_updater.h"
#include "platform/files/file.h"
#include "platform/text/format.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QtEndian>

namespace morvane {

QString FileNameTagsHint() {
    return LookupLangString("langIterateBLOBsHint",
                            "You can use field name tags in the File name template edit box e.g. "
                            "%first_name%_%last_name%.jpg (where first_name and last_name are fields from the source "
                            "dataset).");
}

void CheckPathPart(const QString& part) {
    if (part == u".." || part.contains(u'/') || part.contains(QChar(0)))
        throw EFileError(Format("\"%s\" cannot be part of a file name", part));
}

TTransferBLOBOperation::TTransferBLOBOperation(TDataSet& dataSet, QString fileNameTemplate, QString fieldName,
                                               QString directory)
    : FileNameTemplate(std::move(fileNameTemplate)), FieldName(std::move(fieldName)), Directory(std::move(directory)),
      dataSet_(dataSet) {}

bool TTransferBLOBOperation::IsTransferable(const TField* field) {
    return field && (field->IsBlob() || IsBinaryType(field->DataType()));
}

void TTransferBLOBOperation::Execute() {
    if (IsEmptyText(FileNameTemplate))
        throw EError("File name template must not be empty");
    TField* field = dataSet_.FindField(FieldName);
    if (!IsTransferable(field))
        return;
    cancelled_ = false;
    Prepare();
    while (!dataSet_.Eof()) {
        if (AcceptRecord(*field))
            TransferRecord(*field);
        dataSet_.Next();
        FireEvent(OnAfterRow, dataSet_);
        if (IsCancelled())
            break;
    }
}

bool TTransferBLOBOperation::IsCancelled() {
    bool cancel = cancelled_;
    FireEvent(OnQueryCancel, *this, cancel);
    return cancel;
}

QString TTransferBLOBOperation::ExpandFieldTags(QString text) const {
    for (int index = 0; index < dataSet_.FieldCount() && text.contains(u'%'); ++index) {
        const TField& field = dataSet_.Field(index);
        const QString tag = u'%' + field.FieldName() + u'%';
        if (text.contains(tag, Qt::CaseInsensitive))
            text.replace(tag, field.AsString(), Qt::CaseInsensitive);
    }
    return text;
}

// Level by level, so that the folders typed in the template stay while a row's value can add none.
QString TTransferBLOBOperation::GetFileName() const {
    QStringList levels = FileNameTemplate.split(u'/');
    for (QString& level : levels) {
        const QString expanded = ExpandFieldTags(level);
        if (expanded != level)
            CheckPathPart(expanded);
        level = expanded;
    }
    const QString name = levels.join(u'/');
    const bool staysRelative = Directory.isEmpty() && !FileNameTemplate.startsWith(u'/');
    return (staysRelative ? QStringLiteral("./") : NormalDir(Directory)) + name;
}

namespace {

/// Eight bytes a file instead of its whole path, for a run that writes millions of them.
quint64 PathKey(const QString& fileName) {
    const QByteArray path = QDir::cleanPath(QFileInfo(fileName).absoluteFilePath()).toUtf8();
    const QByteArray digest = QCryptographicHash::hash(path, QCryptographicHash::Sha256);
    return qFromUnaligned<quint64>(digest.constData());
}

} // namespace

void TExportBLOBOperation::Prepare() {
    CreateFolders(Directory);
    RemoveLeftovers(Directory);
}

// A run that was ended while it wrote a file leaves the new one beside the old, which no later run writes again.
void TExportBLOBOperation::RemoveLeftovers(const QString& folder) {
    if (cleaned_.contains(folder))
        return;
    cleaned_.insert(folder);
    for (const QString& line : RemoveLeftoverReplacements(folder))
        FireEvent(OnNotice, line);
}

void TExportBLOBOperation::TransferRecord(TField& field) {
    const QString fileName = GetFileName();
    // Two rows whose tags give one name would leave only the later value, and the earlier one nowhere.
    const quint64 path = PathKey(fileName);
    if (WrittenFiles->contains(path))
        throw EFileError(Format("The file %s holds the value of an earlier row, which this one would replace: let the "
                                "file name template %s tell the rows apart",
                                fileName, FileNameTemplate));
    WrittenFiles->insert(path);
    if (FileNameTemplate.contains(u'/')) {
        CreateFolders(ExtractFilePath(fileName));
        RemoveLeftovers(ExtractFilePath(fileName));
    }
    // A file that cannot be written whole leaves the one of an earlier run, and none cut short, under its name.
    TOutputFile file(fileName, TWriteMode::Replace);
    file.Write(field.AsBytes());
    file.Close();
}

namespace {

/// A text column takes the file as UTF-8, the form in which the export writes it. Other bytes would reach the column
/// with replacement characters in their place.
TValue FileValueFor(const TField& field, const QString& fileName) {
    QByteArray bytes = ReadWholeFile(fileName);
    if (ValueKindOf(field.DataType()) == TValueKind::Text) {
        if (!bytes.isValidUtf8())
            throw EFileError(
                Format("File %s is not UTF-8 text, which the column %s takes", fileName, field.FieldName()));
    }
    return ConvertForField(field.DataType(), std::move(bytes));
}

} // namespace

TImportBLOBOperation::TImportBLOBOperation(TDataSet& dataSet, QString fileNameTemplate, QString fieldName,
                                           QString directory, QString defaultFileName)
    : TTransferBLOBOperation(dataSet, std::move(fileNameTemplate), std::move(fieldName), std::move(directory)),
      DefaultFileName(std::move(defaultFileName)) {}

TImportBLOBOperation::~TImportBLOBOperation() = default;

void TImportBLOBOperation::Prepare() {
    updater_.reset();
    if (DefaultFileName.isEmpty() && !Directory.isEmpty() && !QFileInfo(Directory).isDir())
        throw EFileError(Format(LookupLangString("langDirectoryNotExists", "Directory %s does not exist"), Directory));
}

void TImportBLOBOperation::TransferRecord(TField& field) {
    QString fileName = GetFileName();
    if (!QFileInfo(fileName).isFile())
        fileName = DefaultFileName;
    if (QFileInfo(fileName).isFile())
        PostValue(field, FileValueFor(field, fileName));
}

void TImportBLOBOperation::PostValue(TField& field, TValue value) {
    TDataSet& dataSet = field.DataSet();
    const auto* query = dynamic_cast<const TQueryDataSet*>(&dataSet);
    if (!query || !query->IsUniDirectional()) {
        dataSet.Edit();
        field.SetValue(std::move(value));
        RunOrCleanUp([&] { dataSet.Post(); }, [&] { dataSet.Cancel(); });
        return;
    }
    // A buffered dataset would end up holding every file of the table, so the row is updated beside the stream.
    TRow oldRow;
    std::vector<TFieldDef> columns;
    for (int index = 0; index < dataSet.FieldCount(); ++index) {
        oldRow.push_back(dataSet.Value(index));
        columns.push_back(dataSet.Field(index).Def());
    }
    if (!updater_)
        updater_ = std::make_unique<TRowUpdater>(*query->Connection(), std::move(columns));
    TRow row = oldRow;
    row[field.Index()] = std::move(value);
    updater_->Update(oldRow, row);
}

} // namespace morvane
