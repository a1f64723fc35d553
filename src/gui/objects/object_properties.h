#pragma once

#include "core/objects/persistent.h"
#include "gui/frames/titles.h"
#include "widgets/property_rows.h"

namespace morvane {

class TPropertyGrid;

/// The base of the frames that edit the properties of one object.
class TfrmCustomObjectProperties : public TfrmTitled, public IValidatable {
    Q_OBJECT

public:
    explicit TfrmCustomObjectProperties(QWidget* parent = nullptr);

    TPersistent* Object() const { return object_; }
    /// Binds the object, which the frame lets go of when it is destroyed, and shows it.
    void SetObject(TPersistent* object);
    void Reload();
    /// Shows the object as it stands now, with nothing edited.
    void ReloadAndReset();

    bool IsModified() const { return modified_; }
    bool IsValid() const override { return true; }
    /// Whether edits go into the object at once, so that Cancel has to undo them.
    virtual bool AppliesImmediately() const { return false; }
    /// Writes the entered values into the object.
    virtual void ApplyToObject();
    virtual void SetReadOnly(bool readOnly) { setEnabled(!readOnly); }
    virtual void FocusFirstControl() {}

    /// The user has edited something.
    std::function<void()> OnModified;

protected:
    virtual void AttachObject() {}
    virtual void DetachObject() {}
    virtual bool ReloadsSameObject() const { return false; }
    virtual void FillControls() {}
    virtual void UpdateControlStates() {}
    /// After the rows are filled and their states set: hides what has nothing to show.
    virtual void UpdateLayout() {}

    /// For the controls' change events; does nothing while they are being filled.
    void MarkModified();
    /// For the edit of a value that may have been typed back to the object's own: the frame stays modified while
    /// the value differs, or while any other edit is pending.
    void MarkValueEdited(bool differs);

private:
    TPersistent* object_ = nullptr;
    QMetaObject::Connection destruction_;
    bool modified_ = false;
    /// An edit other than those of MarkValueEdited is pending.
    bool marked_ = false;
    bool filling_ = false;
};

/// A properties frame that is a table of rows.
class TfrmGridObjectProperties : public TfrmCustomObjectProperties {
    Q_OBJECT

public:
    explicit TfrmGridObjectProperties(QWidget* parent = nullptr);

    TPropertyGrid& Grid() const { return *grid_; }

    void ApplyToObject() override;
    void SetReadOnly(bool readOnly) override;
    void FocusFirstControl() override;

protected:
    /// The rows for the object that has just been bound.
    virtual std::vector<TPropertyRow> CreateRows() = 0;

    void AttachObject() override;
    void DetachObject() override;
    void FillControls() override;

private:
    TPropertyGrid* grid_;
};

} // namespace morvane
