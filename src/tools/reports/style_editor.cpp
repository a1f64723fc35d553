/*
 * Edits a report's styles in place and repaints a sample page after a change. List, editors and
 * sample meet in the selected style: a new selection loads the editors, an edit goes through
 * EditStyle into the style object, and a click on the sample selects the style of the part under
 * it. No style is copied, so the style list must outlive its use here. The entries of parts_ tie
 * sample widgets to style names for both painting and clicks, and their order matters where
 * several styles share one widget. Nothing can be edited until SetStyles has supplied the styles.
 */
#include "tools/reports/style_editor.h"

#include "core/localization/localizer.h"
#include "tools/reports/database_report.h"
#include "widgets/edits.h"
#include "widgets/guard.h"
#include "widgets/palettes.h"

#include <QComboBox>
#include <QEvent>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>

namespace morvane {
namespace {

QString Lang(const char* key, const char* text) {
    return LookupLangString(key, text);
}

/// "clBtnFace" shows as "Btn Face" and "HeaderLine" as "Header Line".
QString ColorCaption(QString name) {
    if (name.startsWith("cl"))
        name.remove(0, 2);
    QString caption;
    for (qsizetype index = 0; index < name.size(); ++index) {
        // A digit equals its own upper case, so the letter test keeps it from getting a space.
        // Each capital after the first character gets one, even within a run of capitals.
        if (index > 0 && name[index] == name[index].toUpper() && name[index].isLetter())
            caption += ' ';
        caption += name[index];
    }
    return caption;
}

TColorBox* ReportColorBox(QWidget* parent) {
    auto* box = new TColorBox(parent);
    const std::pair<const char*, TColor> named[] = {
        {"PageTitle", MakeColor(0x33, 0x33, 0x99)}, {"Border", MakeColor(0x5E, 0x7D, 0xC2)},
        {"Header", MakeColor(0xC4, 0xD6, 0xF5)},    {"HeaderLine", MakeColor(0xCC, 0xCC, 0xCC)},
        {"LinkHover", MakeColor(0x33, 0x66, 0xFF)}, {"clWindow", clWindow}};
    for (const auto& [name, colour] : named)
        box->AddColor(ColorCaption(name), colour);
    // clNone is a real choice here: the preview then uses the paper for a background and black for
    // text, and a border takes the text's colour.
    box->AddColor(Lang("langColorNotSelected", "Color not selected"), clNone);
    return box;
}

/// Which groups of editors a style has any use for.
struct TStyleAbilities {
    // The order of the fields matters, since AbilitiesOf fills them by position. A style that it
    // does not name, such as "TableHeader", gets all four.
    bool Font = true, FontName = true, Background = true, Border = true;
};

TStyleAbilities AbilitiesOf(const QString& name) {
    const auto in = [&name](std::initializer_list<const char*> names) {
        return std::ranges::any_of(names, [&name](const char* other) { return name == QLatin1String(other); });
    };
    if (in({"PageBody", "HeaderLine"}))
        return {false, false, true, false};
    if (in({"DatabaseName", "PageTitle", "ParamTableNoValue", "BaseText", "Caption", "Copyright"}))
        return {true, true, true, false};
    if (name == "Table")
        return {false, false, false, true};
    // The group stays enabled for the link's colour, while the face and the B, I, U and S buttons
    // are switched off.
    if (name == "Link")
        return {true, false, true, false};
    return {};
}

QColor TextColour(const TElementStyle& style) {
    return style.Font.Color == clNone ? QColor(Qt::black) : ToQColor(style.Font.Color);
}

QString BorderCss(const TElementStyle& style, const char* side, qint32 width) {
    // An empty result means no line on this side, and callers join the sides without checking. A
    // width that is set but below 1 is raised to 1. For "top", width 2, a solid style and the
    // colour #5e7dc2 the result is "border-top: 2px solid #5e7dc2;".
    if (width == kNotSet || style.Border.Style == bsNone)
        return {};
    // Without a colour the border takes the text's, as it does on the report's page.
    const QColor colour = style.Border.Color == clNone ? TextColour(style) : ToQColor(style.Border.Color);
    return QString("border-%1: %2px %3 %4;")
        .arg(side)
        .arg(std::max(1, width))
        .arg(style.Border.Style == bsDotted ? "dotted" : "solid", colour.name());
}

} // namespace

// Builds all widgets first and connects them last, so that the changes made during setup, such as
// the combo box moving to its first item, reach no handler. The list stays empty until SetStyles.
TfrmStyleEditor::TfrmStyleEditor(QWidget* parent) : QWidget(parent) {
    auto* layout = new QGridLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName("lbStyles");
    layout->addWidget(list_, 0, 0, 3, 1);

    auto* properties = new QWidget(this);
    auto* form = new QVBoxLayout(properties);
    form->setContentsMargins(0, 0, 0, 0);
    form->addWidget(new QLabel(Lang("langStyleProperties", "Style Properties"), properties));
    auto* colourRow = new QFormLayout;
    backColor_ = ReportColorBox(properties);
    colourRow->addRow(Lang("langColor", "Color:"), backColor_);
    form->addLayout(colourRow);

    fontGroup_ = new QGroupBox(Lang("langFont", "Font"), properties);
    auto* fontForm = new QFormLayout(fontGroup_);
    auto* nameRow = new QHBoxLayout;
    fontName_ = new QFontComboBox(fontGroup_);
    nameRow->addWidget(fontName_, 1);
    // The order B, I, U, S is also that of the flag arrays in the toggled handler below and in
    // LoadSelected; all three have to change together.
    const char* flags[] = {"B", "I", "U", "S"};
    for (int index = 0; index < 4; ++index) {
        fontFlags_[index] = new QToolButton(fontGroup_);
        fontFlags_[index]->setText(flags[index]);
        fontFlags_[index]->setCheckable(true);
        QFont look = fontFlags_[index]->font();
        look.setBold(index == 0);
        look.setItalic(index == 1);
        look.setUnderline(index == 2);
        look.setStrikeOut(index == 3);
        fontFlags_[index]->setFont(look);
        nameRow->addWidget(fontFlags_[index]);
    }
    fontForm->addRow(Lang("langFontName", "Name:"), nameRow);
    fontColor_ = ReportColorBox(fontGroup_);
    fontForm->addRow(Lang("langColor", "Color:"), fontColor_);
    fontSize_ = new QSpinBox(fontGroup_);
    // The lower bound doubles as the blank value that LoadSelected shows for a size that is not in
    // points.
    fontSize_->setRange(1, 100);
    fontSizeLabel_ = new QLabel(Lang("langSize", "Size:"), fontGroup_);
    fontForm->addRow(fontSizeLabel_, fontSize_);
    form->addWidget(fontGroup_);

    borderGroup_ = new QGroupBox(Lang("langBorder", "Border"), properties);
    auto* borderForm = new QFormLayout(borderGroup_);
    borderStyle_ = new QComboBox(borderGroup_);
    // The index of an item is stored in Border.Style as it is, so the order of the items must
    // follow the numbers of the border styles.
    borderStyle_->addItems({Lang("langBorderStyleNone", "None"), Lang("langBorderStyleSolid", "Solid"),
                            Lang("langBorderStyleDotted", "Dotted")});
    borderForm->addRow(Lang("langBorderStyle", "Style:"), borderStyle_);
    borderColor_ = ReportColorBox(borderGroup_);
    borderForm->addRow(Lang("langColor", "Color:"), borderColor_);
    form->addWidget(borderGroup_);
    form->addStretch();
    layout->addWidget(properties, 0, 1);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(BuildPreview());
    scroll->setMinimumHeight(220);
    layout->addWidget(scroll, 1, 1, 2, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);

    // Select relies on this signal to load the editors. FillList blocks it and does the same two
    // steps itself.
    Connect(list_, &QListWidget::currentRowChanged, this, [this] {
        LoadSelected();
        RefreshPreview();
    });
    Connect(fontName_, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
        EditStyle([&font](TElementStyle& style) { style.Font.Name = font.family(); });
    });
    for (int index = 0; index < 4; ++index) {
        Connect(fontFlags_[index], &QToolButton::toggled, this, [this, index](bool on) {
            EditStyle([index, on](TElementStyle& style) {
                bool* flag[] = {&style.Font.Bold, &style.Font.Italic, &style.Font.Underline, &style.Font.StrikeOut};
                *flag[index] = on;
            });
        });
    }
    fontColor_->OnChange = [this] {
        EditStyle([this](TElementStyle& style) { style.Font.Color = fontColor_->Color(); });
    };
    Connect(fontSize_, &QSpinBox::valueChanged, this, [this](int size) {
        EditStyle([size](TElementStyle& style) {
            // The box speaks of points only; a size in percent or pixels is left as it was.
            if (style.FontSizeUnit == muPoints)
                style.Font.Size = size;
        });
    });
    backColor_->OnChange = [this] {
        EditStyle([this](TElementStyle& style) { style.BackColor = backColor_->Color(); });
    };
    Connect(borderStyle_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Qt reports -1 when no item is current. Without the lower limit the cast to quint8 would
        // turn that into 255.
        EditStyle([index](TElementStyle& style) { style.Border.Style = quint8(std::max(0, index)); });
    });
    borderColor_->OnChange = [this] {
        EditStyle([this](TElementStyle& style) { style.Border.Color = borderColor_->Color(); });
    };
}

QLabel* TfrmStyleEditor::PreviewLabel(const QString& text, const QString& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Without this a label would not paint the Window colour that RefreshPreview puts in its
    // palette.
    label->setAutoFillBackground(true);
    label->installEventFilter(this);
    // Appends to parts_, so the order of the calls in BuildPreview is the order in which a later
    // part takes clicks before an earlier one on the same control.
    parts_.push_back({style, label, TPreviewPart::Text});
    return label;
}

QWidget* TfrmStyleEditor::BuildPreview() {
    // Made without a parent: the scroll area takes ownership when the constructor passes the
    // result to setWidget.
    body_ = new QWidget;
    body_->setObjectName("pnlBody");
    body_->setAutoFillBackground(true);
    body_->installEventFilter(this);
    parts_.push_back({"PageBody", body_, TPreviewPart::Body});
    auto* page = new QVBoxLayout(body_);
    page->addWidget(PreviewLabel(Lang("langDatabase", "database"), "DatabaseName", body_));
    page->addWidget(PreviewLabel("Schema \"public\"", "PageTitle", body_));
    // Called twice, so two parts carry "HeaderLine" and one style paints both rules.
    const auto line = [&] {
        auto* rule = new QWidget(body_);
        rule->setFixedHeight(2);
        rule->setAutoFillBackground(true);
        rule->installEventFilter(this);
        parts_.push_back({"HeaderLine", rule, TPreviewPart::Line});
        page->addWidget(rule);
    };
    line();
    page->addWidget(PreviewLabel(Lang("langTables", "Tables"), "Caption", body_));
    auto* table = new QWidget(body_);
    parts_.push_back({"Table", table, TPreviewPart::Border});
    table->installEventFilter(this);
    auto* grid = new QGridLayout(table);
    grid->setSpacing(0);
    grid->addWidget(PreviewLabel(Lang("langTable", "Table"), "TableHeader", table), 0, 0);
    grid->addWidget(PreviewLabel(Lang("langSchema", "Schema"), "TableHeader", table), 0, 1);
    // A cell shows the cells of pictures too; a click on it picks the plain cell, whose part comes last.
    const auto cell = [&](const QString& text) {
        QLabel* label = PreviewLabel(text, "TableCell", table);
        // PreviewLabel has just appended the "TableCell" part, so end() - 1 puts the picture's
        // part right before it: TableCellImage, then TableCell. The search in eventFilter runs
        // backwards and meets TableCell first.
        parts_.insert(parts_.end() - 1, {"TableCellImage", label, TPreviewPart::Text});
        return label;
    };
    grid->addWidget(cell("table1"), 1, 0);
    QLabel* link = cell("public");
    link->setObjectName("lblLink");
    // This label now has three parts, TableCellImage, TableCell and Link, in that order. Link has
    // to be the last of them to win the click.
    parts_.push_back({"Link", link, TPreviewPart::Text});
    grid->addWidget(link, 1, 1);
    page->addWidget(table);
    auto* properties = new QWidget(body_);
    parts_.push_back({"ParamTable", properties, TPreviewPart::Border});
    properties->installEventFilter(this);
    auto* pairs = new QGridLayout(properties);
    pairs->setSpacing(0);
    pairs->addWidget(PreviewLabel(Lang("langOwner", "Owner") + ':', "ParamTableCaption", properties), 0, 0);
    pairs->addWidget(PreviewLabel("admin", "ParamTableText", properties), 0, 1);
    pairs->addWidget(PreviewLabel(Lang("langAuthorization", "Authorization") + ':', "ParamTableCaption", properties), 1,
                     0);
    pairs->addWidget(PreviewLabel(Lang("langNoValue", "(no value)"), "ParamTableNoValue", properties), 1, 1);
    page->addWidget(properties);
    page->addWidget(PreviewLabel(Lang("langBaseText", "base text"), "BaseText", body_));
    line();
    page->addWidget(PreviewLabel("Generated by \"Morvane\"", "Copyright", body_));
    page->addStretch();
    return body_;
}

bool TfrmStyleEditor::eventFilter(QObject* watched, QEvent* event) {
    // Until SetStyles has supplied a list, presses pass through untouched.
    if (event->type() == QEvent::MouseButtonPress && styles_) {
        // The link is drawn over its cell: the more particular part wins.
        for (auto part = parts_.rbegin(); part != parts_.rend(); ++part) {
            // A style that is missing from the list does not end the search: the loop goes on to
            // an earlier part of the same control. If none is found, the press goes to the base
            // class.
            if (part->Control == watched) {
                for (int index = 0; index < list_->count(); ++index) {
                    if (static_cast<TElementStyle*>(list_->item(index)->data(Qt::UserRole).value<void*>())->Name ==
                        part->Style) {
                        Select(index);
                        // Swallows the press, or it could travel on to the parent widget, whose
                        // own part would then be selected instead.
                        return true;
                    }
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmStyleEditor::SetStyles(TElementStyleList* styles) {
    styles_ = styles;
    if (styles_)
        styles_->OnLoaded = [this](TElementStyleList&) { Reload(); };
    // Null is accepted: the list becomes empty, Selected returns null, the editors keep their last
    // values and the preview is not repainted.
    FillList();
}

void TfrmStyleEditor::Reload() {
    FillList();
    RefreshPreview();
}

void TfrmStyleEditor::FillList() {
    // Clearing the list and choosing a row would each fire currentRowChanged, the first while the
    // list is being taken apart. With the signals blocked, the editors are loaded once, at the
    // end.
    const QSignalBlocker quiet(list_);
    list_->clear();
    if (styles_) {
        for (const auto& style : *styles_) {
            auto* item = new QListWidgetItem(style->Caption.isEmpty() ? style->Name : style->Caption, list_);
            // The item holds the address of the style and does not own it. When the styles are
            // replaced, the list has to be refilled before an item is read again.
            item->setData(Qt::UserRole, QVariant::fromValue<void*>(style.get()));
        }
    }
    // The selection goes back to the first style after each refill, whichever was selected before.
    if (list_->count() > 0)
        list_->setCurrentRow(0);
    LoadSelected();
    RefreshPreview();
}

TElementStyle* TfrmStyleEditor::Selected() const {
    const QListWidgetItem* item = list_->currentItem();
    return item ? static_cast<TElementStyle*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
}

void TfrmStyleEditor::Select(int index) {
    // Loading the editors and repainting follow from the row change, so selecting the current row
    // again does nothing.
    list_->setCurrentRow(index);
}

bool TfrmStyleEditor::FontEnabled() const {
    return fontGroup_->isEnabled();
}
bool TfrmStyleEditor::BackgroundEnabled() const {
    return backColor_->isEnabled();
}
bool TfrmStyleEditor::BorderEnabled() const {
    return borderGroup_->isEnabled();
}
bool TfrmStyleEditor::SizeEnabled() const {
    // Two conditions meet here: the size must be in points, and the style must have a use for the
    // font group.
    return fontSize_->isEnabled() && fontGroup_->isEnabled();
}

void TfrmStyleEditor::LoadSelected() {
    const TElementStyle* style = Selected();
    // Filling the editors fires the same signals as a user's edit. While this is set, EditStyle
    // ignores them; otherwise values that the boxes rounded or replaced would be written into the
    // style.
    loading_ = true;
    if (style) {
        fontName_->setCurrentFont(QFont(style->Font.Name));
        // The box picks the installed family that stands in for the face; the style keeps the face it names, and so
        // does the box's text, or a report made elsewhere would show here under another name.
        fontName_->setEditText(style->Font.Name);
        const bool flags[] = {style->Font.Bold, style->Font.Italic, style->Font.Underline, style->Font.StrikeOut};
        for (int index = 0; index < 4; ++index)
            fontFlags_[index]->setChecked(flags[index]);
        const bool points = style->FontSizeUnit == muPoints;
        // Qt remembers that a child was disabled by itself, so enabling the group further down
        // does not bring the size box back for a style measured in other units.
        fontSize_->setEnabled(points);
        fontSizeLabel_->setEnabled(points);
        fontSize_->setSpecialValueText(points ? QString() : " ");
        // A spin box shows its special text in place of its minimum, so the value 1 with the text
        // " " looks blank. The text must not be empty, as that turns the feature off, which is
        // what sizes in points need. A size above 100 shows as 100, but the style keeps its own
        // until the box is edited.
        fontSize_->setValue(points ? style->Font.Size : fontSize_->minimum());
        fontColor_->SetColor(style->Font.Color);
        backColor_->SetColor(style->BackColor);
        // A number above 2 has no item and shows as the last one; the style itself is not changed
        // by that.
        borderStyle_->setCurrentIndex(std::min<int>(style->Border.Style, 2));
        borderColor_->SetColor(style->Border.Color);
        const TStyleAbilities abilities = AbilitiesOf(style->Name);
        fontGroup_->setEnabled(abilities.Font);
        fontName_->setEnabled(abilities.FontName);
        for (QToolButton* button : fontFlags_)
            button->setEnabled(abilities.FontName);
        backColor_->setEnabled(abilities.Background);
        borderGroup_->setEnabled(abilities.Border);
    }
    loading_ = false;
}

void TfrmStyleEditor::EditStyle(const std::function<void(TElementStyle&)>& edit) {
    // Every editor's handler comes through here, so this one test covers them all. An edit without
    // a selected style is dropped too.
    if (loading_)
        return;
    if (TElementStyle* style = Selected()) {
        edit(*style);
        RefreshPreview();
    }
}

// The data cells show both cell styles: the one being edited is laid on last, so that its changes show, and the link
// goes over either.
std::vector<TfrmStyleEditor::TPreviewPart> TfrmStyleEditor::PaintingOrder() const {
    const TElementStyle* selected = Selected();
    // With "TableCellImage" selected the ranks are 1 for TableCell, 2 for TableCellImage, 3 for
    // Link and 0 for the rest, so the picture's style covers the plain cell's.
    const auto rank = [selected](const TPreviewPart& part) {
        if (part.Style == "Link")
            return 3;
        if (part.Style != "TableCell" && part.Style != "TableCellImage")
            return 0;
        return selected && selected->Name == part.Style ? 2 : 1;
    };
    // Sorts a copy, because eventFilter depends on the order of parts_ itself.
    std::vector<TPreviewPart> parts = parts_;
    // The sort must be stable: with neither cell style selected both have rank 1, and TableCell
    // stays behind TableCellImage and is the one that shows.
    std::ranges::stable_sort(parts, {}, rank);
    return parts;
}

void TfrmStyleEditor::RefreshPreview() {
    if (!styles_)
        return;
    // The paper is worked out before the loop because any part without a background of its own
    // shows it. If "PageBody" is missing or has no colour, the palette's Base stands in.
    const TElementStyle* body = styles_->Find("PageBody");
    const QColor paper =
        body && body->BackColor != clNone ? ToQColor(body->BackColor) : palette().color(QPalette::Base);
    for (const TPreviewPart& part : PaintingOrder()) {
        const TElementStyle* style = styles_->Find(part.Style);
        if (!style)
            continue;
        // Starts from the control's present palette, so a part changes only its own roles and, on
        // a shared cell, the link keeps the background that the cell's style has just set.
        QPalette colours = part.Control->palette();
        const QColor back = style->BackColor == clNone ? paper : ToQColor(style->BackColor);
        switch (part.Role) {
        case TPreviewPart::Body: colours.setColor(QPalette::Window, paper); break;
        case TPreviewPart::Line: colours.setColor(QPalette::Window, back); break;
        case TPreviewPart::Border:
            part.Control->setStyleSheet(
                QString("QWidget#%1 {%2%3%4%5}")
                    .arg(part.Control->objectName().isEmpty() ? "x" : part.Control->objectName(),
                         BorderCss(*style, "top", style->Border.Top), BorderCss(*style, "left", style->Border.Left),
                         BorderCss(*style, "bottom", style->Border.Bottom),
                         BorderCss(*style, "right", style->Border.Right)));
            break;
        case TPreviewPart::Text: {
            colours.setColor(QPalette::WindowText, TextColour(*style));
            if (part.Style == "Link") {
                // The link stands in a cell, whose sheet names the cell's colour.
                static const QRegularExpression cellColour("; color: #[0-9a-f]{6};");
                // Rewrites only the text colour: "; color: #000000;" becomes, say, "; color:
                // #333399;". The leading "; " keeps background-color from matching. This needs the
                // cell's sheet to be set already, hence the link's place in PaintingOrder. A cell
                // without a border has an empty sheet, and there the palette's WindowText colours
                // the link.
                part.Control->setStyleSheet(
                    part.Control->styleSheet().replace(cellColour, "; color: " + TextColour(*style).name() + ';'));
                break;
            }
            colours.setColor(QPalette::Window, back);
            QFont font(style->Font.Name);
            // Sizes in percent or pixels are not converted; the sample shows them all at 10
            // points.
            font.setPointSize(style->FontSizeUnit == muPoints ? style->Font.Size : 10);
            font.setBold(style->Font.Bold);
            font.setItalic(style->Font.Italic);
            // The database name and the copyright line are shown without underline and strike-out; the others
            // follow each flag.
            const bool plain = part.Style == "DatabaseName" || part.Style == "Copyright";
            font.setUnderline(!plain && style->Font.Underline);
            font.setStrikeOut(!plain && style->Font.StrikeOut);
            part.Control->setFont(font);
            // The box of a cell comes from a style sheet, which then paints its background too.
            const QString border =
                BorderCss(*style, "bottom", style->Border.Bottom) + BorderCss(*style, "right", style->Border.Right);
            // An empty sheet removes the one from an earlier repaint and leaves the colours to the
            // palette. With a 1 pixel solid bottom line the sheet reads "QLabel {background-color:
            // #ffffff; color: #000000; border-bottom: 1px solid #5e7dc2;}". The link's pattern
            // depends on this layout, so the two must change together.
            part.Control->setStyleSheet(border.isEmpty() ? QString()
                                                         : QString("QLabel {background-color: %1; color: %2; %3}")
                                                               .arg(back.name(), TextColour(*style).name(), border));
            break;
        }
        }
        part.Control->setPalette(colours);
    }
}

TfmReportStyleEditor::TfmReportStyleEditor(TDatabaseReport& report, QWidget* owner)
    : TfmOKDialog(owner), report_(report) {
    frame_ = new TfrmStyleEditor(this);
    Client()->addWidget(frame_);
    // Edits reach the report's styles as they are made, so there is nothing to confirm, and
    // closing leaves them in place.
    OkButton()->hide();
    CancelButton()->setText(Lang("langClose", "Close"));
    auto* restore = new QPushButton(Lang("langRestoreStyles", "Restore Styles"), this);
    restore->setObjectName("buRestoreStyles");
    AddLeftButton(restore);
    auto* save = new QPushButton(Lang("langSaveAsDefault", "Save As Default"), this);
    save->setObjectName("buSave");
    AddLeftButton(save);
    Connect(restore, &QPushButton::clicked, this, [this] {
        // The reset comes first: Reload then reads the restored styles into the list, the editors
        // and the sample.
        report_.ResetStyles();
        frame_->Reload();
    });
    Connect(save, &QPushButton::clicked, this,
            [this] { report_.Document.Styles.SaveToRegistry(ReportStylesKeyPath()); });
}

QString TfmReportStyleEditor::GetCaption() const {
    return Lang("langReportStyleEditor", "Report Style Editor");
}

void TfmReportStyleEditor::FormShow() {
    TfmOKDialog::FormShow();
    // The editor gets its styles only when the dialog is shown; a further showing would refill the
    // list and select the first style again.
    frame_->SetStyles(&report_.Document.Styles);
}

void EditReportStyles(TDatabaseReport& report, QWidget* owner) {
    // The dialog keeps a reference to the report, which therefore has to outlive the modal call.
    TfmReportStyleEditor editor(report, owner);
    editor.ShowModal();
}

} // namespace morvane
