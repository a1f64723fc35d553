/*
 * Shows a small sample page whose panels are buttons, each bound by reference to one colour of the
 * borrowed options. A click edits that colour in place and MakeCustom then switches the template
 * box to the custom entry. Choosing a template takes the other direction: ApplyChosenTemplate
 * overwrites the colours and fires OnStyleReplaced, so that the owner can refresh what it shows.
 * Since the panels read their colours while painting, a repaint is all that they need after a
 * change.
 */
#include "pages/export/formats/html_preview.h"

#include "core/localization/localizer.h"
#include "export/options/choice_lists.h"
#include "export/options/html_options.h"
#include "gui/common/file_dialogs.h"
#include "pages/common/controls.h"
#include "widgets/guard.h"
#include "widgets/labels.h"
#include "widgets/layouts.h"
#include "widgets/palettes.h"

#include <QPainter>

namespace morvane {

namespace {

constexpr QSize kTextPadding(6, 4);
constexpr int kPagePadding = 18;

bool AskForTemplateFile(TFileDialogKind kind, QString& fileName) {
    return ExecuteFileDialog(kind, fileName,
                             LookupLangString("langHTMLTemplateFilter", "HTML template file (*.htf)|*.htf"), {}, "htf");
}

} // namespace

// Keeps a reference to the colour, which must outlive the panel. The hover attribute makes Qt
// repaint on entering and leaving, which the dotted frame depends on. With tab focus a panel can
// be reached by keyboard, but a click does not move the focus to it.
TVPanel::TVPanel(const TColor& color, const QString& text) : color_(color) {
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize TVPanel::sizeHint() const {
    // The padding is the total for both sides: a text of 50 by 16 pixels asks for 56 by 20.
    return fontMetrics().size(0, text()) + kTextPadding;
}

void TVPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor color = ToQColor(color_);
    painter.setPen(color);
    // A panel without a text is filled, so the pen has to change or the dotted frame would vanish
    // in its own colour. Navy, with a lightness of about 0.25, gets a white frame and white a
    // black one.
    if (text().isEmpty()) {
        painter.fillRect(rect(), color);
        painter.setPen(color.lightnessF() < 0.5 ? Qt::white : Qt::black);
    }
    painter.drawText(rect(), Qt::AlignCenter, text());
    // A panel also counts as under the mouse while the pointer is over a panel inside it. The
    // childAt test leaves the frame to the innermost one, which is the one that a click would
    // reach.
    if (hasFocus() || (underMouse() && !childAt(mapFromGlobal(QCursor::pos())))) {
        painter.setPen({painter.pen().color(), 1, Qt::DotLine});
        // A one pixel outline reaches one pixel past the width and height of its rectangle, so
        // without the adjustment the right and bottom edges would be cut off.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

TfrmHTMLExportStylePreview::TfrmHTMLExportStylePreview(THTMLExportOptions& options, QWidget* parent)
    : TfrmBase(parent), options_(options), templates_(NewComboBox("cbTemplate", ChoicesOf(FillHTMLTemplateNames))) {
    QHBoxLayout* commands = NewRow();
    commands->addWidget(NewLabelFor(LookupLangString("langTemplate", "Template"), templates_));
    commands->addWidget(templates_, 1);
    commands->addWidget(NewButton("buSaveTemplate", LookupLangString("langSaveHTMLTemplate", "&Save template... "),
                                  [this] { SaveTemplate(); }));
    commands->addWidget(NewButton("buLoadTemplate", LookupLangString("langLoadHTMLTemplate", "&Load template..."),
                                  [this] { LoadTemplate(); }));
    QVBoxLayout* column = NewColumn(this);
    column->addLayout(commands);
    column->addWidget(NewPage(), 1);

    // The index is set before the signal is connected, and the template is then applied by hand.
    // This applies it exactly once, even if the index was already the right one and no signal
    // would come.
    templates_->setCurrentIndex(options.Template);
    ApplyChosenTemplate();
    Connect(templates_, &QComboBox::currentIndexChanged, this, [this] { ApplyChosenTemplate(); });
}

// If the index changes, its signal runs ApplyChosenTemplate with htCustom, so an edit made just
// before survives only as long as ApplyHTMLTemplate leaves the custom look alone. If the box
// already stood on htCustom there is no signal, and update() is what shows the new colour.
void TfrmHTMLExportStylePreview::MakeCustom() {
    templates_->setCurrentIndex(htCustom);
    update();
}

// The click handler writes into the referenced colour, so only a field of the borrowed options may
// be passed, never a temporary.
TVPanel* TfrmHTMLExportStylePreview::NewPanel(const QString& name, TColor& color, const QString& text) {
    auto* panel = NewControl<TVPanel>(name, color, text);
    Connect(panel, &TVPanel::clicked, this, [this, &color] {
        if (ExecuteColorDialog(color))
            MakeCustom();
    });
    return panel;
}

QWidget* TfrmHTMLExportStylePreview::NewPage() {
    THTMLOptions& colors = options_.HTMLOptions;
    QHBoxLayout* links = NewRow();
    for (TVPanel* link :
         {NewPanel("laLink", colors.LinkColor, LookupLangString("langNonVisitedLink", "Non-visited link")),
          NewPanel("laVisitedLink", colors.VLinkColor, LookupLangString("langVisitedLink", "Visited link")),
          NewPanel("laActiveLink", colors.ALinkColor, LookupLangString("langActiveLink", "Active link"))}) {
        QFont font = link->font();
        font.setUnderline(true);
        link->setFont(font);
        links->addWidget(link, 0, Qt::AlignCenter);
    }
    // The page is itself a panel that contains the others. A click on a free spot changes the
    // background, while a click on an inner panel is taken by that panel.
    TVPanel* page = NewPanel("pnlBackground", colors.BackgroundColor);
    QVBoxLayout* column = NewColumn(page, kPagePadding, kSectionSpacing);
    column->addWidget(
        NewPanel("laDefaultText", colors.TextFont.Color, LookupLangString("langDefaultText", "Default text")), 0,
        Qt::AlignLeft);
    column->addLayout(NewTable());
    column->addLayout(links);
    column->addStretch();
    return page;
}

QLayout* TfrmHTMLExportStylePreview::NewTable() {
    TTableOptions& colors = options_.TableOptions;
    QVBoxLayout* table = NewColumn(nullptr, 0, 2);
    QWidget* header = NewTableRow(
        "Header", colors.HeadersRowBgColor, colors.HeadersRowFontColor,
        {LookupLangString("langNum", "Num"), LookupLangString("langName", "Name"), LookupLangString("langAge", "Age")});
    SetHeadingFont(header);
    table->addWidget(header);
    const QList<QStringList> rows{
        {" 1", " John", " 34"}, {" 2", " Maria", " 27"}, {" 3", " Alex", " 25"}, {" 4", " Julia", " 48"}};
    for (int index = 0; index < rows.size(); ++index) {
        // The options count rows from 0, and the hints from 1.
        const bool isOdd = index % 2 == 1;
        // Rows of the same kind share one colour, so a click on the first row changes the third as
        // well. Index 1 is the second row: it is named Row2, uses OddRowBgColor and is called even
        // in its hint.
        QWidget* row =
            NewTableRow("Row" + QString::number(index + 1), isOdd ? colors.OddRowBgColor : colors.TableBgColor,
                        colors.TableFontColor, rows[index]);
        row->setToolTip(isOdd ? LookupLangString("langClickToSelectEvenRowColor", "Click to select even row color")
                              : LookupLangString("langClickToSelectOddRowColor", "Click to select odd row color"));
        table->addWidget(row);
    }
    return table;
}

// The cells are centred at their own size instead of stretched, which leaves parts of the row free
// to be clicked for its background. All cells of a row are bound to the same font colour.
QWidget* TfrmHTMLExportStylePreview::NewTableRow(const QString& name, TColor& background, TColor& font,
                                                 const QStringList& cells) {
    TVPanel* row = NewPanel("pnl" + name, background);
    QHBoxLayout* texts = NewRow(row, 4);
    for (const QString& cell : cells)
        texts->addWidget(NewPanel("la" + name + "Text", font, cell), 1, Qt::AlignCenter);
    return row;
}

void TfrmHTMLExportStylePreview::ApplyChosenTemplate() {
    // A combo box without a selection reports -1, which becomes template 0 here.
    options_.Template = THTMLTemplate(std::max(templates_->currentIndex(), 0));
    ApplyHTMLTemplate(options_.Template, options_.HTMLOptions, options_.TableOptions);
    update();
    Fire(OnStyleReplaced);
}

void TfrmHTMLExportStylePreview::SaveTemplate() {
    if (QString fileName; AskForTemplateFile(fdSave, fileName))
        SaveHTMLStyle(fileName, options_.HTMLOptions, options_.TableOptions);
}

void TfrmHTMLExportStylePreview::LoadTemplate() {
    if (QString fileName; AskForTemplateFile(fdOpen, fileName)) {
        LoadHTMLStyle(fileName, options_.HTMLOptions, options_.TableOptions);
        // MakeCustom fires OnStyleReplaced only if the index changes. Loading a file while the box
        // already shows the custom entry would go unnoticed without the explicit call below; in
        // the other case the handler runs twice, so it has to bear that.
        MakeCustom();
        Fire(OnStyleReplaced);
    }
}

} // namespace morvane
