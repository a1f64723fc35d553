#pragma once

#include "driver/query_dataset.h"
#include "metadata/connection/eng_query_object.h"

namespace morvane {

/// What queries and datasets share: a driver dataset bound to the connection.
class TEngResultObject : public TEngQueryObject {
public:
    explicit TEngResultObject(TEngConnection* connection);

    void SetConnection(TEngConnection* connection) override;
    QString GetSQL() const override { return dataSet_.SQL(); }
    /// A text that differs only in the blanks around it leaves an open result open.
    void SetSQL(const QString& sql) override;

    /// The rows, their fields, parameters and master-detail links.
    TQueryDataSet& DataSet() { return dataSet_; }
    const TQueryDataSet& DataSet() const { return dataSet_; }
    bool IsActive() const { return dataSet_.Active(); }
    virtual void Close() { dataSet_.Close(); }

    bool GetParamCheck() const { return dataSet_.ParamCheck(); }
    void SetParamCheck(bool on) { dataSet_.SetParamCheck(on); }
    /// A unidirectional result is read once, in flat memory.
    bool IsUniDirectional() const { return dataSet_.IsUniDirectional(); }
    void SetUniDirectional(bool on) { dataSet_.SetUniDirectional(on); }

private:
    TQueryDataSet dataSet_;
};

} // namespace morvane
