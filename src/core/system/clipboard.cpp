#include "core/system/clipboard.h"

#include "core/io/text_file.h"
#include "core/tasks/worker_section.h"

#include <QScopeGuard>

namespace morvane {
namespace {

const QString kTextFormat = QStringLiteral("text/plain");

} // namespace

std::unique_ptr<IClipboardService> TClipboard::SetService(std::unique_ptr<IClipboardService> service) {
    return std::exchange(service_, std::move(service));
}

void TClipboard::Open() {
    Service();
    ++openCount_;
}

void TClipboard::Close() {
    if (openCount_ > 0 && --openCount_ == 0)
        content_.clear();
}

void TClipboard::Clear() {
    content_.clear();
    Publish();
}

void TClipboard::SetAsText(const QString& text) {
    SetBuffer(kTextFormat, text.toUtf8());
}

QString TClipboard::GetAsText() const {
    return DecodeText(GetBuffer(kTextFormat), kCodePageUtf8);
}

bool TClipboard::HasText() const {
    return HasFormat(kTextFormat);
}

void TClipboard::SetBuffer(const QString& format, const QByteArray& data) {
    Open();
    const QScopeGuard closing([this] { Close(); });
    content_.insert(format, data);
    Publish();
}

QByteArray TClipboard::GetBuffer(const QString& format) const {
    QByteArray data;
    RunOnMainThread([&] { data = Service().Data(format); });
    return data;
}

bool TClipboard::HasFormat(const QString& format) const {
    bool available = false;
    RunOnMainThread([&] { available = Service().Formats().contains(format); });
    return available;
}

IClipboardService& TClipboard::Service() const {
    if (!service_)
        throw EClipboardError("Cannot open clipboard");
    return *service_;
}

void TClipboard::Publish() {
    RunOnMainThread([this] { Service().SetContent(content_); });
}

TClipboard& GetClipboard() {
    static TClipboard clipboard;
    return clipboard;
}

void SaveClipboardTextToFile(const QString& fileName, TNvTextFileEncoding encoding, bool writeBOM) {
    SaveWideTextToFile(fileName, GetClipboard().GetAsText(), encoding, writeBOM);
}

} // namespace morvane
