#include "gui/frames/message_frames.h"

#include "core/localization/localizer.h"
#include "gui/frames/info_panel.h"
#include "widgets/guard.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"
#include "widgets/palettes.h"

#include <QDragEnterEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTreeWidget>

namespace morvane {
namespace {

/// The title with a button at its right that hides the frame.
QHBoxLayout* TitleWithCloseButton(TfrmTitle& title, QWidget& frame, std::function<void()>& onClose) {
    auto* button = new QToolButton(&frame);
    button->setObjectName("sbuToolClose");
    button->setIcon(ThemeIcon("window-close"));
    button->setToolTip(LookupLangString("langClose", "Close"));
    button->setAutoRaise(true);
    QHBoxLayout* row = NewRow();
    row->addWidget(&title, 1);
    row->addWidget(button);
    Connect(button, &QToolButton::clicked, &frame, [&frame, &onClose] {
        frame.hide();
        RunGuarded([&] { Fire(onClose); });
    });
    return row;
}

QIcon MessageIcon(TMessageKind kind) {
    switch (kind) {
    case mtError: return ThemeIcon("dialog-error");
    case mtWarning: return ThemeIcon("dialog-warning");
    default: return ThemeIcon("dialog-information");
    }
}

} // namespace

TfrmOverlay::TfrmOverlay(QWidget* covered) : TfrmBase(covered), label_(new QLabel(this)) {
    label_->setTextFormat(Qt::RichText);
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignCenter);
    label_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    Connect(label_, &QLabel::linkActivated, this,
            [this](const QString& target) { Fire(OnLinkClick, target.toInt(), links_.value(target.toInt())); });
    QVBoxLayout* column = NewColumn(this, 20);
    column->addWidget(label_);
    setAcceptDrops(true);
    covered->installEventFilter(this);
    setGeometry(covered->rect());
    raise();
}

void TfrmOverlay::SetText(const QString& text) {
    text_ = text;
    label_->setText(LinkMarkupToHtml(text, links_));
    label_->setFocusPolicy(links_.isEmpty() ? Qt::NoFocus : Qt::TabFocus);
}

bool TfrmOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}

void TfrmOverlay::dragEnterEvent(QDragEnterEvent* event) {
    bool accepted = false;
    RunGuarded([&] { accepted = OnDragEnter && OnDragEnter(*event); });
    event->setAccepted(accepted);
}

void TfrmOverlay::dropEvent(QDropEvent* event) {
    RunGuarded([&] { Fire(OnDrop, *event); });
}

void TfrmOverlay::paintEvent(QPaintEvent*) {
    // Dims what it covers, so the text reads on any content.
    QPainter painter(this);
    QColor veil = palette().base().color();
    veil.setAlpha(220);
    painter.fillRect(rect(), veil);
}

TfrmParamMessage::TfrmParamMessage(QWidget* parent)
    : TfrmBase(parent), title_(new TfrmTitle({}, {}, this)), memo_(new QPlainTextEdit(this)) {
    title_->setObjectName("frmTitle");
    memo_->setObjectName("mmMessage");
    memo_->setReadOnly(true);
    QVBoxLayout* column = NewColumn(this);
    column->addLayout(TitleWithCloseButton(*title_, *this, OnClose));
    column->addWidget(memo_, 1);
    SetErrorLook(false);
}

QString TfrmParamMessage::Message() const {
    return memo_->toPlainText();
}

void TfrmParamMessage::SetMessage(const QString& text) {
    memo_->setPlainText(text);
}

void TfrmParamMessage::SetErrorLook(bool error) {
    error_ = error;
    title_->SetTitle(error ? LookupLangString("langError", "Error")
                           : LookupLangString("langInformation", "Information"));
    title_->SetImage(MessageIcon(error ? mtError : mtInformation));
}

TfrmMessageList::TfrmMessageList(QWidget* parent)
    : TfrmMessageList(LookupLangString("langMessages", "Messages"), parent) {}

TfrmMessageList::TfrmMessageList(const QString& title, QWidget* parent)
    : TfrmBase(parent), title_(new TfrmTitle(title, {}, this)), list_(new QTreeWidget(this)) {
    list_->setObjectName("lvMessages");
    list_->setColumnCount(2);
    list_->setHeaderLabels(
        {LookupLangString("langMessage", "Message"), LookupLangString("langStatement", "Statement")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    Connect(list_, &QTreeWidget::itemActivated, this, [this] { Navigate(); });
    QVBoxLayout* column = NewColumn(this);
    column->addLayout(TitleWithCloseButton(*title_, *this, OnClose));
    column->addWidget(list_, 1);
}

void TfrmMessageList::Clear() {
    list_->clear();
}

void TfrmMessageList::AddMessage(const QString& text, int statementNumber, TMessageKind kind) {
    auto* item = new QTreeWidgetItem(list_);
    // A server's message may span lines; the list shows the first, the tooltip all.
    item->setText(0, text.section('\n', 0, 0));
    item->setToolTip(0, text);
    item->setData(0, Qt::UserRole, text);
    item->setData(0, Qt::UserRole + 1, int(kind));
    item->setIcon(0, MessageIcon(kind));
    if (statementNumber > 0)
        item->setText(1, QString::number(statementNumber));
    item->setData(1, Qt::UserRole, statementNumber);
    list_->scrollToItem(item);
}

int TfrmMessageList::MessageCount() const {
    return list_->topLevelItemCount();
}

int TfrmMessageList::ErrorCount() const {
    int count = 0;
    for (int i = 0; i < MessageCount(); ++i)
        count += list_->topLevelItem(i)->data(0, Qt::UserRole + 1).toInt() == mtError;
    return count;
}

QString TfrmMessageList::CurrentMessageText() const {
    const QTreeWidgetItem* item = list_->currentItem();
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

int TfrmMessageList::CurrentStatementNumber() const {
    const QTreeWidgetItem* item = list_->currentItem();
    return item ? item->data(1, Qt::UserRole).toInt() : 0;
}

void TfrmMessageList::SetCurrentMessage(int index) {
    list_->setCurrentItem(list_->topLevelItem(index));
}

void TfrmMessageList::Navigate() {
    if (const int statement = CurrentStatementNumber(); statement > 0)
        RunGuarded([&] { Fire(OnNavigate, statement); });
}

TfrmOutputMessages::TfrmOutputMessages(QWidget* parent)
    : TfrmMessageList(LookupLangString("langOutput", "Output"), parent) {}

} // namespace morvane
