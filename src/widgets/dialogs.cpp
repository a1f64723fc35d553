/*
 * Implements the standard dialogs with Qt and lets another implementation take their place.
 * Callers go through Dialogs(), which hands out the replacement while one is set and the Qt
 * version otherwise. Each Qt dialog gets the window in front as its parent, and a cancelled one is
 * reported as an empty result or, for messages, as a negative button. Message boxes are laid out
 * here by hand, while text, file, folder and color requests use Qt's own dialogs.
 */
#include "widgets/dialogs.h"

#include "widgets/guard.h"
#include "widgets/icons.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>

namespace morvane {
namespace {

// An open modal dialog comes first, so that a question raised from it appears above it and not
// behind. The result is null when the application has no active window, which leaves the new
// dialog without a parent.
QWidget* FrontWindow() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : QApplication::activeWindow();
}

/// Questions are often asked in the middle of work that shows the wait cursor.
class TArrowCursor {
public:
    // Override cursors form a stack: the arrow covers the wait cursor, and the destructor uncovers
    // it again. A copy would take one cursor too many off the stack, so copying is disabled.
    TArrowCursor() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~TArrowCursor() { QApplication::restoreOverrideCursor(); }
    Q_DISABLE_COPY_MOVE(TArrowCursor)
};

/// QMessageBox reorders custom buttons and cannot be dismissed without one, so the box is laid out here.
class TMessageBox : public QDialog {
public:
    explicit TMessageBox(const TMessageRequest& request) : QDialog(FrontWindow()) {
        setWindowTitle(QApplication::applicationDisplayName());
        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(20, 20, 20, 16);
        grid->setHorizontalSpacing(16);
        grid->setVerticalSpacing(10);
        // The box always takes the size its contents ask for and cannot be resized by the user.
        grid->setSizeConstraint(QLayout::SetFixedSize);
        // mtCustom goes without an icon; it also has no entry in the name table of NewIcon, so it
        // must not get there.
        if (request.Kind != mtCustom)
            grid->addWidget(NewIcon(request.Kind), 0, 0, 2, 1, Qt::AlignTop);
        grid->addLayout(NewTexts(request), 0, 1);
        grid->addLayout(NewButtons(request), 2, 0, 1, 2);
    }

    // Closing the box without a button leaves pressed_ at -1, but the state of the check box is
    // reported in either case. The check box exists even when it is hidden, and then returns the
    // value from the request.
    TMessageAnswer Ask() {
        exec();
        return {pressed_, checkBox_->isChecked()};
    }

private:
    QLabel* NewIcon(TMessageKind kind) {
        // Indexed by TMessageKind, so the order must follow the enumerators from mtWarning to
        // mtConfirmation.
        static constexpr const char* kNames[] = {"dialog-warning", "dialog-error", "dialog-information",
                                                 "dialog-question"};
        auto* icon = new QLabel(this);
        icon->setPixmap(ThemeIcon(kNames[kind]).pixmap(QSize(48, 48), devicePixelRatioF()));
        return icon;
    }

    QLabel* NewText(const QString& text) {
        auto* label = new QLabel(text, this);
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setWordWrap(true);
        // The widest line plus 8 decides the width, held between 260 and 520: a line of 100 gives
        // 260, one of 400 gives 408, and one of 900 gives 520 and wraps.
        label->setMinimumWidth(qBound(260, label->fontMetrics().size(0, text).width() + 8, 520));
        label->setHidden(text.isEmpty());
        return label;
    }

    QLayout* NewTexts(const TMessageRequest& request) {
        QLabel* instruction = NewText(request.Instruction);
        QFont bold = instruction->font();
        bold.setBold(true);
        instruction->setFont(bold);
        checkBox_ = new QCheckBox(request.CheckBoxText, this);
        checkBox_->setChecked(request.Checked);
        checkBox_->setHidden(request.CheckBoxText.isEmpty());
        auto* column = new QVBoxLayout;
        column->setSpacing(8);
        column->addWidget(instruction);
        column->addWidget(NewText(request.Text));
        column->addWidget(checkBox_);
        return column;
    }

    QLayout* NewButtons(const TMessageRequest& request) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        row->addStretch();
        for (int index = 0; index < request.Buttons.size(); ++index) {
            auto* button = new QPushButton(request.Buttons[index], this);
            Connect(button, &QPushButton::clicked, this, [this, index] {
                pressed_ = index;
                accept();
            });
            row->addWidget(button);
            // The default button answers the Enter key and has the focus; an index outside the
            // list gives no button this treatment.
            if (index == request.DefaultButton) {
                button->setDefault(true);
                button->setFocus();
            }
        }
        return row;
    }

    QCheckBox* checkBox_ = nullptr;
    int pressed_ = -1;
};

// Only Qt's own file dialog can take further controls.
QComboBox* AddEncodingBox(QFileDialog& dialog, const TFileRequest& request) {
    // This must come first, because the layout extended below belongs to Qt's own dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* box = new QComboBox(&dialog);
    box->addItems(request.Encodings);
    box->setCurrentIndex(request.Encoding);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        // The box goes into a new row beneath the existing ones.
        const int row = grid->rowCount();
        grid->addWidget(new QLabel("Encoding:", &dialog), row, 0);
        grid->addWidget(box, row, 1);
    }
    return box;
}

class TQtDialogs : public IDialogs {
public:
    TMessageAnswer ShowMessage(const TMessageRequest& request) override {
        const TArrowCursor cursor;
        return TMessageBox(request).Ask();
    }

    std::optional<QString> AskText(const QString& caption, const QString& prompt, const QString& value) override {
        // The flag tells an empty text that was confirmed from Cancel, as both return an empty
        // string.
        bool accepted = false;
        const QString text = QInputDialog::getText(FrontWindow(), caption, prompt, QLineEdit::Normal, value, &accepted);
        return accepted ? std::optional(text) : std::nullopt;
    }

    std::optional<TFileAnswer> ChooseFile(const TFileRequest& request) override {
        QFileDialog dialog(FrontWindow(), request.Title, request.InitialDir);
        // Null means that no encoding was offered; the answer then repeats the encoding of the
        // request.
        const QComboBox* encodings = request.Encodings.isEmpty() ? nullptr : AddEncodingBox(dialog, request);
        dialog.setAcceptMode(request.Kind == fdSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // Saving accepts a name that does not exist yet, opening only a file that does.
        dialog.setFileMode(request.Kind == fdSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (!request.Filter.isEmpty())
            dialog.setNameFilters(ToNameFilters(request.Filter));
        // Added to a typed name that has no extension.
        dialog.setDefaultSuffix(request.DefaultExt);
        dialog.selectFile(request.FileName);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return TFileAnswer{dialog.selectedFiles().value(0), encodings ? encodings->currentIndex() : request.Encoding};
    }

    std::optional<QString> ChooseFolder(const QString& title, const QString& initialFolder) override {
        const QString folder = QFileDialog::getExistingDirectory(FrontWindow(), title, initialFolder);
        return folder.isEmpty() ? std::nullopt : std::optional(folder);
    }

    std::optional<QColor> ChooseColor(const QColor& initial) override {
        const QColor color = QColorDialog::getColor(initial, FrontWindow());
        return color.isValid() ? std::optional(color) : std::nullopt;
    }
};

// Not owned: nothing here deletes it, so whoever sets it must keep it alive until it is taken out
// again.
IDialogs* replacement = nullptr;

} // namespace

IDialogs& Dialogs() {
    static TQtDialogs real;
    return replacement ? *replacement : real;
}

// The returned pointer lets a caller put the former replacement back when it is done, so that
// replacements can be nested.
IDialogs* SetDialogs(IDialogs* dialogs) {
    return std::exchange(replacement, dialogs);
}

// "Text files (*.txt)|*.txt|All files (*.*)|*.*" becomes "Text files (*.txt)" and "All files (*)";
// the patterns "*.sql;*.txt" are joined as "(*.sql *.txt)".
QStringList ToNameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Parts are taken in pairs, so a last description without patterns is dropped, and an empty
    // filter gives an empty list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // The description is cut at its first "(*" because the patterns are appended again below
        // and would otherwise appear twice.
        const QString description = parts[i].section(QStringLiteral("(*"), 0, 0).trimmed();
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        // Here "*.*" would leave out the names that have no extension.
        patterns.replaceInStrings(QStringLiteral("*.*"), QStringLiteral("*"));
        filters.append(description + " (" + patterns.join(u' ') + ")");
    }
    return filters;
}

} // namespace morvane
