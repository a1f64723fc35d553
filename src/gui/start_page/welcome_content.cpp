/*
 * Lays out the start page's cards and its two-column body. A card nests a heading row, with
 * picture and texts, in an outer column that can take panels below it. The body sets the main
 * column beside a side column of commands above news, in a splitter. Whether the feed has an
 * address is read once, at construction, and limits later requests to show the news.
 */
#include "gui/start_page/welcome_content.h"

#include "core/localization/localizer.h"
#include "gui/start_page/news_panel.h"
#include "widgets/guard.h"
#include "widgets/labels.h"
#include "widgets/layouts.h"
#include "widgets/palettes.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSplitter>

namespace morvane {
namespace {

constexpr int kCardImageSize = 44;
constexpr int kCardPadding = 12;
constexpr int kMainColumnWidth = 630;
constexpr int kSideColumnWidth = 420;

} // namespace

TfrmWelcomePageItem::TfrmWelcomePageItem(const QString& caption, const QString& description, const QIcon& image,
                                         std::function<void()> handler, QWidget* parent)
    : TfrmBase(parent), link_(NewControl<TLinkLabel>("laCaption", caption, this)),
      heading_(NewRow(nullptr, 0, kCardPadding)), column_(NewColumn(this, kCardPadding)) {
    // Makes Qt repaint the card when the pointer enters or leaves; without it the border colour
    // chosen in paintEvent by underMouse() could go stale.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    SetHeadingFont(link_, 1.15);
    link_->OnClick = std::move(handler);
    auto* picture = new TIconLabel(kCardImageSize, this);
    picture->SetIcon(image);
    QVBoxLayout* texts = NewColumn(nullptr, 0, 2);
    texts->addWidget(link_);
    texts->addWidget(NewMutedLabel(description, this));
    heading_->addWidget(picture);
    heading_->addLayout(texts, 1);
    column_->addLayout(heading_);
}

void TfrmWelcomePageItem::AddCornerControl(QWidget* control) {
    heading_->addWidget(control);
}

void TfrmWelcomePageItem::AddBottomPanel(QWidget* panel) {
    // The left margin is 44 + 12 = 56 pixels, picture plus padding, so the panel's contents start
    // under the texts and not under the picture.
    panel->setContentsMargins(kCardImageSize + kCardPadding, 0, 0, 0);
    column_->addWidget(panel);
}

void TfrmWelcomePageItem::mouseReleaseEvent(QMouseEvent* event) {
    // Only the heading row acts as the link. A release over a panel from AddBottomPanel lies
    // outside its geometry and does nothing.
    if (event->button() == Qt::LeftButton && heading_->geometry().contains(event->pos()))
        link_->Click();
}

void TfrmWelcomePageItem::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(underMouse() ? palette().highlight().color() : LineColor(palette()));
    painter.setBrush(palette().base());
    // The pen is centred on the path, so the inset of half a pixel keeps a one-pixel border wholly
    // inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

// hasFeed_ has to stay declared before news_: members are initialised in order of declaration, and
// the initialiser of news_ moves the pointer that HasAddress() is called on.
TfrmWelcomePageContent::TfrmWelcomePageContent(std::shared_ptr<TRssFeedFromUrlRefresher> news, QWidget* parent)
    : TfrmBase(parent), main_(NewColumn(nullptr, 0, 10)), top_(NewColumn(nullptr, 0, 10)), hasFeed_(news->HasAddress()),
      news_(NewControl<TfrmNews>("pnlNewsContent", std::move(news), this)) {
    news_->TitleFrame()->SetLink(LookupLangString("langClose", "Close"), [this] {
        // The panel is hidden first, so a handler that asks IsNewsVisible() already gets false.
        // SetNewsVisible does not fire the event.
        news_->hide();
        Fire(OnNewsClosed);
    });
    main_->setAlignment(Qt::AlignTop);
    QVBoxLayout* side = NewColumn(nullptr, 0, 2 * kSectionSpacing);
    side->addLayout(top_);
    side->addWidget(news_);
    side->addStretch();
    auto* columns = NewControl<QSplitter>("splWizards", Qt::Horizontal);
    columns->setChildrenCollapsible(false);
    columns->setHandleWidth(2 * kSectionSpacing);
    for (QVBoxLayout* column : {main_, side}) {
        // A widget created with the splitter as parent is inserted into it, so the loop's order
        // puts main_ on the left.
        auto* panel = new QWidget(columns);
        panel->setLayout(column);
    }
    columns->setSizes({kMainColumnWidth, kSideColumnWidth});
    PlaceControl(columns, this);
}

TfrmWelcomePageItem* TfrmWelcomePageContent::AddCommand(const QString& caption, const QString& description,
                                                        const QIcon& image, std::function<void()> handler) {
    auto* item = new TfrmWelcomePageItem(caption, description, image, std::move(handler), this);
    top_->addWidget(item);
    return item;
}

bool TfrmWelcomePageContent::IsNewsVisible() const {
    // isVisible() would also be false while a parent is not shown, for instance on a tab in the
    // background; isHidden() tells the panel's own state.
    return !news_->isHidden();
}

void TfrmWelcomePageContent::SetNewsVisible(bool visible) {
    news_->setVisible(visible && hasFeed_);
}

} // namespace morvane
