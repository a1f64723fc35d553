/// The sources of an export job, each with its file and its columns.
#pragma once

#include "core/objects/core_object_list.h"
#include "export/export_engine.h"
#include "export/options/export_field.h"
#include "operations/source_objects.h"

namespace morvane {

class TMetaQuery;

class TExportItem : public TCoreObject {
public:
    MORVANE_CLASS(TExportItem, TCoreObject)

    /// Null once the object is gone.
    TMetaObject* GetSource() const { return source_->GetMetaObject(); }
    QString GetDisplayName() const { return source_->GetObjectName(); }
    int GetImageIndex() const;
    QString GetKindCaption() const;
    virtual bool IsQuery() const = 0;
    // These two raise once the object is gone. The count statement is empty when the count is not known.
    QString GetSelectStatement() const;
    QString GetRecordCountStatement() const;

    TExportFields& Fields() const { return *fields_; }
    bool HasFields() const { return fields_->GetCount() > 0; }
    bool IsFieldExported(const TExportField& field) const;
    void SetFieldExported(const TExportField& field, bool exported);
    bool HasExportedFields() const;
    /// Reads the fields from the source anew. Binary ones are added to the excluded fields.
    void RefreshFields();

    /// Absolute, or relative to the job's directory.
    QString FileName;
    TNvTextFileEncoding Encoding = kNewItemEncoding;
    QStringList ExcludedFields;
    THeaderFooterOptions HeaderFooter;
    /// The table of an Access target, and whether it is emptied first.
    QString TableName;
    bool EmptyTable = false;

protected:
    TExportItem(QString fileName, TMetaObject& source);

    TMetaObject& RequireSource() const;
    virtual void FillFields() = 0;
    void AddField(const QString& name, const QString& caption, bool excluded, bool alignRight, int width);

private:
    TOwned<TMetaObjectReference> source_;
    TOwned<TExportFields> fields_ = Create<TExportFields>();
};

class TFieldContainerBasedExportItem : public TExportItem {
public:
    TFieldContainerBasedExportItem(QString fileName, TMetaFieldContainer& container);
    bool IsQuery() const override { return false; }

protected:
    void FillFields() override;
};

class TQueryBasedExportItem : public TExportItem {
public:
    TQueryBasedExportItem(QString fileName, TMetaQuery& query);
    bool IsQuery() const override { return true; }

protected:
    /// Raises the server's error for a query that cannot run.
    void FillFields() override;
};

class TExportItems : public TObjectListOf<TExportItem> {
public:
    // Both fill the new item's fields, and add nothing when that fails.
    TExportItem* AddFieldContainerItem(const QString& fileName, TMetaFieldContainer& container);
    TExportItem* AddQueryItem(const QString& fileName, TMetaQuery& query);
    bool HasExportableItems() const;
    QStringList FileNames() const;

private:
    TExportItem* AddFilled(TOwned<TExportItem> item);
};

/// All that an export template holds apart from the connection and the saved queries.
struct TExportJob {
    TExportItems Items;
    TExportEngine Engine;
    int ExportType = extXLS;
    QString Directory;
    /// For new items; the run uses each item's own.
    TNvTextFileEncoding DefaultEncoding = kNewItemEncoding;
};

} // namespace morvane
