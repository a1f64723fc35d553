/// One record of a dataset as a form, one labelled editor per column, with Insert, Post, Cancel, Previous and Next.
/// It edits the dataset through a data source of its own, so that the grid that opened it follows every change.
#pragma once

#include "core/settings/form_storer.h"

#include <QDialog>
#include <memory>
#include <vector>

class QAbstractButton;
class QGridLayout;
class QLabel;
class QPushButton;

namespace morvane {

class TColumnInfoList;
struct TColumnInfo;
class TDataSet;
class TDataSource;
class TField;
class TInputFormLink;

class TfmcxDataInputForm : public QDialog, public IPlaceableForm {
public:
    /// Borrows the descriptions and the dataset.
    TfmcxDataInputForm(QWidget* owner, const TColumnInfoList& columns, TDataSet& dataSet);
    ~TfmcxDataInputForm() override;

    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return readOnly_; }
    /// The editor of a field, or null when the field has none.
    QWidget* Editor(const QString& fieldName) const;
    QString StatusText(int panel) const;
    QPushButton& InsertButton() const { return *insert_; }
    QPushButton& PostButton() const { return *post_; }
    QPushButton& CancelButton() const { return *cancel_; }
    QPushButton& PreviousButton() const { return *previous_; }
    QPushButton& NextButton() const { return *next_; }

    /// Reads every editor from the current record, and the buttons' states.
    void Reload();
    /// Writes into the record what the user changed in the editors, and nothing else.
    void StoreAll();
    void UpdateActions();

    /// The placement is kept below the owner's own, when the owner keeps one: its key, "\", its section and "\".
    QString GetStorageKey() const;
    QString GetStorageSection() const { return "Form"; }
    bool CanRestoreState() const { return !GetStorageKey().isEmpty(); }
    bool CanSaveState() const { return CanRestoreState(); }
    /// Centred on the main window.
    void RestoreInitialPosition();
    void RestoreState();
    void SaveState();

    QRect NormalBounds() const override;
    void SetNormalBounds(const QRect& bounds) override;
    bool IsMaximized() const override { return isMaximized(); }
    void SetMaximized(bool maximized) override;

private:
    struct TEditor {
        QWidget* Widget;
        TField* Field;
        const TColumnInfo* Column;
        /// What the editor gave back when it last showed the field: it changed when it gives back something else.
        QString Shown;
    };

    bool eventFilter(QObject* watched, QEvent* event) override;
    QWidget* CreateEditor(const TColumnInfo& column, TField& field);
    TEditor* Find(const QWidget* widget);
    void Show(TEditor& editor);
    /// The editor's input as text, to compare with what it showed.
    QString Output(const TEditor& editor) const;
    bool IsChanged(const TEditor& editor) const;
    /// An editor changed: the record begins its edit, so that Post can store it.
    void BeginEdit(const QWidget* widget);
    void StoreNow(const QWidget* widget);
    /// Writes an editor's input into its field when the user changed it.
    void Store(TEditor& editor);
    void EditText(TField& field);
    void Run(const std::function<void()>& step);
    /// A step of the buttons, after which the focus goes back to the first editor.
    void Step(const std::function<void()>& step);

    void ConfigureStorer();

    QWidget* owner_;
    TDataSet& dataSet_;
    TFormStorer storer_{*this, true, true};
    std::unique_ptr<TDataSource> source_;
    std::unique_ptr<TInputFormLink> link_;
    std::vector<TEditor> editors_;
    QLabel* state_;
    QLabel* position_;
    QPushButton* insert_;
    QPushButton* post_;
    QPushButton* cancel_;
    QPushButton* previous_;
    QPushButton* next_;
    bool readOnly_ = false;
    bool loading_ = false;
};

} // namespace morvane
