/// Macros that let a setting group read as a table of its options and their defaults.
#pragma once

#include "core/settings/setting_group.h"
#include "platform/color.h"

/// MORVANE_CLASS for a group whose defaults are the values that a newly constructed one has; it leaves access as
/// it was.
#define MORVANE_OPTION_GROUP(Self, Parent)                                                                             \
    MORVANE_CLASS(Self, Parent)                                                                                        \
    void SetDefaults() override {                                                                                      \
        ::morvane::AssignProperties(*this, Self());                                                                    \
    }

/// A public member that is stored under its name.
#define MORVANE_OPTION(Type, Name, ...)                                                                                \
    Q_PROPERTY(Type Name MEMBER Name)                                                                                  \
    Type Name = __VA_ARGS__;

/// The same for a set of flags, whose member moc can reach only through accessors.
#define MORVANE_SET_OPTION(Type, Name, ...)                                                                            \
    Q_PROPERTY(Type Name READ Get##Name WRITE Set##Name)                                                               \
    Type Name = __VA_ARGS__;                                                                                           \
    Type Get##Name() const {                                                                                           \
        return Name;                                                                                                   \
    }                                                                                                                  \
    void Set##Name(Type value) {                                                                                       \
        Name = value;                                                                                                  \
    }

/// A group that is held by value, reached through Name() and stored below that name. Like MORVANE_CLASS, it
/// stands where access is public and leaves access as it was.
#define MORVANE_HELD_GROUP(Type, Name)                                                                                 \
    Q_PROPERTY(morvane::Type* Name READ Name)                                                                          \
    mutable Type held##Name##_;                                                                                        \
    Type* Name() const {                                                                                               \
        return &held##Name##_;                                                                                         \
    }
