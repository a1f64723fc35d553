/// The keys of the export's option records that keep a whole font style in one value.
#pragma once

#include "core/storage/storage_binder.h"
#include "export/base/export_font.h"
#include "export/options/xls_options.h"

namespace morvane {

/// Two hexadecimal digits of bits: bold, italic, underline, strike-out.
void StoreKey(TPropertySuite& properties, const QString& key, const TExportFontStyle& style);
void RestoreKey(const TPropertySuite& properties, const QString& key, TExportFontStyle& style);
void StoreKey(TPropertySuite& properties, const QString& key, const TxlsFontStyle& style);
void RestoreKey(const TPropertySuite& properties, const QString& key, TxlsFontStyle& style);

/// The child "strip" with the keys of `bindKeys`, and a child "style" for each style.
void BindStrips(auto item, auto& styles, auto bindStyle, auto bindKeys) {
    if constexpr (decltype(item)::Restoring)
        styles.clear();
    item.Child("strip", [&](auto strip) {
        bindKeys(strip);
        strip.Children("style", styles, bindStyle);
    });
}

} // namespace morvane
