/// The creation wizard of objects with a SQL body (procedures, functions, triggers, events): a page for the body
/// before the last one.
#pragma once

#include "object_editors/wizards/create_object_wizard.h"

namespace morvane {

class TfrmSQL;
class TfrmTitle;
class TLinkLabel;

/// Takes the caret marker "|" out of a body template and answers where it stood, or -1 when the text has none.
/// A "|" next to another one is an operator ("||"), never the marker.
qsizetype TakeCaretMarker(QString& text);

class TfmCreateBodyObjectWizard : public TfmCreateMetaObjectWizard {
    Q_OBJECT

public:
    explicit TfmCreateBodyObjectWizard(QWidget* owner = nullptr);

    QWidget& BodyPage() const { return *tsBody_; }
    TfrmSQL& BodyEditor() const { return *frmBody_; }
    TLinkLabel& QueryBuilderLink() const { return *laShowQueryBuilder_; }
    /// "Design in query builder": the body goes to the builder, and comes back built after OK.
    void DesignInQueryBuilder();

protected:
    TfmCreateBodyObjectWizard(QWidget* owner, bool addPages);

    void UpdateOptionPages() override;
    void StorePage(QWidget* page) override;
    void PageEntered(QWidget* page) override;
    bool CanGoNext() const override;

private:
    QWidget* CreateBodyPage();

    QWidget* tsBody_;
    TfrmTitle* frmTitleBody_;
    TfrmSQL* frmBody_;
    QWidget* pnlBodyAdditional_;
    TLinkLabel* laShowQueryBuilder_;
    /// The template's marker is taken once: after that the text is the user's.
    bool markerTaken_ = false;
};

} // namespace morvane
