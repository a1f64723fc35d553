/*
 * Three of the pages on which a BLOB value is shown: a hexadecimal editor with a status line, an
 * HTML browser and a PDF view. Each takes the value through LoadFromBytes, and only the
 * hexadecimal page gives bytes back and reports edits through OnChanged. The HTML page loads
 * nothing that the value refers to. The PDF page goes through a temporary file, which has to
 * outlive the open document, so the document is closed before the file is dropped.
 */
#include "tools/blob/blob_views.h"

#include "platform/files/file.h"
#include "widgets/hex/hex_editor.h"

#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QStackedWidget>

namespace morvane {

TfrmHexEditor::TfrmHexEditor(QWidget* parent) : QWidget(parent), editor_(new THexEditor), status_(new QWidget) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(editor_, 1);
    auto* statusLayout = new QHBoxLayout(status_);
    statusLayout->setContentsMargins(4, 0, 4, 0);
    const int widths[] = {120, 100, 50};
    for (int panel = 0; panel < 3; ++panel) {
        panels_[panel] = new QLabel;
        panels_[panel]->setMinimumWidth(widths[panel]);
        statusLayout->addWidget(panels_[panel]);
    }
    statusLayout->addStretch();
    layout->addWidget(status_);
    // The status line is brought up to date before the listener runs, so a listener that reads
    // StatusText sees the new state. OnChanged may be unset.
    editor_->OnChanged = [this] {
        UpdateStatus();
        if (OnChanged)
            OnChanged();
    };
    editor_->OnCaretMoved = [this] { UpdateStatus(); };
    editor_->installEventFilter(this);
    UpdateStatus();
}

void TfrmHexEditor::FrameEnter() {
    // The value may have come with a move to another record while the page was away.
    UpdateStatus();
}

bool TfrmHexEditor::eventFilter(QObject* watched, QEvent* event) {
    // The filter only watches: the event goes on to the editor, which still takes the focus.
    if (watched == editor_ && event->type() == QEvent::FocusIn)
        FrameEnter();
    return QWidget::eventFilter(watched, event);
}

void TfrmHexEditor::LoadFromBytes(const QByteArray& bytes) {
    editor_->SetData(bytes);
    UpdateStatus();
}

QByteArray TfrmHexEditor::Bytes() const {
    return editor_->Data();
}

bool TfrmHexEditor::IsModified() const {
    return editor_->IsModified();
}

void TfrmHexEditor::SetModified(bool modified) {
    editor_->SetModified(modified);
    UpdateStatus();
}

bool TfrmHexEditor::IsEmpty() const {
    return editor_->IsEmpty();
}

// The handler is taken off while the editor is emptied, so that clearing the view does not count
// as the user's edit. The status line hangs on that same handler and is therefore refreshed by
// hand.
void TfrmHexEditor::Clear() {
    const auto changed = std::exchange(editor_->OnChanged, nullptr);
    editor_->Clear();
    editor_->OnChanged = changed;
    UpdateStatus();
}

void TfrmHexEditor::SetReadOnly(bool readOnly) {
    editor_->SetReadOnly(readOnly);
    UpdateStatus();
}

void TfrmHexEditor::SetStatusVisible(bool visible) {
    status_->setVisible(visible);
}

// The panel must be 0, 1 or 2: position, modified mark, mode. The index is not checked.
QString TfrmHexEditor::StatusText(int panel) const {
    return panels_[panel]->text();
}

void TfrmHexEditor::UpdateStatus() {
    // Row and column count from 0. With 16 bytes to a line, a caret at 37 shows as 2: 5, and an
    // empty value shows 0: 0.
    const qsizetype caret = editor_->IsEmpty() ? 0 : editor_->CaretIndex();
    panels_[0]->setText(QString(" %1: %2").arg(caret / editor_->LineSize()).arg(caret % editor_->LineSize()));
    panels_[1]->setText(editor_->IsModified() ? tr("Modified") : QString());
    // The first match wins: a read-only editor says so even when it is empty, and the typing mode
    // appears only when there is data that can be edited.
    panels_[2]->setText(editor_->IsReadOnly()     ? tr("Read-Only")
                        : editor_->IsEmpty()      ? tr("(No Data)")
                        : editor_->IsInsertMode() ? tr("Insert")
                                                  : tr("Overwrite"));
}

TfrmHTMLViewer::TfrmHTMLViewer(QWidget* parent) : QTextBrowser(parent) {
    // A click on a link must not replace the shown value by another page.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
}

void TfrmHTMLViewer::LoadFromBytes(const QByteArray& bytes) {
    // The list is emptied before the HTML is set, because setting it can already ask for
    // resources; it then holds the names of this value alone.
    refused_.clear();
    setHtml(QString::fromUtf8(bytes));
}

QVariant TfrmHTMLViewer::loadResource(int, const QUrl& name) {
    // The value is the whole page: nothing that it names is read, neither from the network nor from a file.
    refused_.append(name.toString());
    return {};
}

TfrmPDFViewer::TfrmPDFViewer(QWidget* parent)
    : QWidget(parent), pages_(new QStackedWidget), view_(new QPdfView), document_(new QPdfDocument(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);
    view_->setDocument(document_);
    view_->setPageMode(QPdfView::PageMode::MultiPage);
    view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    auto* notPdf = new QLabel(tr("Not a PDF"));
    notPdf->setAlignment(Qt::AlignCenter);
    notPdf->setForegroundRole(QPalette::PlaceholderText);
    // The order fixes the indexes that LoadFromBytes and Clear use: 0 is the document, 1 the
    // notice.
    pages_->addWidget(view_);
    pages_->addWidget(notPdf);
    pages_->setCurrentIndex(1);
}

// The file member is destroyed right after this body, but the document only later, with the child
// objects. Closing it here makes it release the file first.
TfrmPDFViewer::~TfrmPDFViewer() {
    document_->close();
}

void TfrmPDFViewer::LoadFromBytes(const QByteArray& bytes) {
    // Starting from the cleared state means that each early exit leaves the notice showing.
    Clear();
    // The mark has to be the very first bytes; a value with even one blank before it is refused.
    if (!bytes.startsWith("%PDF"))
        return;
    file_ = std::make_unique<TTemporaryFile>(".pdf");
    QFile file(file_->Path());
    // A full disk may show only when buffered bytes are written out, so the flush is tested as
    // well as the count.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        throw EError(QString("Cannot write the file %1: %2").arg(file_->Path(), file.errorString()));
    // Closed before loading, since the document opens the finished file by its path.
    file.close();
    // Bytes that begin like a PDF can still be damaged or need a password; the temporary file is
    // then dropped again.
    if (document_->load(file_->Path()) != QPdfDocument::Error::None)
        return Clear();
    hasNoDocument_ = false;
    pages_->setCurrentIndex(0);
}

void TfrmPDFViewer::Clear() {
    document_->close();
    file_.reset();
    hasNoDocument_ = true;
    pages_->setCurrentIndex(1);
}

int TfrmPDFViewer::PageCount() const {
    return document_->pageCount();
}

QString TfrmPDFViewer::FileName() const {
    return file_ ? file_->Path() : QString();
}

} // namespace morvane
