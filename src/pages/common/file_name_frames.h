#pragma once

#include "core/io/encoding.h"
#include "pages/common/option_section.h"
#include "widgets/dialogs.h"

class QComboBox;
class QLabel;

namespace morvane {

class TButtonEdit;

/// Shows the names of the files and folders that match a mask in an information box.
void ShowMatchingFiles(const QString& mask);

/// A labelled box for a file name or mask, with a button for the file dialog.
class TfrmFileName : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmFileName(QWidget* parent = nullptr);

    QString GetText() const;
    void SetText(const QString& text);
    /// The first file that matches the text as a mask; the text itself when none does.
    QString GetFirstMatchingFile() const;
    /// The extension may come with or without its dot. An empty name stays empty.
    void ChangeExtension(const QString& extension);
    void SetMaskMode(bool maskMode);
    void SetCaption(const QString& caption);

    TFileDialogKind DialogKind = fdOpen;
    QString Filter;
    QString DefaultExt;
    QString InitialDir;
    std::function<void()> OnChange;

private:
    void Browse();

    QLabel* label_;
    TButtonEdit* edit_;
    QAction* showFiles_;
};

/// A labelled choice of the text encodings.
class TfrmTextFileEncoding : public TfrmBase {
    Q_OBJECT

public:
    /// It starts on the encoding of new items.
    explicit TfrmTextFileEncoding(QWidget* parent = nullptr);

    TNvTextFileEncoding GetEncoding() const;
    void SetEncoding(TNvTextFileEncoding encoding);

    std::function<void()> OnChange;

private:
    QComboBox* box_;
};

/// A file name and its encoding under a title.
class TfrmTitledTextFileName : public TfrmOptionSection {
    Q_OBJECT

public:
    TfrmTitledTextFileName(const QString& title, const QString& description, const QIcon& image,
                           QWidget* parent = nullptr);

    QString GetFileName() const { return fileName_->GetText(); }
    QString GetFirstMatchingFile() const { return fileName_->GetFirstMatchingFile(); }
    void SetFileName(const QString& fileName) { fileName_->SetText(fileName); }
    TNvTextFileEncoding GetEncoding() const { return encoding_->GetEncoding(); }
    void SetEncoding(TNvTextFileEncoding encoding) { encoding_->SetEncoding(encoding); }
    void SetEncodingEnabled(bool enabled) { encoding_->setEnabled(enabled); }
    void SetInitialDir(const QString& folder) { fileName_->InitialDir = folder; }
    /// Also gives the present name that extension.
    void SetFileFilter(const QString& filter, const QString& defaultExtension);

    std::function<void()> OnChange;

protected:
    TfrmFileName& FileNameFrame() const { return *fileName_; }
    virtual void FileNameChanged();

private:
    TfrmFileName* fileName_;
    TfrmTextFileEncoding* encoding_;
};

} // namespace morvane
