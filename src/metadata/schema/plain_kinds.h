/// Kinds of which the model knows little more than their names. A dialect that has them supplies the rest.
#pragma once

#include "metadata/objects/meta_object_list.h"
#include "metadata/properties/properties.h"
#include "platform/data/value.h"

namespace morvane {

// Adds only its kind facts to TMetaObject, as do the operator, type, language and user profile
// below. A dialect derives from such a class to load or script the kind.
class TMetaAggregate : public TMetaObject {
public:
    MORVANE_NV_CLASS(TMetaAggregate, TMetaObject)

    const TKindFacts& GetKindFacts() const override;
};

// The list class that the facts of TMetaAggregate point to. Every kind in this header is paired
// with its list in this way.
class TMetaAggregates : public TMetaListOf<TMetaAggregate, kAggregatesDisplay> {
public:
    MORVANE_NV_CLASS(TMetaAggregates, TMetaListOf)
};

class TMetaOperator : public TMetaObject {
public:
    MORVANE_NV_CLASS(TMetaOperator, TMetaObject)

    const TKindFacts& GetKindFacts() const override;
};

class TMetaOperators : public TMetaListOf<TMetaOperator, kOperatorsDisplay> {
public:
    MORVANE_NV_CLASS(TMetaOperators, TMetaListOf)
};

// A type as an object of the schema, not the data type of a column or parameter; that is
// TMetaDataType.
class TMetaType : public TMetaObject {
public:
    MORVANE_NV_CLASS(TMetaType, TMetaObject)

    const TKindFacts& GetKindFacts() const override;
};

class TMetaTypes : public TMetaListOf<TMetaType, kTypesDisplay> {
public:
    MORVANE_NV_CLASS(TMetaTypes, TMetaListOf)
};

class TMetaLanguage : public TMetaObject {
public:
    MORVANE_NV_CLASS(TMetaLanguage, TMetaObject)

    const TKindFacts& GetKindFacts() const override;
};

class TMetaLanguages : public TMetaListOf<TMetaLanguage, kLanguagesDisplay> {
public:
    MORVANE_NV_CLASS(TMetaLanguages, TMetaListOf)
};

class TMetaUserProfile : public TMetaObject {
public:
    MORVANE_NV_CLASS(TMetaUserProfile, TMetaObject)

    const TKindFacts& GetKindFacts() const override;
};

class TMetaUserProfiles : public TMetaListOf<TMetaUserProfile, kUserProfilesDisplay> {
public:
    MORVANE_NV_CLASS(TMetaUserProfiles, TMetaListOf)
};

class TMetaTableSpace : public TMetaObject {
public:
    MORVANE_NV_CLASS(TMetaTableSpace, TMetaObject)

    const TKindFacts& GetKindFacts() const override;
    // Table spaces and their list are the only classes in this header that override Accept, so a
    // visitor can be given them in a way of their own.
    void Accept(TMetaObjectVisitor& visitor) override;
};

class TMetaTableSpaces : public TMetaListOf<TMetaTableSpace, kTableSpacesDisplay> {
public:
    MORVANE_NV_CLASS(TMetaTableSpaces, TMetaListOf)

    void Accept(TMetaObjectVisitor& visitor) override;
};

// Besides its name, an exception has one text, which Assign copies along.
class TMetaException : public TMetaObject {
public:
    MORVANE_NV_CLASS(TMetaException, TMetaObject)

    const TKindFacts& GetKindFacts() const override;
    const QString& GetText() const { return text_; }
    // Passes no change code, unlike the setters of a generator, so a listener can't tell from a
    // code that it was the text.
    void SetText(const QString& text) { ChangeValue(text_, text); }
    void Assign(const TPersistent& source) override;

private:
    QString text_;
};

class TMetaExceptions : public TMetaListOf<TMetaException, kExceptionsDisplay> {
public:
    MORVANE_NV_CLASS(TMetaExceptions, TMetaListOf)
};

// A conversion between two types. Both are held as properties of the object's property set, not as
// separate members with their own loading code.
class TMetaCast : public TMetaObject {
public:
    MORVANE_NV_CLASS(TMetaCast, TMetaObject)

    const TKindFacts& GetKindFacts() const override;
    void AfterConstruction() override;
    // Null until AfterConstruction has run. The object belongs to the property set, so callers
    // must not delete it.
    TCustomObjectProperties* GetSourceType() const { return sourceType_; }
    TCustomObjectProperties* GetTargetType() const { return targetType_; }

protected:
    // Asked once, during AfterConstruction; a different answer later has no effect on an existing
    // cast.
    virtual TNvClassRef GetSourceTypeClass() const;
    // Follows the source type by default, so a dialect that overrides only GetSourceTypeClass
    // changes both sides. It must override this one too if they differ.
    virtual TNvClassRef GetTargetTypeClass() const { return GetSourceTypeClass(); }

private:
    // Plain pointers to properties that were added to the set; this class neither creates nor
    // frees them by itself.
    TCustomObjectProperties* sourceType_ = nullptr;
    TCustomObjectProperties* targetType_ = nullptr;
};

class TMetaCasts : public TMetaListOf<TMetaCast, kCastsDisplay> {
public:
    MORVANE_NV_CLASS(TMetaCasts, TMetaListOf)
};

/// A setting of the server or the database.
class TMetaVariable : public TMetaObject {
public:
    MORVANE_NV_CLASS(TMetaVariable, TMetaObject)

    const TKindFacts& GetKindFacts() const override;
    const TValue& GetValue() const { return value_; }
    void SetValue(const TValue& value) { ChangeValue(value_, value); }
    // Converts the value anew at each call, so the text can't fall behind after SetValue.
    QString GetValueText() const { return value_.ToText(); }
    // Includes the value, so the result changes whenever the value does and can't serve as a
    // stable key.
    QString GetFullName(int mode = npPlain, bool force = false) const override;
    // The bare name, for places where the value in parentheses would be in the way.
    QString GetShortFullName() const override { return GetName(); }
    void Assign(const TPersistent& source) override;
    // The name belongs to the server's setting: only the value can be changed, and the setting
    // takes no comment.
    bool CanRename() const override { return false; }
    bool IsCommentable() const override { return false; }

private:
    TValue value_;
};

class TMetaVariables : public TMetaListOf<TMetaVariable, kVariablesDisplay> {
public:
    MORVANE_NV_CLASS(TMetaVariables, TMetaListOf)
};

} // namespace morvane
