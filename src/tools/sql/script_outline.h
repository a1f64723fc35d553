/// The outline of a SQL script: its statements grouped by the kind and the name of the object that they act on.
#pragma once

#include "metadata/framework/nv_class.h"

#include <qnamespace.h>

class QTreeWidget;
class QTreeWidgetItem;

namespace morvane {

class TDBAStatementParser;
class TMetaDatabase;

/// Where an outline node keeps the number (from 1) of the statement that it stands for.
inline constexpr int kOutlineNumberRole = Qt::UserRole + 1;

/// The kinds of the outline, in order: those that a script can create in the database and that the parser tells
/// apart, then the statements without an object (miscellaneous, then unknown ones).
TNvClassList ScriptOutlineClasses(const TMetaDatabase* database);

/// Rebuilds the tree: a root for each kind, its objects by name in order, and below each object the statements on
/// it by their action. A statement without an object stands under its own text.
void BuildScriptOutline(QTreeWidget& tree, const TNvClassList& classes, const TDBAStatementParser& parser);

/// The number of the statement that the node stands for, or of its first statement; 0 for none.
int OutlineStatementNumber(const QTreeWidgetItem* node);

/// The name of the first object in the outline, without its quotes: what Save As proposes. Empty for none, or for
/// a name too long to be a file name.
QString FirstOutlineObjectName(const QTreeWidget& tree);

} // namespace morvane
