/// Properties that hold a single value.
#pragma once

#include "metadata/properties/properties.h"
#include "platform/data/date_time.h"
#include "platform/data/decimal.h"

namespace morvane {

template <class T>
class TValueProperty : public TCustomObjectProperties {
public:
    using TCustomObjectProperties::TCustomObjectProperties;

    virtual T GetValue() const { return value_; }
    /// The value before the first change.
    const T& GetAppliedValue() const { return applied_; }
    virtual void SetValue(const T& value) {
        if (value == value_)
            return;
        MarkModified();
        value_ = value;
        if (OnChange)
            OnChange();
    }

    void Snapshot() override { applied_ = value_; }
    void SetDefaults() override { SetValue(GetDefault()); }
    void Assign(const TPersistent& source) override {
        TCustomObjectProperties::Assign(source);
        if (const auto* other = dynamic_cast<const TValueProperty*>(&source))
            SetValue(other->GetValue());
    }

    std::function<void()> OnChange;

protected:
    virtual T GetDefault() const { return {}; }
    const T& StoredValue() const { return value_; }
    /// Without counting as a change.
    void StoreValue(const T& value) { value_ = value; }

private:
    T value_ = {};
    T applied_ = {};
};

class TBoolObjectProperty : public TValueProperty<bool> {
public:
    MORVANE_NV_CLASS(TBoolObjectProperty, TValueProperty)

    QString GetValueText() const override { return GetValue() ? GetTrueText() : GetFalseText(); }

protected:
    virtual QString GetTrueText() const;
    virtual QString GetFalseText() const;
};

class TIntegerObjectProperty : public TValueProperty<int> {
public:
    MORVANE_NV_CLASS(TIntegerObjectProperty, TValueProperty)

    void SetValue(const int& value) override { Inherited::SetValue(qBound(GetMinValue(), value, GetMaxValue())); }
    QString GetValueText() const override { return QString::number(GetValue()); }
    virtual int GetMinValue() const { return -std::numeric_limits<int>::max(); }
    virtual int GetMaxValue() const { return std::numeric_limits<int>::max(); }
};

class TDateTimeObjectProperty : public TValueProperty<TTimestamp> {
public:
    MORVANE_NV_CLASS(TDateTimeObjectProperty, TValueProperty)

    virtual bool IsEmpty() const { return GetValue() == TTimestamp(); }
    QString GetValueText() const override;

protected:
    virtual QString GetEmptyText() const;
};

class TStringObjectProperty : public TValueProperty<QString> {
public:
    MORVANE_NV_CLASS(TStringObjectProperty, TValueProperty)

    QString GetValueText() const override { return GetValue(); }
};

/// A whole number of any size.
class TLargeIntObjectProperty : public TValueProperty<TDecimal> {
public:
    MORVANE_NV_CLASS(TLargeIntObjectProperty, TValueProperty)

    QString GetValueText() const override { return GetValue().ToText(); }
    /// Does not count as a change. A text that is no number gives 0.
    void SetValueText(const QString& text) { StoreValue(TDecimal::Parse(QStringView(text)).value_or(TDecimal())); }
};

/// Never read from the catalog, and shown as a mask except while its owner is new or being applied.
class TMetaPassword : public TStringObjectProperty {
public:
    MORVANE_NV_CLASS(TMetaPassword, TStringObjectProperty)

    const TNvDisplayProperties& GetDisplayProperties() const override { return kPasswordDisplay; }
    QString GetValue() const override;
    void SetPassword(const QString& password) { SetValue(password); }
    const QString& GetConfirmation() const { return confirmation_; }
    void SetConfirmation(const QString& text) { confirmation_ = text; }
    virtual QString GetCaption() const { return GetClassLocalizedCaption(); }
    virtual QString GetConfirmCaption() const;
    virtual bool NeedsConfirmation() const { return GetOwnerObject() && !GetOwnerObject()->IsRenameLocked(); }
    virtual bool AllowsEmptyPassword() const { return true; }

    bool IsModified() const override;
    /// Forgets the password.
    void ResetModified() override;
    bool TakesPartInScripts() const override { return false; }

protected:
    void LoadFromQuery(const TEngQuery&, TRefreshFlags) override { ResetModified(); }

private:
    QString confirmation_;
};

/// One choice of an enumeration.
struct TObjectState {
    int Value = -1;
    QString Caption;
    QString Keyword;
};

/// A choice among states. A value or keyword that is not on offer is ignored.
class TSimpleMetaEnum : public TValueProperty<int> {
public:
    MORVANE_NV_CLASS(TSimpleMetaEnum, TValueProperty)

    /// The first is the default.
    virtual std::vector<TObjectState> GetStates() const { return {}; }
    QStringList GetValueTexts() const;
    /// The position of the present state among those on offer.
    int GetStateIndex() const;
    void SetValue(const int& value) override;
    /// Takes a keyword or a caption, in any case.
    void SetValueText(const QString& text);
    QString GetValueText() const override { return GetState().Caption; }
    QString GetScriptText() const override { return GetState().Keyword; }

protected:
    int GetDefault() const override;
    virtual TObjectState GetState() const;
    bool Offers(int value) const;
};

/// A choice that is part of its owner's definition. What is not on offer gives the default.
class TMetaEnum : public TSimpleMetaEnum {
public:
    MORVANE_NV_CLASS(TMetaEnum, TSimpleMetaEnum)

    void SetValue(const int& value) override;

protected:
    virtual int GetChangeKind() const { return mcDefinition; }
    TObjectState GetState() const override;
};

enum TParamScopeValue { psInput = 1, psOutput, psInputOutput };

class TMetaParamScope : public TMetaEnum {
public:
    MORVANE_NV_CLASS(TMetaParamScope, TMetaEnum)

    std::vector<TObjectState> GetStates() const override;
    bool IsInput() const { return GetValue() == psInput; }
    bool IsInputOutput() const { return GetValue() == psInputOutput; }

protected:
    virtual bool SupportsOutput() const { return true; }
    virtual bool SupportsInputOutput() const { return true; }
};

enum TTriggerTypeValue { ttBefore = 1, ttAfter, ttInsteadOf };

class TMetaTriggerType : public TMetaEnum {
public:
    MORVANE_NV_CLASS(TMetaTriggerType, TMetaEnum)

    std::vector<TObjectState> GetStates() const override;

protected:
    virtual bool SupportsBefore() const { return true; }
    virtual bool SupportsAfter() const { return true; }
    virtual bool SupportsInsteadOf() const { return false; }
};

} // namespace morvane
