/// The data module of the database tools: it owns the dialect's class manager and the saved database profiles.
#pragma once

#include "core/localization/common_module.h"

namespace morvane {

class TDBACoreClassManager;
class TMetaStorage;

/// The profiles are read when it is made, and written when it goes.
class TdmDBACommon : public TdmCommon {
public:
    MORVANE_CLASS(TdmDBACommon, TdmCommon)

    TdmDBACommon();
    ~TdmDBACommon() override;
    void AfterConstruction() override;
    void BeforeDestruction() override;

    TMetaStorage& ProfileStorage() const { return *profileStorage_; }

protected:
    virtual const TClass* GetClassManagerClass() const = 0;
    void CreateClassManager() override;
    void ReleaseClassManager() override;

private:
    TOwned<TDBACoreClassManager> classManager_;
    TOwned<TMetaStorage> profileStorage_;
    bool profilesLoaded_ = false;
};

} // namespace morvane
