/// Where the form manager finds the windows of the SQL tools.
#pragma once

#include <QString>

namespace morvane {

class TDBASynMemo;
class TfmSQLEditor;
class TfmSQLScript;
class TMetaDatabase;
class TMetaStatement;

/// The SQL Editor of the database, a new one when the option asks for several; with a text, the text goes into the
/// active query or, when that is not empty, into a new one.
TfmSQLEditor& OpenSQLEditor(TMetaDatabase& database, const QString& text = {});
/// The SQL Script window of the database; a new one when asked or when the option asks for several.
TfmSQLScript& OpenScriptEditor(TMetaDatabase& database, bool newInstance = false);
/// Nothing is run; a modified script in the window is given up only when the user agrees.
TfmSQLScript& OpenScriptText(TMetaDatabase& database, const QString& text, bool modified);

/// Where the file dialogs of the SQL windows start: the script folder of the database's profile, else the user's
/// documents.
QString ScriptFolder(const TMetaDatabase* database);

/// A statement parsed from a part of the editor's text that begins at offset (counted from 0) takes the place and the
/// line where it stands in the whole text.
void PlaceStatementInEditor(TMetaStatement& statement, qint64 offset, const TDBASynMemo& memo);
/// Selects the statement's text, without the line breaks and blanks that stand between it and the next one.
void SelectStatementText(TDBASynMemo& memo, const TMetaStatement& statement);

/// Lets the SQL editing windows hand long scripts to the script window.
void RegisterSQLTools();

} // namespace morvane
