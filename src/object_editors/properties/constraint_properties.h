/// The property frames of an index, a foreign key and a check constraint.
#pragma once

#include "object_editors/properties/object_properties.h"

namespace morvane {

class TfrmDualList;
class TfrmForeignKeyColumns;
class TfrmIndexColumns;
class TfrmIndexNonKeyColumns;
class TMetaCheck;
class TMetaForeignKey;
class TMetaIndex;

/// The columns and the kind of an index. Primary key excludes both unique flags, which exclude each other.
class TfrmIndexProperties : public TfrmObjectProperties {
    Q_OBJECT

public:
    explicit TfrmIndexProperties(QWidget* parent = nullptr);
    ~TfrmIndexProperties() override;

    TMetaIndex* GetIndex() const;
    TfrmIndexColumns& ColumnsPicker() const { return *columns_; }
    bool IsUniqueChecked() const { return unique_; }
    bool IsValid() const override;
    void ApplyToObject() override;

protected:
    int GetHeaderWidth() const override { return 173; }
    bool ShowsPropertySetRows() const override { return true; }
    void AttachObject() override;
    void AddAdditionalRows(std::vector<TPropertyRow>& rows) override;
    void RowEdited(const QString& name) override;

private:
    bool CanBePrimary() const;
    void KindChecked(const QString& row);

    std::unique_ptr<TfrmIndexColumns> columns_;
    std::unique_ptr<TfrmIndexNonKeyColumns> included_;
    bool primary_ = false;
    bool unique_ = false;
    bool uniqueConstraint_ = false;
};

/// The columns, the referenced table and its columns, and the rules of a foreign key.
class TfrmForeignKeyProperties : public TfrmObjectProperties {
    Q_OBJECT

public:
    explicit TfrmForeignKeyProperties(QWidget* parent = nullptr);
    ~TfrmForeignKeyProperties() override;

    TMetaForeignKey* GetForeignKey() const;
    TfrmForeignKeyColumns& ColumnsPicker() const { return *columns_; }
    TfrmForeignKeyColumns& ReferencedColumnsPicker() const { return *referenced_; }
    /// Lists the table's columns in the referenced picker.
    void ForeignTableChanged(const QString& tableName);
    bool IsValid() const override;
    void ApplyToObject() override;

protected:
    int GetHeaderWidth() const override { return 155; }
    void AttachObject() override;
    void AddAdditionalRows(std::vector<TPropertyRow>& rows) override;
    void RowEdited(const QString& name) override;

private:
    void AddRuleRow(std::vector<TPropertyRow>& rows, int event, const QString& name, const QString& caption);

    std::unique_ptr<TfrmForeignKeyColumns> columns_;
    std::unique_ptr<TfrmForeignKeyColumns> referenced_;
    QString foreignTable_;
};

/// The condition of a check constraint.
class TfrmCheckProperties : public TfrmObjectProperties {
    Q_OBJECT

public:
    using TfrmObjectProperties::TfrmObjectProperties;

    TMetaCheck* GetCheck() const;
    bool IsValid() const override;

protected:
    int GetHeaderWidth() const override { return 134; }
    bool ShowsPropertySetRows() const override { return true; }
    void AddAdditionalRows(std::vector<TPropertyRow>& rows) override;
};

} // namespace morvane
