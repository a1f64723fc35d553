/// Sources of serial numbers: generators, which script themselves, and sequences, whose numbers may be of any size.
#pragma once

#include "metadata/objects/meta_object_list.h"
#include "metadata/properties/value_properties.h"

namespace morvane {

// A generator whose numbers are plain members. A dialect adapts it by overriding the default
// values, the wording of single clauses and LoadsValues; the scripts are then built from these.
class TMetaGenerator : public TMetaObject {
public:
    MORVANE_NV_CLASS(TMetaGenerator, TMetaObject)

    void AfterConstruction() override;

    qint64 GetStartValue() const { return numbers_.Start; }
    // Like the other setters, it goes through Change, which marks the object as modified only if
    // the value differs.
    void SetStartValue(qint64 value) { Change(numbers_.Start, value, mcStartValue); }
    qint64 GetIncrement() const { return numbers_.Increment; }
    void SetIncrement(qint64 value) { Change(numbers_.Increment, value, mcIncrement); }
    qint64 GetMinValue() const { return numbers_.Min; }
    void SetMinValue(qint64 value) { Change(numbers_.Min, value, mcMinValue); }
    bool GetNoMinValue() const { return numbers_.NoMin; }
    // Reports the same code as SetMinValue, since the flag and the number end up in one clause.
    // The flag wins: while it is set, the number is kept but not written.
    void SetNoMinValue(bool on) { Change(numbers_.NoMin, on, mcMinValue); }
    qint64 GetMaxValue() const { return numbers_.Max; }
    void SetMaxValue(qint64 value) { Change(numbers_.Max, value, mcMaxValue); }
    bool GetNoMaxValue() const { return numbers_.NoMax; }
    void SetNoMaxValue(bool on) { Change(numbers_.NoMax, on, mcMaxValue); }
    int GetCache() const { return numbers_.Cache; }
    void SetCache(int value) { Change(numbers_.Cache, value, mcCache); }
    bool GetNoCache() const { return numbers_.NoCache; }
    // Shares mcCache with SetCache. While the flag is on, the scripts ignore the cache size.
    void SetNoCache(bool on) { Change(numbers_.NoCache, on, mcCache); }
    bool GetCycle() const { return numbers_.Cycle; }
    void SetCycle(bool on) { Change(numbers_.Cycle, on, mcCycle); }

    // What the server takes for an option that the statement leaves out.
    virtual qint64 GetDefaultStartValue() const { return 1; }
    virtual qint64 GetDefaultIncrement() const { return 1; }
    virtual qint64 GetDefaultMinValue() const { return 1; }
    // Depends on the sign of the current increment, so the increment must be set before this is
    // asked.
    virtual qint64 GetDefaultMaxValue() const;
    virtual int GetDefaultCache() const { return 1; }

    const TKindFacts& GetKindFacts() const override;
    QString GenerateScript() const override;
    QString GetAlterScript() override;
    void Assign(const TPersistent& source) override;
    void SaveToKeeper(TNvObjectKeeper& keeper) const override;
    void LoadFromKeeper(const TNvObjectKeeper& keeper) override;

protected:
    /// The clauses of CREATE SEQUENCE or of ALTER SEQUENCE, one to a line.
    virtual QString GetOptionsText(bool altered) const;
    // Clauses of the dialect's own, placed after all the others.
    virtual QString GetExtraOptions() const { return {}; }
    // Overridden where a dialect spells the option differently, for example as one word.
    virtual QString GetNoCacheText() const { return "NO CACHE"; }
    virtual QString GetNoCycleText() const { return "NO CYCLE"; }
    // Used as a format string: an override must keep one %d, which receives the start value.
    virtual QString GetStartWithFormat() const { return "START WITH %d"; }
    /// Whether the dialect's catalog rows carry the numbers.
    virtual bool LoadsValues() const { return false; }
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;

private:
    // All numbers of a generator in one value, so that they can be copied, kept in a QVariant and
    // replaced together. The zeros hold only until AfterConstruction puts in the dialect's
    // defaults.
    struct TNumbers {
        qint64 Start = 0;
        qint64 Increment = 0;
        qint64 Min = 0;
        qint64 Max = 0;
        int Cache = 0;
        bool NoMin = false;
        bool NoMax = false;
        bool NoCache = false;
        bool Cycle = false;
    };

    // T is deduced from both the member and the value, so their types must match exactly: an int
    // passed for a qint64 member does not compile.
    template <class T>
    void Change(T& member, T value, int code) {
        // The comparison has to come before ChangeValue; once the member has the new value, the
        // difference can no longer be seen.
        if (member != value)
            MarkModified();
        ChangeValue(member, value, code);
    }
    void SetNumbers(const TNumbers& numbers);

    // AfterConstruction and LoadFromQuery write to it directly; edits go through the setters.
    TNumbers numbers_;
};

class TMetaGenerators : public TMetaListOf<TMetaGenerator, kGeneratorsDisplay> {
public:
    MORVANE_NV_CLASS(TMetaGenerators, TMetaListOf)
};

// The numbers of a sequence as properties. Unlike TNumbers, it holds them as text, so their size
// is not bound to 64 bits.
class TMetaSequenceProperties : public TCustomMetaObjectProperties {
public:
    MORVANE_NV_CLASS(TMetaSequenceProperties, TCustomMetaObjectProperties)

    void AfterConstruction() override;

    // This pointer and those below are null until AfterConstruction adds the properties. Value is
    // filled by each load, the others only by one with rfDetails.
    TLargeIntObjectProperty* Value = nullptr;
    TLargeIntObjectProperty* MinValue = nullptr;
    TLargeIntObjectProperty* MaxValue = nullptr;
    TLargeIntObjectProperty* CacheSize = nullptr;
    TLargeIntObjectProperty* Increment = nullptr;
    TBoolObjectProperty* Cycle = nullptr;
    TBoolObjectProperty* Order = nullptr;

protected:
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;
};

// Has no number members or script code of its own. Its values are in the property set whose class
// GetPropertiesClass names.
class TMetaSequence : public TMetaObject {
public:
    MORVANE_NV_CLASS(TMetaSequence, TMetaObject)

    const TKindFacts& GetKindFacts() const override;

protected:
    // A dialect with further options can return a class derived from TMetaSequenceProperties here.
    TNvClassRef GetPropertiesClass() const override { return TMetaSequenceProperties::StaticClass(); }
};

class TMetaSequences : public TMetaListOf<TMetaSequence, kSequencesDisplay> {
public:
    MORVANE_NV_CLASS(TMetaSequences, TMetaListOf)
};

} // namespace morvane
