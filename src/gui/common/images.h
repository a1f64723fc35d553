#pragma once

#include <QIcon>

namespace morvane {

// The object model and the settings name pictures by number. An unknown or negative number gives a null icon.

/// Database objects and page titles.
QIcon ObjectImage(int index);
/// Commands in menus and toolbars.
QIcon MenuImage(int index);
/// Ribbon entries and the titles of progress windows.
QIcon LargeImage(int index);
/// The categories of the editor's options.
QIcon EditorOptionsImage(int index);
/// The picture with the emblem in its lower right quarter, at the sizes of menus and toolbars; the emblem alone when
/// the picture is null.
QIcon EmblemImage(const QIcon& picture, const QIcon& emblem);
/// The picture of a kind of file, by its extension without the point.
QIcon FileTypeImage(const QString& extension);

/// The path of one of the program's pictures: "LOGO", "R_SPLASH" or "WIZARD_IMAGE". Empty for another name.
QString PictureResource(const QString& name);
QIcon LogoImage();

} // namespace morvane
