/// The box of a data type whose drop-down is the tree of the types that the type's owner can take.
#pragma once

#include "gui/objects/meta_tree_lists.h"

namespace morvane {

class TMetaDataType;

/// Serves the type of a column, a parameter, a domain or a function result; the owner's class decides whether
/// domains are offered too.
class TNvTypeTreeListPopupEdit : public TNvTreeListPopupEdit {
    Q_OBJECT

public:
    explicit TNvTypeTreeListPopupEdit(QWidget* parent = nullptr);

    /// Binds the tree to the type's database and to its owner's class; the type is not owned.
    void SetTypeObject(TMetaDataType* type);
    TMetaDataType* GetTypeObject() const { return type_; }
    /// Null until the drop-down was first opened.
    TcxTypeTreeList* GetTypeTreeList() const;

    /// The user chose a type: its text, and the domain when it is one.
    std::function<void(const QString& typeText, TNvObject* domain)> OnTypeChosen;

private:
    void Bind(TcxTypeTreeList& types) const;

    TMetaDataType* type_ = nullptr;
};

} // namespace morvane
