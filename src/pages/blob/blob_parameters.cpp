#include "pages/blob/blob_parameters.h"

#include "core/localization/localizer.h"
#include "core/system/application.h"
#include "gui/common/file_dialogs.h"
#include "gui/common/images.h"
#include "gui/frames/info_panel.h"
#include "operations/blob_transfer.h"
#include "pages/common/controls.h"
#include "widgets/edits.h"
#include "widgets/guard.h"
#include "widgets/layouts.h"
#include "widgets/tag_combo_box.h"

#include <QFormLayout>

namespace morvane {

namespace {

constexpr int kFieldImage = 7;
constexpr int kFrameWidth = 480;

} // namespace

TfrmTransferBLOBParameters::TfrmTransferBLOBParameters(const TDataSet& dataSet, const QString& fieldName,
                                                       const QString& directory, const QString& fileNameTemplate,
                                                       QWidget* parent)
    : TfrmBase(parent), form_(NewForm()), field_(NewComboBox("cbField", {})),
      directory_(NewControl<TButtonEdit>("edDirectory")), template_(NewControl<TTagComboBox>("cbTemplate")) {
    // The transfer knows a field by its name, whatever its label is.
    for (int index = 0; index < dataSet.FieldCount(); ++index) {
        const TField& field = dataSet.Field(index);
        template_->addItem(u'%' + field.FieldName() + u'%');
        if (TTransferBLOBOperation::IsTransferable(&field))
            field_->addItem(ObjectImage(kFieldImage), field.DisplayLabel(), field.FieldName());
    }
    SetFieldName(fieldName);
    SetDirectory(directory);
    SetFileNameTemplate(fileNameTemplate);
    directory_->OnButtonClick = [this] { BrowseForDirectory(); };

    form_->addRow(LookupLangString("langField", "Field"), field_);
    form_->addRow(LookupLangString("langDirectory", "Directory"), directory_);
    form_->addRow(LookupLangString("langFileNameTemplate", "File name template"), template_);
    QVBoxLayout* column = NewColumn(this, 0, kSectionSpacing);
    column->addLayout(form_);
    column->addWidget(new TfrmModernInfoPanel(FileNameTagsHint()));
    column->addStretch();
    setMinimumWidth(kFrameWidth);
}

QString TfrmTransferBLOBParameters::GetFieldName() const {
    return field_->currentData().toString();
}

void TfrmTransferBLOBParameters::SetFieldName(const QString& fieldName) {
    field_->setCurrentIndex(std::max(field_->findData(fieldName, Qt::UserRole, Qt::MatchFixedString), 0));
}

QString TfrmTransferBLOBParameters::GetDirectory() const {
    return directory_->text();
}

void TfrmTransferBLOBParameters::SetDirectory(const QString& directory) {
    directory_->setText(directory.isEmpty() ? GetPersonalFolder() : directory);
}

QString TfrmTransferBLOBParameters::GetFileNameTemplate() const {
    return template_->currentText();
}

void TfrmTransferBLOBParameters::SetFileNameTemplate(const QString& fileNameTemplate) {
    template_->setEditText(fileNameTemplate);
}

bool TfrmTransferBLOBParameters::IsValid() const {
    return !GetDirectory().trimmed().isEmpty() && !GetFileNameTemplate().trimmed().isEmpty();
}

void TfrmTransferBLOBParameters::BrowseForDirectory() {
    const QString folder = BrowseForFolder(LookupLangString("langDirectory", "Directory"), GetDirectory());
    if (!folder.isEmpty())
        SetDirectory(folder);
}

TfrmImportBLOBParameters::TfrmImportBLOBParameters(const TDataSet& dataSet, const QString& fieldName,
                                                   const QString& directory, const QString& fileNameTemplate,
                                                   QWidget* parent)
    : TfrmTransferBLOBParameters(dataSet, fieldName, directory, fileNameTemplate, parent),
      defaultFileName_(NewControl<QLineEdit>("edDefaultFileName")) {
    Form().addRow(LookupLangString("langDefaultFileName", "Default file name"), defaultFileName_);
}

QString TfrmImportBLOBParameters::GetDefaultFileName() const {
    return defaultFileName_->text();
}

void TfrmImportBLOBParameters::SetDefaultFileName(const QString& fileName) {
    defaultFileName_->setText(fileName);
}

} // namespace morvane
