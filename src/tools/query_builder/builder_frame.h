/// Binds the visual query builder to a database: its tables, their fields and their foreign keys.
#pragma once

#include "gui/frames/frame_base.h"
#include "tools/query_builder/query_builder.h"

class QMimeData;

namespace morvane {

class TMetaDatabase;
class TMetaFieldContainer;

class TfrmSQLBuilder : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmSQLBuilder(QWidget* parent = nullptr);

    /// Links each table that is added to those in the diagram, along the foreign keys between them.
    bool AutoLink = false;
    /// Without a handler, SetSQL raises. Column and line count from 1.
    std::function<void(const QString& message, int column, int line)> OnParserError;

    /// Borrows it.
    void SetDatabase(TMetaDatabase* database) { database_ = database; }
    TSQLQueryBuilder& Builder() const { return *builder_; }

    QString GetSQL() const;
    /// A text that does not parse leaves the builder empty.
    void SetSQL(const QString& text);
    QString GetCurrentQuerySQL() const;
    bool IsCurrentQueryEmpty() const { return builder_->CurrentQuery().Tables.empty(); }
    bool IsDiagramEmpty() const { return IsCurrentQueryEmpty(); }
    /// Whether the last text parsed.
    bool IsQueryValid() const { return valid_; }
    void ClearQueries() { SetSQL({}); }

    /// Lets the user choose tables and views.
    void AddTables();
    /// With a coordinate of 0 the diagram chooses the place.
    void AddFieldContainer(TMetaFieldContainer* object, QPoint place = {});

    /// Both ask for the file, and tell whether one was chosen.
    bool LoadDiagram();
    bool SaveDiagram();
    /// False when the key holds no diagram. A text that the builder could not read was kept beside it, and comes back
    /// in unparsedText.
    bool LoadDiagramFromRegistry(const QString& keyPath, QString* unparsedText = nullptr);
    /// The text that the builder could not read is kept with the diagram, so that the user does not lose it.
    void SaveDiagramToRegistry(const QString& keyPath, const QString& unparsedText = {}) const;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QString SQLName(const QString& name) const;
    TMetaFieldContainer* FindFieldContainer(const QString& name) const;
    QStringList GetTableFields(const QString& name) const;
    void LinkByForeignKeys(TBuilderQuery& query, int added) const;
    void LinkKeysOf(TBuilderQuery& query, int table, int referenced) const;
    /// None unless all that is dragged may go into one query.
    std::vector<TMetaFieldContainer*> DroppableObjects(const QMimeData* data) const;
    void TakeDiagram(TQueryModel model);

    TSQLQueryBuilder* builder_;
    TMetaDatabase* database_ = nullptr;
    bool valid_ = true;
};

} // namespace morvane
