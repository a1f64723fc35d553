#include "core/storage/storage_binder.h"

#include "core/text/conversions.h"
#include "core/text/lines.h"

namespace morvane {

void TOptionStorer::Bind(const QString& key, QChar value, QChar) {
    Properties().WriteString(key, value.isNull() ? QString() : QString(value));
}

void TOptionStorer::BindText(const QString& name, const QString& text) {
    if (!text.isEmpty())
        item_.AddChild(name, text);
}

void TOptionStorer::BindLines(const QString& name, const QStringList& lines) {
    item_.AddChild(name, LinesToText(lines));
}

void TOptionStorer::BindLinesUnlessEmpty(const QString& name, const QStringList& lines) {
    BindText(name, LinesToText(lines));
}

void TOptionRestorer::Bind(const QString& key, QChar& value, QChar fallback) {
    value = Properties().ReadChar(key, fallback);
}

void TOptionRestorer::BindLines(const QString& name, QStringList& lines) {
    lines = SplitLines(item_.ReadChildValue(name));
}

} // namespace morvane
