/// The visual query builder: the tree of queries, and the diagram and the clauses of the selected one.
#pragma once

#include "tools/query_builder/query_text.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QToolBar;
class QTreeWidget;

namespace morvane {

class TActionList;
class TClauseGrid;
class TDBAQueryBuilder;
class TQueryDiagram;

/// It knows no database: its owner tells it the fields of a table.
class TSQLQueryBuilder : public QWidget {
    Q_OBJECT

public:
    explicit TSQLQueryBuilder(QWidget* parent = nullptr);

    /// Both the table and its fields are SQL names.
    std::function<QStringList(const QString& table)> OnGetTableFields;
    std::function<void(QMenu& menu)> OnFillMenu;

    const TQueryModel& Model() const { return model_; }
    void SetModel(TQueryModel model);
    QString GetSQL() const { return GenerateSQL(model_, format_); }
    QString GetCurrentQuerySQL() const { return GenerateSQL(*current_, format_); }
    const TBuilderQuery& CurrentQuery() const { return *current_; }
    /// Changes the selected query, and shows the result.
    void Edit(const std::function<void(TBuilderQuery& query)>& change);
    void EndEditing();

    void ApplyOptions(const TDBAQueryBuilder& options);
    /// The owner puts its own commands before the builder's.
    QToolBar* ToolBar() const { return toolBar_; }
    TQueryDiagram* Diagram() const { return diagram_; }

private:
    QWidget* CreateSelectionPage();
    QWidget* CreateGroupingPage();
    TClauseGrid* CreateCriteriaGrid(const QString& name, const QString& caption);
    void CreateActions();

    QStringList FieldsOf(const TBuilderQuery& query, const TQueryTable& table);
    QStringList Expressions();
    TBuilderQuery* ParentOf(const TBuilderQuery& query);
    void AddQuery(const std::function<TBuilderQuery&(std::unique_ptr<TBuilderQuery> query)>& attach);
    void Select(TBuilderQuery* query);
    void ShowTree();
    void ShowClauses();
    void RowsChanged();

    TQueryModel model_;
    TBuilderQuery* current_ = &model_.Root;
    TScriptFormat format_;
    QHash<QString, QStringList> knownFields_;

    TActionList* actions_;
    QToolBar* toolBar_;
    QTreeWidget* tree_;
    TQueryDiagram* diagram_;
    QTabWidget* tabs_;
    QCheckBox* distinct_ = nullptr;
    QLineEdit* top_ = nullptr;
    QComboBox* setOperator_ = nullptr;
    TClauseGrid *selection_ = nullptr, *criteria_ = nullptr, *grouping_ = nullptr, *groupCriteria_ = nullptr,
                *sorting_ = nullptr;
    QPlainTextEdit* preview_;
};

} // namespace morvane
