#pragma once

#include <QColor>
#include <QStringList>

#include <optional>

namespace morvane {

enum TMessageKind { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

struct TMessageRequest {
    TMessageKind Kind = mtInformation;
    /// Plain text: it often quotes names and server errors, which must not be read as markup.
    QString Text;
    /// A heading above the text.
    QString Instruction;
    QStringList Buttons = {"OK"};
    int DefaultButton = 0;
    /// No check box is shown while this is empty.
    QString CheckBoxText;
    bool Checked = false;
};

struct TMessageAnswer {
    /// The index of the pressed button; negative when the box was closed otherwise.
    int Button = -1;
    bool Checked = false;
};

enum TFileDialogKind { fdOpen, fdSave };

struct TFileRequest {
    TFileDialogKind Kind = fdOpen;
    QString FileName;
    /// Pairs of description and patterns: "Text files (*.txt)|*.txt|All files (*.*)|*.*".
    QString Filter;
    QString InitialDir;
    QString DefaultExt;
    /// The entries of an encoding box; none is shown while this is empty.
    QStringList Encodings;
    int Encoding = 0;
    /// Empty gives the usual one.
    QString Title;
};

struct TFileAnswer {
    QString FileName;
    int Encoding = 0;
};

/// The one way to the standard dialogs, so that a test can answer them. An empty result means Cancel.
class IDialogs {
public:
    virtual ~IDialogs() = default;

    virtual TMessageAnswer ShowMessage(const TMessageRequest& request) = 0;
    virtual std::optional<QString> AskText(const QString& caption, const QString& prompt, const QString& value) = 0;
    virtual std::optional<TFileAnswer> ChooseFile(const TFileRequest& request) = 0;
    virtual std::optional<QString> ChooseFolder(const QString& title, const QString& initialFolder) = 0;
    virtual std::optional<QColor> ChooseColor(const QColor& initial) = 0;
};

IDialogs& Dialogs();

/// Puts other dialogs in the place of the real ones, which null brings back. Returns the previous replacement.
IDialogs* SetDialogs(IDialogs* dialogs);

/// Turns the filter of a file request into the name filters of QFileDialog.
QStringList ToNameFilters(const QString& filter);

} // namespace morvane
