#pragma once

#include "core/io/encoding.h"
#include "platform/errors.h"

#include <QMap>

#include <memory>

namespace morvane {

class EClipboardError : public EError {
public:
    using EError::EError;
};

/// The desktop's clipboard. Formats are MIME types; text is "text/plain" in UTF-8.
class IClipboardService {
public:
    virtual ~IClipboardService() = default;

    virtual QStringList Formats() const = 0;
    virtual QByteArray Data(const QString& format) const = 0;
    /// Replaces all that the clipboard holds.
    virtual void SetContent(const QMap<QString, QByteArray>& content) = 0;
};

/// The program's way to the clipboard, for any thread that is the main one or runs a worker section. What is set
/// between Open and Close goes there together. Until the windows install a service, as in a console run, every
/// operation raises "Cannot open clipboard".
class TClipboard {
public:
    /// Gives back the service that was installed before.
    std::unique_ptr<IClipboardService> SetService(std::unique_ptr<IClipboardService> service);

    void Open();
    void Close();
    void Clear();

    void SetAsText(const QString& text);
    QString GetAsText() const;
    bool HasText() const;

    void SetBuffer(const QString& format, const QByteArray& data);
    QByteArray GetBuffer(const QString& format) const;
    bool HasFormat(const QString& format) const;

private:
    IClipboardService& Service() const;
    void Publish();

    std::unique_ptr<IClipboardService> service_;
    int openCount_ = 0;
    QMap<QString, QByteArray> content_;
};

TClipboard& GetClipboard();
void SaveClipboardTextToFile(const QString& fileName, TNvTextFileEncoding encoding, bool writeBOM);

/// The editing commands that a control offers to the main window.
class IClipboardRoutines {
public:
    virtual ~IClipboardRoutines() = default;

    virtual bool CanCopy() const = 0;
    virtual bool CanCut() const = 0;
    virtual bool CanPaste() const = 0;
    virtual bool CanRedo() const = 0;
    virtual bool CanSelectAll() const = 0;
    virtual bool CanUndo() const = 0;

    virtual void Cut() = 0;
    virtual void Copy() = 0;
    virtual void Paste() = 0;
    virtual void SelectAll() = 0;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
};

} // namespace morvane
