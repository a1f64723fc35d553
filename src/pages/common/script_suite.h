#pragma once

#include "gui/frames/frame_base.h"

namespace morvane {

class TfrmEdit;
class TfrmTabComposite;
class TMetaDatabase;

/// SQL editors on tabs, which share what was last searched for.
class TfrmScriptSuite : public TfrmBase {
    Q_OBJECT

public:
    /// The editors complete names from the database, which may be null. They neither fold code nor show links.
    explicit TfrmScriptSuite(TMetaDatabase* database, QWidget* parent = nullptr);

    void AddScript(const QString& caption, const QString& note = {}, const QString& text = {});
    QString GetScriptText(int index) const;
    void SetScriptText(int index, const QString& text);

    QSize sizeHint() const override { return {640, 380}; }

private:
    TMetaDatabase* database_;
    TfrmTabComposite* tabs_;
    QList<TfrmEdit*> editors_;
};

} // namespace morvane
