#include "gui/frames/info_panel.h"

#include "widgets/guard.h"
#include "widgets/icons.h"
#include "widgets/labels.h"
#include "widgets/layouts.h"
#include "widgets/palettes.h"

#include <QPainter>
#include <QRegularExpression>

namespace morvane {
namespace {

QString PlainToHtml(const QString& text) {
    static const QRegularExpression kBoldTag("&lt;(/?b|br)&gt;");
    static const QRegularExpression kLineBreak("\r?\n");
    return text.toHtmlEscaped().replace(kBoldTag, "<\\1>").replace(kLineBreak, "<br>");
}

} // namespace

QString LinkMarkupToHtml(const QString& text, QStringList& links) {
    static const QRegularExpression kLinkTag("</?link>");
    links.clear();
    QString html;
    const QStringList pieces = text.split(kLinkTag);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i % 2 == 0) {
            html += PlainToHtml(pieces[i]);
        } else {
            html += QString("<a href=\"%1\">").arg(links.size()) + PlainToHtml(pieces[i]) + "</a>";
            links.append(pieces[i]);
        }
    }
    return html;
}

TfrmModernInfoPanel::TfrmModernInfoPanel(const QString& text, QWidget* parent)
    : TfrmBase(parent), label_(new QLabel(this)) {
    auto* icon = new TIconLabel(22, this);
    icon->SetIcon(ThemeIcon("dialog-information"));
    label_->setTextFormat(Qt::RichText);
    label_->setWordWrap(true);
    label_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    Connect(label_, &QLabel::linkActivated, this,
            [this](const QString& target) { Fire(OnLinkClick, target.toInt(), links_.value(target.toInt())); });
    QHBoxLayout* row = NewRow(this, 10);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(label_, 1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    SetText(text);
}

void TfrmModernInfoPanel::SetText(const QString& text) {
    text_ = text;
    label_->setText(LinkMarkupToHtml(text, links_));
    label_->setFocusPolicy(links_.isEmpty() ? Qt::NoFocus : Qt::TabFocus);
}

void TfrmModernInfoPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor base = palette().base().color();
    const QColor accent = palette().highlight().color();
    painter.setPen(Blend(base, accent, 0.35));
    painter.setBrush(Blend(base, accent, 0.1));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
}

} // namespace morvane
