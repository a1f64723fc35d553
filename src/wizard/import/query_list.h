#pragma once

#include "gui/frames/frame_base.h"
#include "import/options/import_options.h"
#include "pages/common/value_rows.h"

namespace morvane {

class TADOConnectionWrapper;
class TfrmCoreGridPresentation;

/// The named queries that an ODBC import offers as data sources. One that the source refuses is drawn in red.
class TfrmQueryList : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmQueryList(TADOConnectionWrapper& source, QWidget* parent = nullptr);
    ~TfrmQueryList() override;

    QList<TODBCQuery> GetQueries() const;
    void SetQueries(const QList<TODBCQuery>& queries);

private:
    struct TQueryInfo : TODBCQuery {
        bool Valid = true;
    };
    using TRow = TValueRow<TQueryInfo>;

    void CreateActions();
    bool IsNameTaken(const QString& name, const TQueryInfo* except) const;
    bool Edit(TQueryInfo& query);
    bool IsAccepted(const QString& sql) const;
    void AddQuery();
    void EditCurrentQuery();
    void RemoveSelected();
    void RemoveAll();

    TADOConnectionWrapper& source_;
    TOwned<TValueRows<TQueryInfo>> rows_ = Create<TValueRows<TQueryInfo>>();
    TfrmCoreGridPresentation* grid_;
};

} // namespace morvane
