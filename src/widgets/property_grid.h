#pragma once

#include "widgets/property_rows.h"

#include <QScrollArea>

#include <vector>

class QGridLayout;

namespace morvane {
class TPopupEdit;
}

namespace morvane {

/// Captions and editors in two columns, built from a table of rows. Each editor's object name is its row's name.
class TPropertyGrid : public QScrollArea {
    Q_OBJECT

public:
    explicit TPropertyGrid(QWidget* parent = nullptr);
    ~TPropertyGrid() override;

    /// Replaces the rows and loads them.
    void SetRows(std::vector<TPropertyRow> rows);

    /// A live grid writes each edit at once and then reloads, for rows that change one another.
    void SetLive(bool live) { live_ = live; }
    void SetReadOnly(bool readOnly);
    /// For a narrow place that scrolls itself, such as a navigation bar: captions wrap, editors give way to them,
    /// and every row is shown without a scroll bar of the grid's own.
    void SetCompact(bool compact);
    /// The width of the captions' column, which then keeps it as the editors grow; 0 shares the width out.
    void SetHeaderWidth(int width) { headerWidth_ = width; }
    int HeaderWidth() const { return headerWidth_; }

    /// The most height up to the limit that ends below a whole row, frame included, so that a grid that scrolls
    /// shows no row cut at its edge; the limit itself when not even the first row fits.
    int HeightOfWholeRows(int most) const;
    /// The height that shows every row, frame included.
    int HeightOfAllRows() const;

    /// Shows what the rows' getters answer.
    void Load();
    /// Hands the edited rows to their setters. The others are left alone, so that no value is rounded or cut to
    /// what its editor can show.
    void Save();

    QVariant Value(const QString& name) const;
    /// Counts as an edit for Save, but does not fire OnChange.
    void SetValue(const QString& name, const QVariant& value);
    void SetItems(const QString& name, const QStringList& items);
    void SetRowEnabled(const QString& name, bool enabled);
    void SetRowVisible(const QString& name, bool visible);
    QWidget* Editor(const QString& name) const;
    /// The box of a pop-up row.
    TPopupEdit& PopupEdit(const QString& name) const;
    /// Null until the row's drop-down was first opened.
    QWidget* Popup(const QString& name) const;
    /// Closes the row's drop-down and takes its choice as the user's edit.
    void PickValue(const QString& name, const QVariant& value);
    void ClosePopup(const QString& name);
    bool HasRow(const QString& name) const;
    bool IsRowVisible(const QString& name) const;
    bool IsRowEnabled(const QString& name) const;
    /// Hides each category under which no row is shown, and shows the others.
    void HideEmptyCategories();
    /// The rows that are shown and take input, in their order.
    std::vector<QString> VisibleEditableRows() const;
    void FocusFirstRow();

    QSize sizeHint() const override;

    /// The user edited the row of that name.
    std::function<void(const QString& name)> OnChange;

private:
    struct TLine;

    TLine& Line(const QString& name) const;
    void AddLine(QGridLayout& layout, TPropertyRow row);
    void Show(TLine& line, const QVariant& value);
    void Edited(TLine& line);
    void UpdateEnabled();
    void ApplyCompact();

    std::vector<std::unique_ptr<TLine>> lines_;
    bool live_ = false;
    bool readOnly_ = false;
    bool showing_ = false;
    bool compact_ = false;
    int headerWidth_ = 0;
};

} // namespace morvane
