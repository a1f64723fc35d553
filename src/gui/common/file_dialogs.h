#pragma once

#include "core/formats/file_types.h"
#include "core/io/encoding.h"
#include "platform/color.h"
#include "widgets/dialogs.h"

namespace morvane {

// File, folder and colour dialogs. Each answers true when it was confirmed, and only then changes its arguments.

bool ExecuteFileDialog(TFileDialogKind kind, QString& fileName, const QString& filter, const QString& initialDir = {},
                       const QString& defaultExt = {}, const QString& title = {});
bool ExecuteFileDialogWithFilters(TFileDialogKind kind, QString& fileName, const QList<TFileDialogFilterItem>& filters,
                                  const QString& initialDir = {}, const QString& defaultExt = {});
/// With a box for the encoding.
bool ExecuteTextFileDialog(TFileDialogKind kind, QString& fileName, TNvTextFileEncoding& encoding,
                           const QString& initialDir = {}, const QString& defaultExt = {}, const QString& filter = {},
                           const QString& title = {});
/// Empty when the dialog was cancelled.
QString BrowseForFolder(const QString& title, const QString& initialFolder = {});
bool ExecuteColorDialog(TColor& color);

QString GetPictureFileFilter();

/// Asks what to do when the encoding cannot hold the text; the user may switch it to UTF-8. True to go on saving.
bool ConfirmSaveWithEncoding(TNvTextFileEncoding& encoding, const QString& text);

} // namespace morvane
