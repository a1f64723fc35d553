/*
 * Declares the dialect's entry point, which overrides the generic manager's hooks with SQL
 * Anywhere classes, helpers and texts. Simple answers stand inline; whatever needs another ASA
 * header is defined in the source file, which keeps those headers out of this one.
 */
#pragma once

#include "metadata/dialect/class_manager.h"

namespace morvane {

/// Ties the SQL Anywhere dialect together: the rest of the program reaches it through this class alone.
class TASAClassManager : public TDBACoreClassManager {
public:
    MORVANE_CLASS(TASAClassManager, TDBACoreClassManager)

    TASAClassManager();

    // The owner matters for common constraints only; without one the base class decides.
    TNvClassRef ResolveClass(TNvClassRef generic, const TNvObject* owner = nullptr) const override;
    std::unique_ptr<TDBAStatementParser> CreateStatementParser(TEngConnection* connection) const override;
    std::unique_ptr<TExtractImp> CreateExtractImpFor(const TNvVersion* serverVersion) const override;
    // The caller owns the result, as with the other Create methods.
    std::unique_ptr<TDataContainerImp> CreateDataContainerImp(int serverVersion) const override;
    std::unique_ptr<TRefreshDependenciesStrategy> CreateDependenciesStrategy(TMetaDatabase& database) const override;
    std::unique_ptr<TForeignKeyChecker> CreateForeignKeyChecker(const TMetaForeignKey& key) const override;
    // Goes together with the strategy class below, which supplies the code that performs the load.
    bool SupportsBulkLoad() const override { return true; }
    TExecuteBulkInsertCommandStrategyClass GetExecuteBulkInsertCommandStrategyClass() const override;
    // Both builders come from free functions rather than from classes of this dialect.
    TDMLProcedureXSLTBuilder GetDMLProcedureBuilder() const override { return CreateDMLProcedureXSLTBuilder(); }
    TUpdatableViewXSLTBuilder GetUpdatableViewBuilder() const override { return CreateUpdatableViewXSLTBuilder(); }

    // An identifier, distinct from the short name and from the highlighter's name below; the three
    // are not interchangeable.
    QString GetDialectKey() const override { return "sql_anywhere"; }
    QString GetDialectShortName() const override { return "ASA"; }
    QString GetHighlighterDialectName() const override { return "sqlSybase"; }
    QString GetEditorSampleText() const override;
    QString GetReservedWordsText() const override;
    QString GetDataTypeNamesText() const override;
    QString GetFunctionNamesText() const override;
    QString GetHelpTopic(int statementKind) const override;
    bool UsesDatabaseFile() const override { return true; }
    bool IncludesOwnershipSQL() const override { return false; }

protected:
    // These hooks are protected: they serve the base class, not outside callers.
    const TClass* GetConnectionClass() const override;
    const TClass* GetConnectionOptionsClass() const override;
    const TClass* GetQueryManagerClass() const override;
    std::unique_ptr<TDBACoreDictionary> CreateDictionary() const override;
};

} // namespace morvane
