#pragma once

#include "metadata/dialect/kind_display.h"
#include "metadata/framework/nv_object_list.h"

namespace morvane {

// The kinds under which a script's outline lists the statements that act on no database object.

class TMiscStatements : public TNvObjectList {
public:
    MORVANE_NV_CLASS(TMiscStatements, TNvObjectList)

    const TNvDisplayProperties& GetDisplayProperties() const override { return kMiscStatementsDisplay; }
};

/// GRANT, SET, COMMIT and the like.
class TMiscStatement : public TNvObject {
public:
    MORVANE_NV_CLASS(TMiscStatement, TNvObject)

    const TNvDisplayProperties& GetDisplayProperties() const override {
        static constexpr TNvDisplayProperties kDisplay = {.Images = {10, -1, -1, -1, -1}};
        return kDisplay;
    }
    TNvClassRef GetKindListClass() const override { return TMiscStatements::StaticClass(); }
};

class TUnknownStatements : public TNvObjectList {
public:
    MORVANE_NV_CLASS(TUnknownStatements, TNvObjectList)

    const TNvDisplayProperties& GetDisplayProperties() const override { return kUnknownStatementsDisplay; }
};

/// A statement that the analyser does not recognise.
class TUnknownStatement : public TNvObject {
public:
    MORVANE_NV_CLASS(TUnknownStatement, TNvObject)

    TNvClassRef GetKindListClass() const override { return TUnknownStatements::StaticClass(); }
};

} // namespace morvane
