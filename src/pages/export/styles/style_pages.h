#pragma once

// What the style pages of the RTF, Excel and Office formats share, over each format's own kind of style.

#include "pages/export/styles/control_binder.h"
#include "pages/export/styles/style_lists.h"

#include <vector>

namespace morvane {

/// Edits the style that it is bound to. Descendants tie their controls to Style(), whose changes are passed on.
template <class TStyleRecord>
class TfrmStyleEditor : public QWidget {
public:
    /// Null disables the editor.
    void Bind(TStyleRecord* style) {
        bound_ = style;
        if (style)
            style_ = *style;
        binder_.Load();
        setEnabled(style != nullptr);
        update();
    }

protected:
    TfrmStyleEditor() {
        binder_.OnChange = [this] {
            if (bound_)
                *bound_ = style_;
            update();
        };
    }

    TControlBinder& Binder() { return binder_; }
    TStyleRecord& Style() { return style_; }

private:
    TControlBinder binder_;
    TStyleRecord style_;
    TStyleRecord* bound_ = nullptr;
};

template <class TStyleRecord>
class TStripStylesOf : public IStripStyles {
public:
    explicit TStripStylesOf(std::vector<TStyleRecord>& styles) : styles_(styles) {}

    int Count() const override { return int(styles_.size()); }
    void Append() override { styles_.emplace_back(); }
    void Delete(int index) override { styles_.erase(styles_.begin() + index); }
    void Exchange(int index, int otherIndex) override { std::swap(styles_[index], styles_[otherIndex]); }

private:
    std::vector<TStyleRecord>& styles_;
};

/// Lists and edits the base and strip styles that it borrows.
template <class TStyleRecord>
class TfrmStylePages : public TfrmStyleLists {
public:
    using TReset = void (TStyleRecord::*)();

    /// One name for each base style. The frame owns the editor from now on.
    TfrmStylePages(const QStringList& baseNames, QList<TStyleRecord*> baseStyles,
                   std::vector<TStyleRecord>& stripStyles, TReset reset, TfrmStyleEditor<TStyleRecord>* editor)
        : TfrmStyleLists(baseNames, std::make_unique<TStripStylesOf<TStyleRecord>>(stripStyles), editor),
          baseStyles_(std::move(baseStyles)), stripStyles_(stripStyles), reset_(reset), editor_(editor) {
        editor_->Bind(FocusedStyle());
    }

private:
    QList<TStyleRecord*> ShownStyles() const {
        if (IsBaseListShown())
            return baseStyles_;
        QList<TStyleRecord*> styles;
        for (TStyleRecord& style : stripStyles_)
            styles.append(&style);
        return styles;
    }

    TStyleRecord* FocusedStyle() const { return ShownStyles().value(FocusedIndex()); }
    void ShowFocusedStyle() override { editor_->Bind(FocusedStyle()); }

    void ResetFocusedStyle() override {
        if (TStyleRecord* style = FocusedStyle())
            std::invoke(reset_, style);
        ShowFocusedStyle();
    }

    void ResetShownList() override {
        std::ranges::for_each(ShownStyles(), reset_);
        ShowFocusedStyle();
    }

    QList<TStyleRecord*> baseStyles_;
    std::vector<TStyleRecord>& stripStyles_;
    TReset reset_;
    TfrmStyleEditor<TStyleRecord>* editor_;
};

} // namespace morvane
