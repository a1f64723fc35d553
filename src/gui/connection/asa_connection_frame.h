#pragma once

#include "gui/connection/connection_frame.h"

namespace morvane {

class TButtonEdit;

/// Adds the choices to start the database before connecting and to stop it afterwards.
class TfrmASAConnectionDatabase : public TfrmConnectionDatabase {
    Q_OBJECT

public:
    explicit TfrmASAConnectionDatabase(QWidget* parent = nullptr);

protected:
    void LoadFromOptions(const TConnectionOptions& options) override;
    void SaveToOptions(TConnectionOptions& options) const override;

private:
    QCheckBox* autoStart_;
    QCheckBox* autoStop_;
};

/// The connection frame of SQL Anywhere: it adds the engine name, whose button searches for engines.
class TfrmASAConnectionOptions : public TfrmConnectionOptions {
    Q_OBJECT

public:
    explicit TfrmASAConnectionOptions(TConnectionOptionsFrameHelper helper, const TConnectionFrameFlags& flags = {},
                                      QWidget* parent = nullptr);

protected:
    TfrmConnectionDatabase* CreateDatabaseFrame() override { return new TfrmASAConnectionDatabase; }
    bool IsDatabaseRequired() const override { return !HasEngineName(); }
    bool CanListDatabases() const override { return HasEngineName(); }
    void LoadFromOptions(const TConnectionOptions& options) override;
    void SaveToOptions(TConnectionOptions& options) const override;

private:
    bool HasEngineName() const;
    void SelectEngine();

    TButtonEdit* engine_;
};

} // namespace morvane
