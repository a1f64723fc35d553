#pragma once

#include "metadata/framework/nv_object.h"
#include "sqltext/format/formatter_options.h"

namespace morvane {

/// Lets the object-properties dialog show and edit a formatter's options, which it borrows.
class TDBAFormatterOptionsWrapper : public TNvObject {
public:
    MORVANE_NV_CLASS(TDBAFormatterOptionsWrapper, TNvObject)

    TSQLFormatterOptions* GetOptions() const { return options_; }
    void SetOptions(TSQLFormatterOptions* options) { options_ = options; }

    const TNvDisplayProperties& GetDisplayProperties() const override {
        static constexpr TNvDisplayProperties kDisplay = {"Formatter"};
        return kDisplay;
    }

private:
    TSQLFormatterOptions* options_ = nullptr;
};

} // namespace morvane
