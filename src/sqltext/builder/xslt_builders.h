#pragma once

#include <QString>

namespace morvane {

// The builders hold named XSLT templates that turn the XML description of a table into a script:
//
//     <table name="T" schema="DBA"><fields><field name="ID" datatype="int" primary="true"/>...</fields></table>
//
// A field may also be `computed` or `autoincrement`. The caller fills a template's "%s" places with names escaped for
// XML, puts it into a stylesheet and calls it on the table element. A template is followed by a helper template of its
// own, which writes each name between double quotes with its double quotes doubled; the names of parameters are the
// stylesheet's "parameter_name" to quote.

/// What an updatable view does about one operation. Both templates take the view's name, then the trigger's.
struct TViewDataManipulationAbility {
    /// "insert", "update" or "delete".
    QString Operation;
    QString AllowedTemplate;
    QString DisallowedTemplate;
};

struct TUpdatableViewXSLTBuilder {
    /// Takes the view's name.
    QString ViewTemplate;
    TViewDataManipulationAbility Insert;
    TViewDataManipulationAbility Update;
    TViewDataManipulationAbility Delete;
};

/// One procedure. Its template takes the procedure's name, and calls the stylesheet's template "parameter_name" with
/// `field_name`, `left_quote_char` and `right_quote_char` wherever it names a parameter.
struct TDMLProcedureTransformation {
    /// "select_procedure", "add_procedure", "delete_procedure" or "update_procedure".
    QString Kind;
    QString Template;
    QString NamePattern = "IN_%TableName%";
    bool Enabled = true;
};

struct TDMLProcedureXSLTBuilder {
    TDMLProcedureTransformation Select;
    TDMLProcedureTransformation Add;
    TDMLProcedureTransformation Delete;
    TDMLProcedureTransformation Update;
    QString ParameterNamePattern = "IN_%ColumnName%";
};

TUpdatableViewXSLTBuilder CreateUpdatableViewXSLTBuilder();
TDMLProcedureXSLTBuilder CreateDMLProcedureXSLTBuilder();

} // namespace morvane
