/// The modal BLOB editor: the BLOB fields of a dataset's current record on the five pages, with Previous, Next,
/// Post, Cancel, Load, Save and Clear.
#pragma once

#include "core/settings/form_storer.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace morvane {

class TDataSet;
class TfrmBlob;

class TfmBlobEdit : public QDialog, public IPlaceableForm {
public:
    /// A page outside 0 to 4 keeps the page stored for the window, or the first.
    TfmBlobEdit(QWidget* owner, int pageIndex, bool closeWhileEditing, bool readOnly, const QString& fieldName,
                TDataSet& dataSet);
    ~TfmBlobEdit() override;

    TfrmBlob& Frame() const { return *frame_; }
    QComboBox& FieldChooser() const { return *fields_; }
    void SetActivePageIndex(int index);
    bool CanClose() const;
    /// The help context of the active page, which F1 opens.
    int GetHelpContext() const;
    void UpdateActions();

    QPushButton& PostButton() const { return *post_; }
    QPushButton& CancelButton() const { return *cancel_; }
    QPushButton& CloseButton() const { return *close_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void SaveState();
    /// Places the editor in the middle of the main window that it was opened from.
    void CenterOnMainForm();
    /// Where the window keeps its place and its page: below the place of the window that opened it, so that each
    /// opener finds its own again.
    QString StorageKey() const;

    QRect NormalBounds() const override { return normalGeometry().isValid() ? normalGeometry() : geometry(); }
    void SetNormalBounds(const QRect& bounds) override { setGeometry(bounds); }
    bool IsMaximized() const override { return isMaximized(); }
    void SetMaximized(bool maximized) override { setWindowState(maximized ? Qt::WindowMaximized : Qt::WindowNoState); }

    TDataSet& dataSet_;
    TfrmBlob* frame_;
    QComboBox* fields_;
    QPushButton* previous_;
    QPushButton* next_;
    QPushButton* close_;
    QPushButton* post_;
    QPushButton* cancel_;
    bool closeWhileEditing_;
    TFormStorer storer_;
};

} // namespace morvane
