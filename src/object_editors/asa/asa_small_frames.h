/// The property frames of the SQL Anywhere kinds that add a few rows each: views, materialized views, dbspaces,
/// login mappings, messages, remote servers, proxy tables, external logins, variables and sequences.
#pragma once

#include "object_editors/properties/object_properties.h"

#include <optional>

namespace morvane {

class TASALoginMapping;
class TASAMessage;
class TASAMView;
class TASARemoteLogin;
class TASARemoteServer;
class TASARemoteTable;
class TASATablespace;
class TASAVariable;
class TASAView;
class TMetaGenerator;

/// A frame whose rows a function lists for an object of the class; another object gets only the common rows.
template <class TObject, void (*AddRows)(TObject& object, std::vector<TPropertyRow>& rows)>
class TfrmASAObjectRows : public TfrmObjectProperties {
public:
    using TfrmObjectProperties::TfrmObjectProperties;

protected:
    void AddAdditionalRows(std::vector<TPropertyRow>& rows) override {
        if (auto* object = dynamic_cast<TObject*>(Object()))
            AddRows(*object, rows);
    }
};

void AddViewRows(TASAView& view, std::vector<TPropertyRow>& rows);
void AddMViewRows(TASAMView& view, std::vector<TPropertyRow>& rows);
void AddTablespaceRows(TASATablespace& dbspace, std::vector<TPropertyRow>& rows);
void AddLoginMappingRows(TASALoginMapping& mapping, std::vector<TPropertyRow>& rows);
void AddMessageRows(TASAMessage& message, std::vector<TPropertyRow>& rows);
void AddRemoteServerRows(TASARemoteServer& server, std::vector<TPropertyRow>& rows);
void AddRemoteTableRows(TASARemoteTable& table, std::vector<TPropertyRow>& rows);
void AddRemoteLoginRows(TASARemoteLogin& login, std::vector<TPropertyRow>& rows);
void AddVariableRows(TASAVariable& variable, std::vector<TPropertyRow>& rows);
void AddGeneratorRows(TMetaGenerator& sequence, std::vector<TPropertyRow>& rows);

using TfrmASAViewProperties = TfrmASAObjectRows<TASAView, &AddViewRows>;
using TfrmASAMViewProperties = TfrmASAObjectRows<TASAMView, &AddMViewRows>;
using TfrmASATablespaceProperties = TfrmASAObjectRows<TASATablespace, &AddTablespaceRows>;
using TfrmASAMessageProperties = TfrmASAObjectRows<TASAMessage, &AddMessageRows>;
using TfrmASARemoteServerProperties = TfrmASAObjectRows<TASARemoteServer, &AddRemoteServerRows>;
using TfrmASARemoteTableProperties = TfrmASAObjectRows<TASARemoteTable, &AddRemoteTableRows>;
using TfrmASARemoteLoginProperties = TfrmASAObjectRows<TASARemoteLogin, &AddRemoteLoginRows>;
using TfrmASAVariableProperties = TfrmASAObjectRows<TASAVariable, &AddVariableRows>;

/// A sequence refuses numbers that the server would refuse, or that its rows could not hold.
class TfrmASAGeneratorProperties : public TfrmASAObjectRows<TMetaGenerator, &AddGeneratorRows> {
public:
    using TfrmASAObjectRows::TfrmASAObjectRows;
    QString GetRefusal() const override;
};

/// A login mapping is valid only with the user that it maps to.
class TfrmASALoginMappingProperties : public TfrmASAObjectRows<TASALoginMapping, &AddLoginMappingRows> {
public:
    using TfrmASAObjectRows::TfrmASAObjectRows;
    bool IsValid() const override;

protected:
    /// The user is picked from the tree of the database's users.
    void AddAdditionalRows(std::vector<TPropertyRow>& rows) override;
};

} // namespace morvane

namespace morvane {

class TASAFunction;

/// The return type of a function, with its size and precision.
class TfrmASAFunctionProperties : public TfrmObjectProperties {
    Q_OBJECT

public:
    using TfrmObjectProperties::TfrmObjectProperties;

    TASAFunction* GetFunction() const;
    /// Stores the name in the row and in the return type, whose sizes then follow the new type's rules.
    void SetReturnTypeName(const QString& name);

protected:
    void AddAdditionalRows(std::vector<TPropertyRow>& rows) override;
    void RowEdited(const QString& name) override;

private:
    void SetReturnSize(int size);
    void SetReturnScale(int scale);

    /// The precision typed or loaded, which a smaller size cuts down only while it lasts.
    std::optional<int> wantedScale_;
};

} // namespace morvane
