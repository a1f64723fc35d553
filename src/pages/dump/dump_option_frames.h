#pragma once

#include "gui/frames/frame_base.h"
#include "sqltext/extract/extract_imp.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;

namespace morvane {

/// How the rows of a dump are grouped into statements and transactions.
class TfrmDataExtractOptions : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmDataExtractOptions(bool multiRowAllowed, QWidget* parent = nullptr);

    bool IsMultiRowAllowed() const { return multiRowAllowed_; }
    bool IsMultiRow() const;
    void SetMultiRow(bool multiRow);
    int GetCommitAfter() const;
    void SetCommitAfter(int statements);
    int GetRowsPerStatement() const;
    void SetRowsPerStatement(int rows);
    bool GetCommitAfterEachStatement() const;
    void SetCommitAfterEachStatement(bool commit);
    /// Enables the choice of the mode and the options of the chosen one, or disables everything.
    void UpdateControls(bool enabled);

private:
    bool multiRowAllowed_;
    QRadioButton* singleRow_;
    QSpinBox* commitAfter_;
    QWidget* singleRowOptions_;
    QRadioButton* multiRow_;
    QSpinBox* rowsPerStatement_;
    QCheckBox* commitEach_;
    QWidget* multiRowOptions_;
};

/// The choice of the dialect that a dump is written in. It owns the statement writers.
class TfrmExtractImps : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmExtractImps(QWidget* parent = nullptr);

    /// The database's own dialect, then every target dialect; chooses the first.
    void FillDumpDialects();
    bool IsNativeChosen() const;
    /// Chooses nothing. The version may be null.
    TExtractImp& AddDialect(const QString& name, const TExtractImpClass& writerClass, const TNvVersion* serverVersion);
    /// Null while nothing is chosen.
    TExtractImp* GetSelectedWriter() const;
    QString GetSelectedName() const;
    /// Ignores case; an unknown name changes nothing.
    void SelectByName(const QString& name);
    void SelectFirst();
    void Clear();

    std::function<void()> OnChange;

private:
    void Select(int index);

    QComboBox* box_;
    std::vector<std::unique_ptr<TExtractImp>> writers_;
};

/// "Native (ASA)" and the like: how the dialog lists the database's own dialect.
QString NativeDialectName();

} // namespace morvane
