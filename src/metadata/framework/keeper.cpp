/*
 * Takes and restores snapshots through the objects' virtual keeper methods; an owned part gets a
 * nested snapshot filed under its role.
 */
#include "metadata/framework/keeper.h"

namespace morvane {

void TNvObjectKeeper::KeepPart(const QString& role, const TNvObject& part) {
    Parts[role] = std::make_shared<const TNvObjectKeeper>(CreateObjectKeeper(part));
}

void TNvObjectKeeper::RestorePart(const QString& role, TNvObject& part) const {
    // An unknown role yields a null pointer here.
    if (const auto keeper = Parts.value(role))
        part.RestoreFromKeeper(*keeper);
}

TNvObjectKeeper CreateObjectKeeper(const TNvObject& object) {
    TNvObjectKeeper keeper;
    object.SaveToKeeper(keeper);
    return keeper;
}

} // namespace morvane
