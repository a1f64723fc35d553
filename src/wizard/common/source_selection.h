#pragma once

#include "core/objects/core_object_list.h"
#include "gui/frames/titles.h"
#include "metadata/objects/meta_object.h"

namespace morvane {

class TfrmCoreGridPresentation;

/// The objects of a database that the user has picked, each once. An object that is unloaded leaves the list.
class TfrmSourceSelection : public TfrmTitled, public IValidatable {
    Q_OBJECT

public:
    /// Offers the database's loaded objects of those classes that `offered` accepts; without it, all of them.
    TfrmSourceSelection(TMetaDatabase& database, TNvClassList classes, std::function<bool(TMetaObject&)> offered = {},
                        QWidget* parent = nullptr);
    ~TfrmSourceSelection() override;

    TObjectListOf<TMetaObject>& Selected() { return selected_; }
    bool IsValid() const override { return selected_.GetCount() > 0; }

private:
    void AddColumns();
    void AddActions();
    void AddSources();
    void RemoveSources();

    TMetaDatabase& database_;
    TNvClassList classes_;
    std::function<bool(TMetaObject&)> offered_;
    TObjectListOf<TMetaObject> selected_;
    TfrmCoreGridPresentation* list_;
};

} // namespace morvane
