/// Lets one description of the stored options serve both ways: it is written once, over either of these two classes.
#pragma once

#include "core/storage/storage_item.h"
#include "export/base/export_font.h"
#include "export/options/xls_options.h"

namespace morvane {

class TOptionStorer {
public:
    explicit TOptionStorer(TStorageItem& item) : item_(item) {}

    /// The last argument is what restoring gives for a missing key.
    void Bind(const QString& key, const QString& value, const QString&) { Properties().WriteString(key, value); }
    void Bind(const QString& key, bool value, bool) { Properties().WriteBool(key, value); }
    void Bind(const QString& key, int value, int) { Properties().WriteInteger(key, value); }
    void Bind(const QString& key, double value, double) { Properties().WriteFloat(key, value); }
    void Bind(const QString& key, QChar value, QChar);
    void Bind(const QString& key, const TExportFontStyle& style);
    void Bind(const QString& key, const TxlsFontStyle& style);
    template <class TEnum>
    void Bind(const QString& key, TEnum value, TEnum /*fallback*/, TEnum /*last*/) {
        Properties().WriteInteger(key, value);
    }
    /// Like Bind with the default 0, which is not written.
    template <class TEnum>
    void BindUnlessZero(const QString& key, TEnum value, TEnum last) {
        if (value != 0)
            Bind(key, value, TEnum(), last);
    }

    /// The lines are the value of a child.
    void BindLines(const QString& name, const QStringList& lines);
    /// Calls `bind` with a binder of the child.
    void Child(const QString& name, auto bind) { bind(TOptionStorer(item_.AddChild(name))); }
    /// The child "strip", with a child "style" for each style.
    void BindStrips(const auto& styles, auto bindStyle, auto bindKeys) {
        Child("strip", [&](TOptionStorer strip) {
            bindKeys(strip);
            for (const auto& style : styles)
                bindStyle(TOptionStorer(strip.item_.AddChild("style")), style);
        });
    }
    void Bind(const IStorable& object) { object.Store(item_); }

private:
    TPropertySuite& Properties() { return item_.Properties(); }

    TStorageItem& item_;
};

class TOptionRestorer {
public:
    explicit TOptionRestorer(const TStorageItem& item) : item_(item) {}

    void Bind(const QString& key, QString& value, const QString& fallback) {
        value = Properties().ReadString(key, fallback);
    }
    void Bind(const QString& key, bool& value, bool fallback) { value = Properties().ReadBool(key, fallback); }
    void Bind(const QString& key, int& value, int fallback) { value = Properties().ReadInteger(key, fallback); }
    void Bind(const QString& key, double& value, double fallback) { value = Properties().ReadFloat(key, fallback); }
    void Bind(const QString& key, QChar& value, QChar fallback);
    void Bind(const QString& key, TExportFontStyle& style);
    void Bind(const QString& key, TxlsFontStyle& style);
    template <class TEnum>
    void Bind(const QString& key, TEnum& value, TEnum fallback, TEnum last) {
        value = Properties().ReadEnum(key, fallback, last);
    }
    template <class TEnum>
    void BindUnlessZero(const QString& key, TEnum& value, TEnum last) {
        Bind(key, value, TEnum(), last);
    }

    void BindLines(const QString& name, QStringList& lines);
    /// Does nothing when there is no such child.
    void Child(const QString& name, auto bind) {
        if (const TStorageItem* child = item_.FindChild(name))
            bind(TOptionRestorer(*child));
    }
    void BindStrips(auto& styles, auto bindStyle, auto bindKeys) {
        styles.clear();
        Child("strip", [&](TOptionRestorer strip) {
            bindKeys(strip);
            for (const TStorageItem& child : strip.item_.Children()) {
                if (child.Name().compare("style", Qt::CaseInsensitive) == 0)
                    bindStyle(TOptionRestorer(child), styles.emplace_back());
            }
        });
    }
    void Bind(IStorable& object) { object.Restore(item_); }

private:
    const TPropertySuite& Properties() const { return item_.Properties(); }

    const TStorageItem& item_;
};

} // namespace morvane
