#include "jobs/application/dba_module.h"

#include "jobs/console/common_console.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/profiles/profile_storage.h"

namespace morvane {

namespace {

/// No job depends on the profiles, so trouble with them is told and stops nothing.
bool TryReporting(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const EError& error) {
        WriteToStandardError(error.Message());
        return false;
    }
}

} // namespace

TdmDBACommon::TdmDBACommon() = default;
TdmDBACommon::~TdmDBACommon() = default;

void TdmDBACommon::AfterConstruction() {
    Inherited::AfterConstruction();
    profileStorage_ = Create<TMetaStorage>();
    profileStorage_->SetRegistryKey(Settings()->GetRegistryKey());
    profilesLoaded_ = TryReporting([this] { profileStorage_->LoadProfiles(); });
}

void TdmDBACommon::BeforeDestruction() {
    // Saving after a failed load would put a part of the profiles in the place of all.
    if (profilesLoaded_)
        TryReporting([this] { profileStorage_->StoreProfiles(); });
    profileStorage_.reset();
    Inherited::BeforeDestruction();
}

void TdmDBACommon::CreateClassManager() {
    classManager_ = GetClassManagerClass()->Create<TDBACoreClassManager>();
}

void TdmDBACommon::ReleaseClassManager() {
    classManager_.reset();
}

} // namespace morvane
