/// The property grid of one database object, and the base of every frame that edits a database object's properties.
#pragma once

#include "gui/objects/object_properties.h"

#include <optional>

namespace morvane {

class ISecureObject;
class TfrmDualList;
class TNvClass;
class TNvObject;
using TNvClassRef = const TNvClass*;
class TMetaDatabase;
class TMetaDataType;
class TMetaObject;

/// Shows the name, owner, comment, identifier and read-only property set of a database object, and the password of
/// one that has a login. Descendants add their rows to the "Additional" category.
class TfrmObjectProperties : public TfrmGridObjectProperties {
    Q_OBJECT

public:
    explicit TfrmObjectProperties(QWidget* parent = nullptr);

    TMetaObject* GetMetaObject() const;
    TMetaDatabase* GetDatabase() const;

    /// The name row holds a name and the password rows agree, and the frame is valid.
    virtual bool IsInputComplete() const;
    bool IsNewObject() const;
    /// True when no row would be shown but the name, which a wizard then skips.
    bool ShowsOnlyName() const;
    void ApplyToObject() override;
    /// Why the rows cannot be taken as they stand, naming the row and its value; empty when they can.
    virtual QString GetRefusal() const { return {}; }
    /// Whether saving would change the object: an edit that was taken back holds none.
    virtual bool HoldsEdits() const { return IsModified(); }
    bool IsValid() const override { return GetRefusal().isEmpty(); }

    /// The name by which the row of a property of the object's property set is known.
    static QString PropertySetRowName(const QString& property) { return "prop:" + property; }

protected:
    /// The rows of the "Additional" category; the frame adds the category itself.
    virtual void AddAdditionalRows(std::vector<TPropertyRow>& /*rows*/) {}
    /// Whether the read-only rows of the object's property set are shown.
    virtual bool ShowsPropertySetRows() const { return false; }
    /// The width of the captions' column; 0 shares the width out between captions and editors.
    virtual int GetHeaderWidth() const { return 0; }
    /// Whether the user may be the object's owner.
    virtual bool AcceptOwner(const TMetaObject& user) const;

    void AttachObject() override;
    void FillControls() override;
    void UpdateControlStates() override;
    void UpdateLayout() override;

    /// The user has edited the row, before the frame counts as modified. In a deferred frame the value is still
    /// only in the grid.
    virtual void RowEdited(const QString& /*name*/) {}
    /// Reloads after an edit that changes what other rows offer.
    void RefreshRows();
    /// A read-only row that shows the picker's choice, and opens the picker from its button.
    TPropertyRow PickerRow(const QString& name, const QString& caption, TfrmDualList& picker);
    /// A row whose drop-down is the tree of the data types that an object of the context class can take in the
    /// frame's database, but the excluded one; the chosen type's text becomes the row's value.
    TPropertyRow TypePickerRow(const QString& name, const QString& caption, std::function<QVariant()> get,
                               std::function<void(const QVariant&)> set, TNvClassRef context,
                               const TNvObject* excluded = nullptr);
    /// A row whose drop-down is the tree of the database's objects of the classes; the text that textOf gives for
    /// the chosen object becomes the row's value. With refresh, a "Refresh" button beside the row reads the objects
    /// again from the database.
    TPropertyRow ObjectPickerRow(const QString& name, const QString& caption, std::function<QVariant()> get,
                                 std::function<void(const QVariant&)> set, std::vector<TNvClassRef> classes,
                                 std::function<QString(const TNvObject&)> textOf, bool refresh = false);
    /// Writes the grid's edits into the object now, whatever the frame's mode.
    void SaveGrid();
    /// Gives the type a new size as a size row takes it, key by key: "12" typed over a size passes through 1, which
    /// cuts the precision down, so the precision that the user last had comes back as far as the new size lets it.
    static void ResizeKeepingScale(TMetaDataType& type, int size, std::optional<int>& wantedScale);

private:
    std::vector<TPropertyRow> CreateRows() final;
    void AddCommonRows(std::vector<TPropertyRow>& rows);
    void AddPropertySetRows(std::vector<TPropertyRow>& rows);
    void AddPasswordRows(std::vector<TPropertyRow>& rows);
    QStringList OwnerNames() const;
    /// The pictures of the users that OwnerNames lists, in its order.
    QList<QIcon> OwnerImages() const;
    bool PasswordsAgree() const;
    void ChangePassword();
    ISecureObject* SecureObject() const;

    QStringList propertySetRows_;
    QString password_;
    QString confirmation_;
};

} // namespace morvane
