/*
 * Turns picture numbers, file extensions and picture names into icons or resource paths by way of
 * constant tables. A public function picks its table, Lookup searches it from the top, and for an
 * icon the name found goes to ThemeIcon, be it a theme name or a path that starts with ":/". The
 * tables are numbered separately, so a number means nothing without the function it is passed to.
 * The paths need the resource to be registered first, which a static initializer in this unit
 * does. EmblemImage works differently: it joins two finished icons through an engine that composes
 * them when they are painted.
 */
#include "gui/common/images.h"

#include "widgets/icons.h"

#include <QDir>
#include <QIconEngine>
#include <QPainter>

#include <span>

// The macro declares a function of the global namespace.
static void RegisterPictures() {
    // Makes the compiled resource collection called images reachable under ":/". Qt needs this
    // explicit call when the collection sits in a static library, because the linker may drop the
    // initializer that would otherwise register it.
    Q_INIT_RESOURCE(images);
}

namespace morvane {
namespace {

// One row of a numbered table. Name holds either the name of a theme icon, such as "table", or the
// path of a resource, such as ":/images/import.svg"; both kinds may stand in the same table, since
// Lookup hands them on alike.
struct TImageName {
    int Index;
    const char* Name;
};

// Several numbers may share a picture: 3, 262 and 280 all give "table". The rows are not sorted by
// number and have gaps, such as 12, so the table must be searched and cannot be indexed or
// bisected.
constexpr TImageName kObjectImages[] = {{1, "server-database"},
                                        {2, "network-disconnect"},
                                        {3, "table"},
                                        {4, "code-function"},
                                        {5, "code-block"},
                                        {6, "code-function"},
                                        {7, "code-variable"},
                                        {8, "database-index"},
                                        {9, "link"},
                                        {10, "code-context"},
                                        {11, "view-preview"},
                                        {13, "code-class"},
                                        {14, "format-list-ordered"},
                                        {16, "code-class"},
                                        {18, "user-identity"},
                                        {19, "checkbox"},
                                        {20, "run-build"},
                                        {21, "view-calendar-day"},
                                        {23, "im-user"},
                                        {24, "network-server-database"},
                                        {30, "image-x-generic"},
                                        {34, "database-change-key"},
                                        {35, "configure"},
                                        {39, "object-columns"},
                                        {42, "mail-send"},
                                        {43, "code-variable"},
                                        {48, "code-variable"},
                                        {49, "code-variable"},
                                        {61, "folder"},
                                        {62, "folder"},
                                        {63, "format-list-ordered"},
                                        {66, "system-users"},
                                        {81, "database-change-key"},
                                        {82, "code-context"},
                                        {87, "chronometer"},
                                        {103, "package-x-generic"},
                                        {125, "link"},
                                        {130, "insert-link"},
                                        {134, "view-preview"},
                                        {135, "lock"},
                                        {136, "lock"},
                                        {73, "text-x-script"},
                                        {139, "bookmark-new"},
                                        {142, "dialog-error"},
                                        {360, "system-run"},
                                        {429, "format-justify-left"},
                                        {446, "draw-connector"},
                                        {143, "dialog-information"},
                                        {169, "folder"},
                                        {181, "database-change-key"},
                                        {197, "network-server"},
                                        {252, "system-run"},
                                        {256, "mail-message-new"},
                                        {257, "mail-folder-inbox"},
                                        {262, "table"},
                                        {263, "document-export"},
                                        {280, "table"},
                                        {282, "insert-text-frame"},
                                        {286, "view-filter"},
                                        // The lists of a kind show the picture of its items.
                                        {40, "database-index"},
                                        {41, "link"},
                                        {50, "checkbox"},
                                        {51, "run-build"},
                                        {55, "folder"},
                                        {60, "folder"},
                                        {67, "system-users"},
                                        {71, "system-users"},
                                        {76, "drive-harddisk"},
                                        {77, "drive-harddisk"},
                                        {80, "code-variable"},
                                        {88, "chronometer"},
                                        {198, "network-server"},
                                        {317, "dialog-warning"},
                                        {322, "network-server-database"},
                                        {324, "database-change-key"}};

// Numbers here are independent of those for objects: 13 is "insert-table" in this table but
// "code-class" in kObjectImages. Rows with a ":/" path depend on the registered resource, the
// others on the icon theme.
constexpr TImageName kMenuImages[] = {{1, "network-connect"},
                                      {7, "document-new"},
                                      {8, "document-save-all"},
                                      {13, "insert-table"},
                                      {17, "media-playback-start"},
                                      {18, "document-properties"},
                                      {21, "dialog-ok-apply"},
                                      {22, "edit-undo"},
                                      {25, "document-open"},
                                      {26, "view-form"},
                                      {27, "edit-delete"},
                                      {28, "edit-clear-all"},
                                      {29, "edit-rename"},
                                      {30, "edit-copy"},
                                      {34, "view-refresh"},
                                      {35, "document-print"},
                                      {42, "edit-select-text"},
                                      {43, "view-list-details"},
                                      {49, "text-x-generic"},
                                      {51, "document-export"},
                                      {52, "document-save-as"},
                                      {54, "go-up"},
                                      {55, "go-down"},
                                      {57, "document-save"},
                                      {58, "edit-duplicate"},
                                      {59, "configure"},
                                      {73, "text-x-script"},
                                      {88, "document-open"},
                                      {89, "document-save-as"},
                                      {139, "bookmark-new"},
                                      {142, "dialog-error"},
                                      {146, "view-list-tree"},
                                      {210, ":/images/privileges/grant.svg"},
                                      {211, ":/images/privileges/deny.svg"},
                                      {212, ":/images/privileges/grant_option.svg"},
                                      {213, ":/images/privileges/revoke.svg"},
                                      {214, ":/images/privileges/grant_all.svg"},
                                      {215, ":/images/privileges/grant_all_option.svg"},
                                      {216, ":/images/privileges/revoke_all.svg"},
                                      {217, ":/images/privileges/deny_all.svg"},
                                      {218, ":/images/privileges/grant_on_all.svg"},
                                      {219, ":/images/privileges/deny_on_all.svg"},
                                      {220, ":/images/privileges/revoke_on_all.svg"},
                                      {221, ":/images/privileges/grant_on_all_option.svg"},
                                      {360, "system-run"},
                                      {428, "run-build-file"},
                                      {429, "format-justify-left"},
                                      {495, ":/images/scheduler.svg"},
                                      {496, ":/images/add_task.svg"},
                                      {501, ":/images/import.svg"},
                                      {502, ":/images/export.svg"},
                                      {508, "edit-select-all"},
                                      {509, "edit-select-none"},
                                      {552, "go-jump"},
                                      {555, ":/images/sql_dump.svg"},
                                      {556, "dialog-ok-apply"},
                                      {557, "object-locked"},
                                      {558, "table"},
                                      {559, ":/images/blob_import.svg"},
                                      {560, ":/images/blob_export.svg"},
                                      {16, "run-build"},
                                      {43, "view-form-table"},
                                      {64, "view-list-details"},
                                      {78, "document-import"},
                                      {79, "view-list-tree"},
                                      {84, "text-xml"},
                                      {87, "document-open-folder"},
                                      {99, "process-stop"},
                                      {404, "dialog-password"},
                                      {446, "draw-connector"},
                                      {457, "debug-run"},
                                      {535, "go-previous"},
                                      {536, "go-next"}};

// Some pictures of kMenuImages return here under other numbers: ":/images/import.svg" is 501
// there, but 4 and 28 here. A renamed resource file therefore has to be changed in both tables.
constexpr TImageName kLargeImages[] = {{4, ":/images/import.svg"},
                                       {5, ":/images/export.svg"},
                                       {6, ":/images/sql_dump.svg"},
                                       {16, "application-exit"},
                                       {17, "configure"},
                                       {21, ":/images/scheduler.svg"},
                                       {22, ":/images/add_task.svg"},
                                       {27, ":/images/export.svg"},
                                       {28, ":/images/import.svg"},
                                       {29, ":/images/sql_dump.svg"},
                                       {32, ":/images/blob_import.svg"},
                                       {33, ":/images/blob_export.svg"}};

// In this table 0 is a real entry, so a caller cannot use 0 to mean "no picture" as it could with
// the other numbered tables; a negative number serves for that.
constexpr TImageName kEditorOptionsImages[] = {
    {0, "configure"}, {1, "view-preview"}, {2, "format-text-color"}, {3, "code-context"}, {4, "code-block"}};

// Keys must be in lower case and without the point, because FileTypeImage lowers the extension
// before it compares. An extension without a row still gets an icon, the general one for text.
constexpr std::pair<const char*, const char*> kFileTypeImages[] = {{"xls", "application-vnd.ms-excel"},
                                                                   {"xlsx", "application-vnd.ms-excel"},
                                                                   {"mdb", "application-vnd.ms-access"},
                                                                   {"accdb", "application-vnd.ms-access"},
                                                                   {"doc", "application-msword"},
                                                                   {"docx", "application-msword"},
                                                                   {"rtf", "application-rtf"},
                                                                   {"html", "text-html"},
                                                                   {"pdf", "application-pdf"},
                                                                   {"csv", "text-csv"},
                                                                   {"dif", "x-office-spreadsheet"},
                                                                   {"slk", "x-office-spreadsheet"},
                                                                   {"ods", "x-office-spreadsheet"},
                                                                   {"odt", "x-office-document"},
                                                                   {"tex", "text-x-tex"},
                                                                   {"xml", "text-xml"},
                                                                   {"dbf", "application-sql"},
                                                                   {"sql", "application-sql"},
                                                                   {"json", "application-json"}};

// Unlike the file extensions, these keys are compared exactly as the caller wrote them: "LOGO" is
// found, "logo" is not.
constexpr std::pair<const char*, const char*> kPictures[] = {
    {"LOGO", ":/images/logo.svg"}, {"R_SPLASH", ":/images/splash.svg"}, {"WIZARD_IMAGE", ":/images/wizard.svg"}};

// Exists for its initializer alone: the comma expression calls RegisterPictures and then yields
// true. It runs with the static initialization of this unit, whose order against that of other
// units is not fixed, so static objects elsewhere should not count on the pictures being there
// yet. Nothing reads the value, hence the attribute.
[[maybe_unused]] const bool picturesRegistered = (RegisterPictures(), true);

// Searches row by row and stops at the first match. The span lets tables of different lengths
// share this code without copying them. With kMenuImages, 210 gives the icon for
// ":/images/privileges/grant.svg"; with kObjectImages, 12 or -1 runs to the end and gives a null
// icon, which callers can test with isNull().
QIcon Lookup(std::span<const TImageName> images, int index) {
    const auto found = std::ranges::find(images, index, &TImageName::Index);
    return found == images.end() ? QIcon() : ThemeIcon(found->Name);
}

// The counterpart for tables keyed by text. The comparison is case-sensitive, so any folding of
// case is up to the caller. An empty result means that the key has no row; it cannot be mistaken
// for a hit, as no row has an empty second part.
QString Lookup(std::span<const std::pair<const char*, const char*>> table, const QString& key) {
    const auto found = std::ranges::find_if(table, [&](const auto& entry) { return key == entry.first; });
    return found == table.end() ? QString() : found->second;
}

/// Draws the emblem when the icon is painted, so that both parts follow the theme of the moment.
class TEmblemIconEngine : public QIconEngine {
public:
    // Takes both icons by value and moves them in. QIcon shares its data implicitly, so keeping
    // copies here and in clone() costs little and leaves the engine independent of the caller's
    // icons.
    TEmblemIconEngine(QIcon picture, QIcon emblem) : picture_(std::move(picture)), emblem_(std::move(emblem)) {}

    // QIcon asks for a clone when a shared icon has to detach before it is changed. The new engine
    // belongs to the caller and must carry both parts, or the detached icon would lose one.
    QIconEngine* clone() const override { return new TEmblemIconEngine(picture_, emblem_); }

    // Goes through pixmap() instead of drawing straight onto the target. The composition erases a
    // corner, and done directly that would also wipe out whatever the target already shows there,
    // such as the background of a button.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        // A new QPixmap has undefined content, so it must be cleared before anything is drawn with
        // transparency.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        // The picture fills the whole area and comes first, since the next steps cut into it. Mode
        // and state are passed to both parts, so a disabled icon has its picture and its emblem
        // disabled together.
        picture_.paint(&painter, pixmap.rect(), Qt::AlignCenter, mode, state);
        // The emblem takes the lower right corner, with a clear margin so that it stands apart from the picture.
        const int side = std::max(size.width(), size.height()) * 9 / 16;
        // For a 16 by 16 icon the side is 16 * 9 / 16 = 9 and the corner starts at (7, 7); for 24
        // by 24 it is 216 / 16 = 13, rounded down, starting at (11, 11). The multiplication has to
        // come first: 9 / 16 alone is 0 in integers.
        const QRect corner(size.width() - side, size.height() - side, side, side);
        // In the default mode, filling with a transparent colour would leave the picture as it is.
        // Clear mode sets the pixels themselves to transparent.
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        // Widens the area by one pixel to the left and top only, since the other two sides lie on
        // the edge of the pixmap. At 16 by 16 it covers 10 by 10 pixels from (6, 6).
        painter.fillRect(corner.adjusted(-1, -1, 0, 0), Qt::transparent);
        // Without this step the emblem would be painted in Clear mode too and would erase pixels
        // where it should show.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        emblem_.paint(&painter, corner, Qt::AlignCenter, mode, state);
        return pixmap;
    }

private:
    // Kept as icons and not as pixmaps, so that each size, mode and state can be asked of them
    // afresh. EmblemImage never passes a null picture.
    QIcon picture_;
    QIcon emblem_;
};

} // namespace

QIcon ObjectImage(int index) {
    return Lookup(kObjectImages, index);
}

// Example: 57 gives "document-save", while the same number passed to ObjectImage gives a null
// icon.
QIcon MenuImage(int index) {
    return Lookup(kMenuImages, index);
}

QIcon LargeImage(int index) {
    return Lookup(kLargeImages, index);
}

QIcon EditorOptionsImage(int index) {
    return Lookup(kEditorOptionsImages, index);
}

// Nothing is drawn here; the engine composes the parts later, at the size that is asked for. The
// new QIcon takes ownership of the engine, so it must not be deleted or given to a second icon.
QIcon EmblemImage(const QIcon& picture, const QIcon& emblem) {
    return picture.isNull() ? emblem : QIcon(new TEmblemIconEngine(picture, emblem));
}

// "PDF" is lowered to "pdf" and gives "application-pdf". An empty extension, an unknown one, or
// one that still has its point, such as ".pdf", finds no row and falls back to "text-x-generic",
// so the name handed on is never empty.
QIcon FileTypeImage(const QString& extension) {
    const QString name = Lookup(kFileTypeImages, extension.toLower());
    return ThemeIcon(name.isEmpty() ? "text-x-generic" : name);
}

QString PictureResource(const QString& name) {
    return Lookup(kPictures, name);
}

// Goes through the same key as callers of PictureResource, so the path of the logo is written only
// once, in kPictures.
QIcon LogoImage() {
    return ThemeIcon(PictureResource("LOGO"));
}

} // namespace morvane
