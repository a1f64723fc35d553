#pragma once

#include "metadata/dialect/class_manager.h"

namespace morvane {

/// The class manager of the SQL dialect, or null: an editor also works without one.
inline const TDBACoreClassManager* FindDialect() {
    return dynamic_cast<const TDBACoreClassManager*>(TCommonClassManager::Current());
}

} // namespace morvane
