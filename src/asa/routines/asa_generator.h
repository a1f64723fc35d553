#pragma once

#include "asa/dialect/asa_kinds.h"
#include "metadata/schema/generator.h"

namespace morvane {

/// A sequence. It is altered clause by clause, so that changing one number does not restart it.
class TASAGenerator : public TMetaGenerator {
public:
    MORVANE_NV_CLASS(TASAGenerator, TMetaGenerator)

    const TNvDisplayProperties& GetDisplayProperties() const override { return kSequenceDisplay; }
    qint64 GetDefaultMaxValue() const override { return std::numeric_limits<qint64>::max(); }
    int GetDefaultCache() const override { return 100; }

    QString GetTypeKeyword(int = kpScript) const override { return "SEQUENCE"; }
    bool RecreatesOnRename() const override { return true; }
    bool CanRename() const override { return Inherited::CanRename() && CanBeRecreated(*this); }
    bool AllowsObjectAction() const override { return false; }

protected:
    bool LoadsValues() const override { return true; }
    QString GetOptionsText(bool altered) const override;
};

class TASAGenerators : public TMetaGenerators {
public:
    MORVANE_NV_CLASS(TASAGenerators, TMetaGenerators)

    const TNvDisplayProperties& GetDisplayProperties() const override { return kSequencesDisplay; }
};

} // namespace morvane
