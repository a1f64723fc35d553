/// Highlighted text as RTF or HTML, and on paper. An empty text raises EAbort.
#pragma once

#include "settings/editor_model/highlighter.h"

#include <QFont>

class QWidget;

namespace morvane {

class TTextExporter {
public:
    TTextExporter(TCustomHighlighter highlighter, QFont font)
        : highlighter_(std::move(highlighter)), font_(std::move(font)) {}

    QByteArray ToRTF(const QString& text) const;
    /// A whole document in UTF-8.
    QByteArray ToHTML(const QString& text) const;
    /// A piece for a document that holds the style sheet.
    QString ToHTMLFragment(const QString& text) const;
    /// One definition on each line.
    QString GetStyleSheet() const;
    void Print(QWidget* owner, const QString& text, bool preview) const;

private:
    TCustomHighlighter highlighter_;
    QFont font_;
};

} // namespace morvane
