/// The SQL Anywhere additions to the frames of tables, indexes, foreign keys and domains.
#pragma once

#include "object_editors/properties/constraint_properties.h"
#include "object_editors/properties/field_properties.h"

namespace morvane {

/// The dbspace of a table, which counts only when the table is created.
class TfrmASATableProperties : public TfrmObjectProperties {
    Q_OBJECT

public:
    using TfrmObjectProperties::TfrmObjectProperties;

protected:
    void AddAdditionalRows(std::vector<TPropertyRow>& rows) override;
};

/// Clustering, the dbspace and, from version 16 on, NULLS NOT DISTINCT of a unique index.
class TfrmASAIndexProperties : public TfrmIndexProperties {
    Q_OBJECT

public:
    using TfrmIndexProperties::TfrmIndexProperties;

protected:
    void AddAdditionalRows(std::vector<TPropertyRow>& rows) override;
    void RowEdited(const QString& name) override;
};

/// The MATCH clause, nullability and CHECK ON COMMIT of a foreign key.
class TfrmASAForeignKeyProperties : public TfrmForeignKeyProperties {
    Q_OBJECT

public:
    using TfrmForeignKeyProperties::TfrmForeignKeyProperties;

protected:
    void AddAdditionalRows(std::vector<TPropertyRow>& rows) override;
};

/// The check expression of a domain.
class TfrmASADomainProperties : public TfrmDomainProperties {
    Q_OBJECT

public:
    using TfrmDomainProperties::TfrmDomainProperties;

protected:
    void AddAdditionalRows(std::vector<TPropertyRow>& rows) override;
};

} // namespace morvane
