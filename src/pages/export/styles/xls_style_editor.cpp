/*
 * Builds the controls for one Excel cell format on tabs for font, borders and fill, with a painted
 * sample of the cell below. The controls are tied to fields of Style(), the editor's own copy of
 * the format, which keeps its address while Bind fills it from one style after another. A change
 * reported by the binder is copied back to the bound style and repaints the editor. Drop-downs
 * that show pictures depend on the format's colours, so they are drawn again when the binder
 * loads.
 */
#include "pages/export/styles/xls_style_editor.h"

#include "core/localization/localizer.h"
#include "export/options/choice_lists.h"
#include "pages/common/controls.h"
#include "pages/export/styles/font_properties.h"
#include "pages/export/styles/sample_painters.h"
#include "widgets/layouts.h"

#include <QPainter>
#include <QTabWidget>

namespace morvane {

namespace {

// Serves as both the size of the pixmaps and the icon size, so the pictures are not scaled.
constexpr QSize kItemSize(150, 18);

/// A drop-down whose entries are pictures. They are drawn on white, as the sheet has them.
class TSampleComboBox : public QComboBox {
public:
    using TPaintItem = std::function<void(QPainter& painter, const QRect& box, int index)>;

    // The paint function gets the position of an entry, and the callers here cast it to an enum,
    // so the names must stand in the order of that enum's values. The list is made tall enough to
    // show all entries without scrolling.
    TSampleComboBox(const QStringList& names, TPaintItem paint) : paint_(std::move(paint)) {
        setIconSize(kItemSize);
        setMaxVisibleItems(int(names.size()));
        for (const QString& name : names) {
            addItem({});
            // The entry has no visible text; its name is kept for screen readers.
            setItemData(count() - 1, name, Qt::AccessibleTextRole);
        }
        Redraw();
    }

    // Call this again when something that the paint function reads has changed, as the pictures
    // are stored and not painted on demand.
    void Redraw() {
        for (int index = 0; index < count(); ++index) {
            QPixmap picture(kItemSize);
            picture.fill(Qt::white);
            QPainter painter(&picture);
            paint_(painter, picture.rect(), index);
            // The painter has to let go of the pixmap before the icon takes a copy of it.
            painter.end();
            QIcon icon(picture);
            // Without a picture of its own for the selected state, Qt would tint the entry with
            // the highlight colour and falsify the colours shown.
            icon.addPixmap(picture, QIcon::Selected);
            setItemIcon(index, icon);
        }
    }

private:
    TPaintItem paint_;
};

/// One side of a cell: whether it has a border, and in which line and colour.
class TfrmXLSExportBorderStyle : public QWidget {
public:
    // The lambdas keep a reference to the border, which must therefore outlive these controls. The
    // side is part of control names, text keys and the icon name: "Top" gives "tbTopBorder",
    // "langTopBorder" and "format-border-set-top".
    TfrmXLSExportBorderStyle(TControlBinder& binder, TxlsBorder& border, const QString& side) {
        const QString hint = LookupLangString("lang" + side + "Border", side + " border");
        // The button is down for any line style. Pressing it sets a thin line, and releasing it
        // drops the style without remembering it, so a thick border switched off and on comes back
        // thin.
        QWidget* toggle = binder.Toggle(
            {"tb" + side + "Border", hint, "format-border-set-" + side.toLower()},
            [&border] { return border.Style != bstNone; },
            [&border](bool down) { border.Style = down ? bstThin : bstNone; });
        auto* styles =
            NewControl<TSampleComboBox>("cb" + side + "Border", ChoicesOf(FillXLSBorderStyles),
                                        [&border](QPainter& painter, const QRect& box, int style) {
                                            // The entry for no border stays black; the others take
                                            // the border's current colour.
                                            painter.setPen(XLSColorToRGB(style == bstNone ? clrBlack : border.Color));
                                            DrawXLSBorderSample(painter, box, TxlsBorderStyle(style));
                                        });
        styles->setToolTip(hint);
        binder.OnLoad([styles] { styles->Redraw(); });
        QWidget* color =
            binder.PaletteButton("bu" + side + "BorderColor", LookupLangString("langColor", "Color"), border.Color);
        color->setToolTip(LookupLangString("lang" + side + "BorderColor", side + " border color"));
        // The toggle and the drop-down edit the same field, border.Style.
        PlaceControl(NewLine({toggle, binder.Choice(styles, border.Style), color}), this);
    }
};

// No pattern would leave an empty picture, so that entry shows a word instead.
void DrawPatternItem(QPainter& painter, const QRect& box, const TxlsFill& fill) {
    if (fill.Pattern == ptNone)
        painter.drawText(box, Qt::AlignCenter, LookupLangString("langNone", "None"));
    else
        DrawXLSFillSample(painter, box, fill);
}

} // namespace

TfrmXLSExportStyle::TfrmXLSExportStyle() {
    auto* tabs = NewControl<QTabWidget>("pcFormat");
    AddTab(*tabs, new TfrmXLSFontProperties(Binder(), Style()), LookupLangString("langFont", "Font"));
    AddTab(*tabs, NewBordersPage(), LookupLangString("langBorders", "Borders"));
    AddTab(*tabs, NewFillPage(), LookupLangString("langFill", "Fill"));
    PlaceControl(tabs, this);
    // The sample reads Style() each time it paints, so the update() that follows a change or a
    // Bind is enough to keep it current.
    PlaceControl(
        new TSampleBox([this](QPainter& painter, const QRect& box) { DrawXLSFormatSample(painter, box, Style()); }),
        this, 1);
}

QWidget* TfrmXLSExportStyle::NewBordersPage() {
    // A reference into the editor's copy, not a local copy: the controls made below write through
    // it long after this method returns.
    TxlsBorders& borders = Style().Borders;
    auto* page = new QWidget;
    PlaceControl(new TfrmXLSExportBorderStyle(Binder(), borders.Top, "Top"), page);
    PlaceControl(new TfrmXLSExportBorderStyle(Binder(), borders.Bottom, "Bottom"), page);
    PlaceControl(new TfrmXLSExportBorderStyle(Binder(), borders.Left, "Left"), page);
    PlaceControl(new TfrmXLSExportBorderStyle(Binder(), borders.Right, "Right"), page);
    return page;
}

QWidget* TfrmXLSExportStyle::NewFillPage() {
    TxlsFill& fill = Style().Fill;
    // Each entry combines its own pattern with the two colours of the fill as they are at drawing
    // time, so the list previews what choosing it would give.
    auto* patterns = NewControl<TSampleComboBox>(
        "cbPattern", ChoicesOf(FillXLSFillPatterns), [&fill](QPainter& painter, const QRect& box, int pattern) {
            DrawPatternItem(painter, box, {fill.Background, TxlsPattern(pattern), fill.Foreground});
        });
    Binder().OnLoad([patterns] { patterns->Redraw(); });
    auto* page = new QWidget;
    PlaceSections(page,
                  {NewLine({Binder().PaletteButton("buBackgroundColor",
                                                   LookupLangString("langBackgroundColorButton", "Background Color"),
                                                   fill.Background),
                            Binder().PaletteButton("buForegroundColor",
                                                   LookupLangString("langForegroundColor", "Foreground Color"),
                                                   fill.Foreground)}),
                   NewLine({NewLabelFor(LookupLangString("langPattern", "Pattern"), patterns),
                            Binder().Choice(patterns, fill.Pattern)})});
    return page;
}

} // namespace morvane
