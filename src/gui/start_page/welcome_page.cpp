/*
 * Assembles the start page, a title row above a content frame made by the caller's factory, and
 * the tab that displays it. The constructor hands the news refresher to that factory. Closing the
 * news panel and ApplySettings work on the same setting, ShowCompanyNews, so a closed panel stays
 * closed when the settings are applied again. The tab holds the page only while it is open.
 */
#include "gui/start_page/welcome_page.h"

#include "core/localization/localizer.h"
#include "core/system/application.h"
#include "gui/common/images.h"
#include "gui/start_page/news_feed.h"
#include "platform/text/format.h"
#include "settings/option_groups/gui_settings.h"
#include "widgets/guard.h"
#include "widgets/icons.h"
#include "widgets/labels.h"
#include "widgets/layouts.h"

#include <QScrollArea>

namespace morvane {
namespace {

constexpr int kNewsPeriodInDays = 7;
constexpr int kWidestContent = 1120;
constexpr int kStartPageMargin = 24;

// Without settings, or with an empty web site, the feed address is empty. The file name is
// appended as it is, so the folder has to end in a separator.
std::shared_ptr<TRssFeedFromUrlRefresher> CreateNewsRefresher() {
    const TCommonAppSettings* settings = CommonAppSettings();
    const bool hasSite = settings && !settings->GetWebSite().isEmpty();
    return std::make_shared<TRssFeedFromUrlRefresher>(
        hasSite ? settings->GetHomePageURL() + "/rss.xml" : QString(), kNewsPeriodInDays,
        (settings ? GetAppDataDir(*settings) : GetAppDataFolder()) + "News/CompanyNews.xml");
}

} // namespace

TfrmWelcomePage::TfrmWelcomePage(const TContentFactory& createContent, QWidget* parent)
    : TfrmBase(parent), content_(createContent(CreateNewsRefresher())),
      productName_(NewControl<QLabel>("laProductName")), versionAndDate_(NewMutedLabel({})),
      links_(NewRow(nullptr, 0, 18)) {
    versionAndDate_->setObjectName("laVersionAndDateValue");
    SetHeadingFont(productName_, 1.8);
    // Both labels show data given to the setters, not translatable text, so the localizer has to
    // leave them alone.
    GetLocalizer().ExcludeObject(*productName_);
    GetLocalizer().ExcludeObject(*versionAndDate_);
    content_->OnNewsClosed = [] { GetGUIProperties().ShowCompanyNews = false; };

    auto* body = new QWidget;
    body->setMaximumWidth(kWidestContent);
    auto* logo = new TIconLabel(52, body);
    logo->SetIcon(LogoImage());
    QVBoxLayout* names = NewColumn(nullptr, 0, 0);
    names->addWidget(productName_);
    names->addWidget(versionAndDate_);
    QHBoxLayout* title = NewRow(nullptr, 0, kSectionSpacing);
    title->addWidget(logo);
    title->addLayout(names, 1);
    title->addLayout(links_);
    QVBoxLayout* column = NewColumn(body, kStartPageMargin, 18);
    column->addLayout(title);
    column->addWidget(content_, 1);

    auto* scroller = new QScrollArea(this);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    // The body follows the viewport's width up to 1120 pixels. In a viewport of 1500 the alignment
    // leaves 190 free on either side.
    scroller->setAlignment(Qt::AlignHCenter);
    scroller->setWidgetResizable(true);
    scroller->setWidget(body);
    PlaceControl(scroller, this);
}

void TfrmWelcomePage::ApplySettings() {
    content_->SetNewsVisible(GetGUIProperties().ShowCompanyNews);
}

void TfrmWelcomePage::SetProductName(const QString& name) {
    productName_->setText(name);
}

void TfrmWelcomePage::SetVersion(const QString& version) {
    version_ = version;
    ShowVersion();
}

void TfrmWelcomePage::SetReleaseDate(const QString& date) {
    releaseDate_ = date;
    ShowVersion();
}

void TfrmWelcomePage::ShowVersion() {
    // Each setter refreshes the whole text, so they can come in any order. With version "2.0" and
    // no date yet the label reads "2.0 ()".
    versionAndDate_->setText(Format("%s (%s)", version_, releaseDate_));
}

void TfrmWelcomePage::AddLink(const QString& name, const QString& caption, QAction* action) {
    auto* link = NewControl<TLinkLabel>(name, caption);
    // Comes before setVisible: the layout gives the link a parent, and a widget shown without one
    // would open as a window of its own.
    links_->addWidget(link);
    // Keeps the bare pointer, so the action has to live as long as the link can be clicked.
    link->OnClick = [action] { action->trigger(); };
    // enabledChanged reports changes only, so the initial state is set by hand.
    link->setVisible(action->isEnabled());
    Connect(action, &QAction::enabledChanged, link, &QWidget::setVisible);
}

// home_ is read in the initialiser list, before PlaceControl moves the page and the former parent
// is lost.
TfmWelcomePage::TfmWelcomePage(QWidget& page) : page_(page), home_(page.parentWidget()) {
    setWindowTitle(LookupLangString("langStartPage", "Start page"));
    SetCanOpenNewInstance(false);
    PlaceControl(&page, this);
    page.show();
}

QIcon TfmWelcomePage::GetImage() const {
    return ThemeIcon("go-home");
}

void TfmWelcomePage::FormClose() {
    // The page leaves before the base closes the form, since Qt destroys child widgets along with
    // their parent. home_ must still exist at this point.
    PlaceControl(&page_, home_);
    TfmChild::FormClose();
}

} // namespace morvane
