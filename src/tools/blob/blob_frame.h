/// The value of one BLOB field of the current record, looked at and edited on five pages: Hexadecimal, Text, Image,
/// HTML and PDF. The user picks the page; each page reads the bytes its own way, and a page that only looks never
/// writes them back.
#pragma once

#include "gui/frames/frame_base.h"
#include "tools/blob/picture.h"

#include <initializer_list>
#include <memory>

class QAction;
class QLabel;
class QScrollArea;
class QTabWidget;

namespace morvane {

class TBlobLink;
class TBlobText;
class TDataSet;
class TDataSource;
class TField;
class TfrmHexEditor;
class TfrmHighlightMemo;
class TfrmHTMLViewer;
class TfrmPDFViewer;

enum TBlobPage { bpHex, bpText, bpImage, bpHTML, bpPDF };

class TfrmBlob : public TfrmBase {
public:
    explicit TfrmBlob(QWidget* parent = nullptr);
    ~TfrmBlob() override;

    /// Borrows the dataset; null detaches the frame.
    void SetDataSet(TDataSet* dataSet);
    TDataSet* GetDataSet() const { return dataSet_; }
    void SetFieldName(const QString& name);
    const QString& GetFieldName() const { return fieldName_; }
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return readOnly_; }
    /// Reads the current record again.
    void Reload();
    /// The active page has nothing to save.
    bool IsEmpty() const;
    /// While the dataset edits: takes the active page into the buffer and stores the buffer into the field.
    void ApplyPendingChanges();

    int ActivePage() const;
    void SetActivePage(int page);
    int PageCount() const { return 5; }
    /// Gives the pages their help contexts in page order; a page left out keeps none.
    void SetPageHelpContexts(std::initializer_list<int> contexts);
    /// The help context of the active page; 0 when it has none.
    int ActivePageHelpContext() const;
    const QByteArray& Buffer() const { return buffer_; }

    /// Replaces the value by a file's bytes; the user's Load does it with the file that they chose.
    void LoadFromFile(const QString& fileName);
    void SaveToFile(const QString& fileName) const;
    void ClearValue();

    TfrmHexEditor& HexPage() const { return *hex_; }
    TfrmHighlightMemo& TextPage() const { return *text_; }
    TfrmHTMLViewer& HTMLPage() const { return *html_; }
    TfrmPDFViewer& PDFPage() const { return *pdf_; }
    const TNvPicture& Picture() const { return picture_; }
    QString ImageStatus(int panel) const;
    /// The commands of the picture's context menu.
    QList<QAction*> ImageActions() const;
    void SetStatusBarsVisible(bool visible);

    /// The dataset began or ended an edit, or moved to another record.
    std::function<void()> OnStateChanged;

private:
    friend class TBlobLink;

    TField* Field() const;
    void CreateImageMenu();
    /// False when no picture is shown.
    bool CopyImage() const;
    void ShowPage(int page);
    void TakePage(int page);
    /// The page's control takes the focus after a page change, when it can.
    void FocusActivePage();
    /// The open dialog's filter of the page: its own kind of file, then all files, in the user's language.
    static QString LoadFilter(int page);
    void ShowImage();
    /// The page gives back an edit: the buffer is the new value.
    void Take(const QByteArray& bytes);
    TBlobText ShownText() const;
    /// The bytes that the Text page holds: the buffer with what was typed there.
    QByteArray TextPageBytes() const;
    void StoreToField();
    void ClearViews();
    void MarkModified();
    void SaveHighlighter() const;
    void RestoreHighlighter();
    QString HighlighterValueName() const;
    void BeforePost();
    void Cancelled();

    TDataSet* dataSet_ = nullptr;
    std::unique_ptr<TDataSource> source_;
    std::unique_ptr<TBlobLink> link_;
    QString fieldName_;
    QByteArray buffer_;
    TNvPicture picture_;
    QTabWidget* pages_;
    TfrmHexEditor* hex_;
    TfrmHighlightMemo* text_;
    QScrollArea* imageArea_;
    QLabel* image_;
    QAction* imageCut_;
    QWidget* imageStatus_;
    QLabel* imagePanels_[3];
    TfrmHTMLViewer* html_;
    TfrmPDFViewer* pdf_;
    int shownPage_ = 0;
    bool readOnly_ = false;
    bool notify_ = true;
    /// The user replaced or cut the picture; only then does the Image page write it back.
    bool imageChanged_ = false;
    /// The value is NULL, and not an empty one.
    bool null_ = true;
    /// The user changed the value since it was read; nothing else is stored.
    bool changed_ = false;
};

} // namespace morvane
