/// The pages of the BLOB frame that show bytes their own way: the hexadecimal editor with its status, the HTML view
/// that loads nothing from outside the value, and the PDF view.
#pragma once

#include <QTextBrowser>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QPdfDocument;
class QPdfView;
class QStackedWidget;

namespace morvane {

class THexEditor;
class TTemporaryFile;

class TfrmHexEditor : public QWidget {
public:
    explicit TfrmHexEditor(QWidget* parent = nullptr);

    THexEditor& Editor() const { return *editor_; }
    void LoadFromBytes(const QByteArray& bytes);
    QByteArray Bytes() const;
    bool IsModified() const;
    void SetModified(bool modified);
    bool IsEmpty() const;
    void Clear();
    void SetReadOnly(bool readOnly);
    void SetStatusVisible(bool visible);
    QString StatusText(int panel) const;
    /// The focus came into the page.
    void FrameEnter();

    /// After every change of the bytes.
    std::function<void()> OnChanged;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateStatus();

    THexEditor* editor_;
    QWidget* status_;
    QLabel* panels_[3];
};

/// Untrusted HTML from a database: links do not open, and images, style sheets and anything else named by the page
/// are not fetched, whatever their address.
class TfrmHTMLViewer : public QTextBrowser {
public:
    explicit TfrmHTMLViewer(QWidget* parent = nullptr);
    void LoadFromBytes(const QByteArray& bytes);
    void Clear() { setHtml({}); }
    /// The addresses that the page asked for and did not get.
    const QStringList& RefusedResources() const { return refused_; }

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QStringList refused_;
};

class TfrmPDFViewer : public QWidget {
public:
    explicit TfrmPDFViewer(QWidget* parent = nullptr);
    ~TfrmPDFViewer() override;

    /// Bytes that do not begin with "%PDF" show "Not a PDF".
    void LoadFromBytes(const QByteArray& bytes);
    void Clear();
    bool HasNoDocument() const { return hasNoDocument_; }
    int PageCount() const;
    /// Where the shown document lies while it is shown: a file of the user's own, removed when it is cleared.
    QString FileName() const;

private:
    QStackedWidget* pages_;
    QPdfView* view_;
    QPdfDocument* document_;
    std::unique_ptr<TTemporaryFile> file_;
    bool hasNoDocument_ = true;
};

} // namespace morvane
