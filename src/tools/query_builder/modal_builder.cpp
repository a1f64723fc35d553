/*
 * Wraps the builder frame in an OK dialog that takes the text of a query and gives back the
 * designed one. The registered factory runs the dialog and replaces the caller's text only when it
 * is accepted. The text is loaded when the dialog is shown, not when it is constructed, and is
 * kept unchanged so that GetSQL can fall back on it.
 */
#include "tools/query_builder/modal_builder.h"

#include "core/localization/localizer.h"
#include "core/text/lines.h"
#include "core/text/strings.h"
#include "gui/manager/form_manager.h"
#include "metadata/database/database.h"
#include "settings/option_groups/dba_settings.h"
#include "tools/query_builder/builder_frame.h"

namespace morvane {

TfmModalSQLBuilder::TfmModalSQLBuilder(QWidget* owner, const TDBAQueryBuilder* options, QString text,
                                       TMetaDatabase& database)
    : TfmOKDialog(owner), text_(std::move(text)), database_(database), frame_(CreateFrame<TfrmSQLBuilder>()) {
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // Room for a diagram of several tables beside the text; a small screen gets what it has, down to half of that.
    const QSize wanted(fontMetrics().averageCharWidth() * 160, fontMetrics().height() * 38);
    frame_->setMinimumSize(wanted / 2);
    resize(wanted + QSize(0, fontMetrics().height() * 4));
    frame_->SetDatabase(&database);
    if (options)
        frame_->Builder().ApplyOptions(*options);
    Client()->addWidget(frame_, 1);
}

QString TfmModalSQLBuilder::GetDefaultCaption() const {
    return LookupLangString("langQueryBuilder", "Visual Query Builder");
}

void TfmModalSQLBuilder::FormShow() {
    TfmOKDialog::FormShow();
    RunGuarded([this] { frame_->SetSQL(text_); });
}

QString TfmModalSQLBuilder::GetSQL() const {
    QString result = TrimLineBreaks(frame_->GetSQL());
    // An empty result does not decide by itself: with a valid query it stands, and only with an
    // invalid one does the first text come back.
    if (result.isEmpty() && !frame_->IsQueryValid())
        return text_;
    const QString terminator = database_.GetStatementTerminator();
    // Carriage returns are dropped on both sides, so a terminator with a line break in it matches
    // text with either kind of line ending. An empty result gets no terminator.
    if (!result.isEmpty() && QString(TrimLineBreaks(text_)).remove(u'\r').endsWith(QString(terminator).remove(u'\r')))
        IncludeTrailingText(result, terminator);
    return result;
}

void RegisterQueryBuilder() {
    GetFormManager().Factories.QueryBuilder = [](QString& text, TMetaDatabase& database) {
        TfmModalSQLBuilder dialog(nullptr, GetDBAProperties().Tools()->SQLBuilder(), text, database);
        if (!dialog.Execute())
            return false;
        text = dialog.GetSQL();
        return true;
    };
}

} // namespace morvane
