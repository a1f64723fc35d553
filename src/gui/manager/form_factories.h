#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QWidget;

namespace morvane {

class TClass;
class TfmChild;
class TfrmCustomObjectProperties;
class TfrmOptions;
class TMetaDatabase;
class TNvObject;
class TPersistent;

/// Knows which frame edits the properties of which class of object.
class TObjectPropertiesFactory {
public:
    using TFrameFactory = std::function<TfrmCustomObjectProperties*(QWidget* parent)>;

    /// The frame serves the class's descendants too, unless they have one of their own.
    void Register(const TClass* objectClass, TFrameFactory factory) { frames_[objectClass] = std::move(factory); }
    /// Empty when no frame edits the object.
    TFrameFactory FindFrameFactory(const TPersistent& object) const;

private:
    QHash<const TClass*, TFrameFactory> frames_;
};

/// The windows and frames of higher layers, which fill these slots at start-up. A command whose slot is empty is
/// disabled.
struct TFormFactories {
    TObjectPropertiesFactory Properties;
    /// The "Editor & Viewers" page of the options dialog.
    std::function<TfrmOptions*(QWidget* parent)> EditorOptionsFrame;
    /// The text editor dialog; true when the text was changed.
    std::function<bool(QString& text, const QString& caption, bool readOnly)> EditText;
    /// The visual query builder; true when it was confirmed.
    std::function<bool(QString& text, TMetaDatabase& database)> QueryBuilder;
    /// The properties dialog of an object; true on OK. Empty, the plain dialog of the frame serves.
    std::function<bool(TPersistent& object)> PropertiesDialog;
    /// An object's editor; true when the object was changed.
    std::function<bool(TNvObject& object)> EditObject;
    /// Tool windows by name.
    QHash<QString, std::function<TfmChild*()>> ToolWindows;
};

} // namespace morvane
