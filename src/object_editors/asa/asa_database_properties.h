/// The property frame of a SQL Anywhere database: the options with which it is created.
#pragma once

#include "asa/database/asa_database_options.h"
#include "object_editors/properties/object_properties.h"

namespace morvane {

class TASADatabase;

/// The working copy of a database's creation options, with what the user typed twice.
struct TASADatabaseMediator {
    TASADatabaseOptions Options;
    QString KeyConfirmation;
    QString PasswordConfirmation;
    /// The database already holds a key, which an empty key row keeps.
    bool KeyKept = false;

    /// Empty when the options can go into CREATE DATABASE; else why not.
    QString GetRefusal() const;
};

/// Every row accepts input only while the database is still to be created; for an existing one they are shown only.
class TfrmASADatabaseProperties : public TfrmObjectProperties {
    Q_OBJECT

public:
    using TfrmObjectProperties::TfrmObjectProperties;

    TASADatabase* GetASADatabase() const;
    const TASADatabaseMediator& Mediator() const { return mediator_; }
    /// Whether CREATE DATABASE has yet to run.
    bool IsCreating() const;
    bool IsValid() const override;
    void ApplyToObject() override;

protected:
    void AttachObject() override;
    void AddAdditionalRows(std::vector<TPropertyRow>& rows) override;
    void UpdateControlStates() override;
    void RowEdited(const QString& name) override;

private:
    TASADatabaseMediator mediator_;
};

} // namespace morvane
