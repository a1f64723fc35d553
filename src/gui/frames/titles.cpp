#include "gui/frames/titles.h"

#include "core/localization/localizer.h"
#include "widgets/labels.h"
#include "widgets/layouts.h"

namespace morvane {
namespace {

QLabel* NewHeading(double scale, QWidget* parent) {
    auto* label = NewControl<QLabel>("laTitle", parent);
    label->setTextFormat(Qt::PlainText);
    SetHeadingFont(label, scale);
    return label;
}

void ShowUnlessEmpty(QLabel* label, const QString& text) {
    label->setText(text);
    label->setHidden(text.isEmpty());
}

} // namespace

TfrmTitle::TfrmTitle(const QString& title, const QIcon& image, QWidget* parent)
    : TfrmBase(parent), image_(new TIconLabel(16, this)), title_(NewHeading(1.05, this)),
      link_(NewControl<TLinkLabel>("laLink", QString(), this)), description_(NewMutedLabel({}, this)) {
    QHBoxLayout* heading = NewRow();
    heading->addWidget(image_);
    heading->addWidget(title_);
    heading->addWidget(new TBevel(Qt::Horizontal, this), 1, Qt::AlignVCenter);
    heading->addWidget(link_);
    QVBoxLayout* column = NewColumn(this, 0, 4);
    heading->setSpacing(8);
    column->addLayout(heading);
    column->addWidget(description_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    SetTitle(title);
    SetImage(image);
    SetDescription({});
    SetLink({}, {});
}

QString TfrmTitle::Title() const {
    return title_->text();
}

void TfrmTitle::SetTitle(const QString& title) {
    title_->setText(title);
}

QString TfrmTitle::Description() const {
    return description_->text();
}

void TfrmTitle::SetDescription(const QString& description) {
    ShowUnlessEmpty(description_, description);
}

void TfrmTitle::SetImage(const QIcon& image) {
    image_->SetIcon(image);
}

void TfrmTitle::SetLink(const QString& text, std::function<void()> handler) {
    ShowUnlessEmpty(link_, text);
    link_->OnClick = std::move(handler);
}

TfrmOptionTitle::TfrmOptionTitle(const QString& title, const QString& description, const QIcon& image, QWidget* parent)
    : TfrmTitle(title, image, parent) {
    SetDescription(description);
}

void TfrmOptionTitle::SetOnCustomize(std::function<void()> handler) {
    SetLink(LookupLangString("langCustomize", "Customize"), std::move(handler));
}

void TfrmOptionTitle::SetCustomizeEnabled(bool enabled) {
    Link()->setEnabled(enabled);
}

TfrmTitled::TfrmTitled(const QString& title, const QIcon& image, QWidget* parent)
    : TfrmBase(parent), title_(NewControl<TfrmTitle>("frmTitle", title, image, this)), client_(NewColumn()) {
    QVBoxLayout* column = NewColumn(this);
    column->addWidget(title_);
    column->addLayout(client_, 1);
}

void TfrmTitled::SetTitleVisible(bool visible) {
    title_->setVisible(visible);
}

TfrmDialogHeader::TfrmDialogHeader(const QString& title, const QString& description, const QIcon& image,
                                   QWidget* parent)
    : TfrmBase(parent), image_(new TIconLabel(40, this)), title_(NewHeading(1.3, this)),
      description_(NewMutedLabel({}, this)), note_(NewMutedLabel({}, this)) {
    FillWithBaseColor(this);
    note_->setWordWrap(false);
    QVBoxLayout* texts = NewColumn(nullptr, 0, 2);
    texts->addWidget(title_);
    texts->addWidget(description_);
    QHBoxLayout* band = NewRow(nullptr, 0, 12);
    band->setContentsMargins(kPageMargin, 12, kPageMargin, 12);
    band->addWidget(image_);
    band->addLayout(texts, 1);
    band->addWidget(note_);
    QVBoxLayout* column = NewColumn(this, 0, 0);
    column->addLayout(band);
    column->addWidget(new TBevel(Qt::Horizontal, this));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    SetTitle(title);
    SetDescription(description);
    SetImage(image);
}

QString TfrmDialogHeader::Title() const {
    return title_->text();
}

void TfrmDialogHeader::SetTitle(const QString& title) {
    title_->setText(title);
}

QString TfrmDialogHeader::Description() const {
    return description_->text();
}

void TfrmDialogHeader::SetDescription(const QString& description) {
    ShowUnlessEmpty(description_, description);
}

void TfrmDialogHeader::SetImage(const QIcon& image) {
    image_->SetIcon(image);
}

void TfrmDialogHeader::SetNote(const QString& note) {
    note_->setText(note);
}

} // namespace morvane
