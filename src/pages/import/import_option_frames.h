#pragma once

#include "import/table_import.h"
#include "pages/common/option_section.h"

class QCheckBox;
class QSpinBox;

namespace morvane {

class TBulkInsertAbility;
class TfrmFileName;
class TfrmRecordLimit;
class TMetaDatabase;
struct TImportOptions;

/// Which records of a source are imported.
class TfrmImportConstraintOptions : public TfrmOptionSection {
    Q_OBJECT

public:
    explicit TfrmImportConstraintOptions(QWidget* parent = nullptr);

    void LoadFrom(const TImportOptions& options);
    void SaveTo(TImportOptions& options) const;

private:
    QSpinBox* skip_;
    TfrmRecordLimit* limit_;
};

/// What happens to the target: emptying, updating, and the scripts around the import.
class TfrmImportActionOptions : public TfrmOptionSection {
    Q_OBJECT

public:
    TfrmImportActionOptions(bool canUpdateExisting, TMetaDatabase* database, QWidget* parent = nullptr);

    bool GetEmptyTarget() const;
    void SetEmptyTarget(bool empty);
    void SetEmptyTargetEnabled(bool enabled);
    /// Never while the target is emptied.
    bool IsUpdateExisting() const;
    void LoadFrom(const TImportOptions& options);
    void SaveTo(TImportOptions& options) const;

    std::function<void()> OnChange;

private:
    QCheckBox* emptyTarget_;
    QCheckBox* updateExisting_;
    QString beforeImport_;
    QString afterImport_;
};

/// Whether and where an import writes its log.
class TfrmLoggingOptions : public TfrmOptionSection {
    Q_OBJECT

public:
    explicit TfrmLoggingOptions(QWidget* parent = nullptr);

    bool GetLoggingEnabled() const;
    void SetLoggingEnabled(bool enabled);
    QString GetFileName() const;
    void SetFileName(const QString& fileName);
    bool GetShowLogOnError() const;
    void SetShowLogOnError(bool show);
    /// The link to the legend of time-stamp formats is hidden at first.
    void SetTimestampLinkVisible(bool visible) { seeAlso_->setVisible(visible); }

    std::function<void()> OnChange;

protected:
    /// Follows "Enable logging". Overrides call the inherited one.
    virtual void LoggingChanged();

private:
    QCheckBox* enabled_;
    TfrmFileName* fileName_;
    QCheckBox* showOnError_;
    QWidget* seeAlso_;
};

/// Whether the dialect's bulk loader is used.
class TfrmImportDataLoaderOptions : public TfrmOptionSection {
    Q_OBJECT

public:
    explicit TfrmImportDataLoaderOptions(const TBulkInsertAbility& ability, QWidget* parent = nullptr);

    /// Ticked and enabled.
    bool GetUseLoader() const;
    void SetUseLoader(bool use);
    void SetLoaderEnabled(bool enabled);

private:
    QCheckBox* use_;
};

/// The base for the settings of a dialect's bulk loader. SQL Anywhere's has none.
class TfrmDataLoaderOptions : public TfrmBase {
    Q_OBJECT

public:
    using TfrmBase::TfrmBase;

    virtual void LoadOptions() {}
    virtual void SaveOptions() {}
};

/// What the target of an import allows.
struct TImportTargetAbilities {
    bool CanEmpty = false;
    bool CanUpdateExisting = false;
    bool CanUpdateWithLoader = false;
};

/// The page that says how the rows of one import are written.
class TfrmImportOptionsController : public TfrmBase {
    Q_OBJECT

public:
    TfrmImportOptionsController(const TImportTargetAbilities& target, const TBulkInsertAbility& loader,
                                TMetaDatabase* database, QWidget* parent = nullptr);

    void LoadFrom(const TImportOptions& options);
    void SaveTo(TImportOptions& options) const;
    TImportLoadMode GetStrategyKind() const;
    bool ShowLogOnError() const { return logging_->GetShowLogOnError(); }

private:
    TfrmImportConstraintOptions* records_;
    TfrmImportActionOptions* actions_;
    TfrmLoggingOptions* logging_;
    TfrmImportDataLoaderOptions* loader_;
};

} // namespace morvane
