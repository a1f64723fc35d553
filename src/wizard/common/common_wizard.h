#pragma once

#include "core/objects/persistent.h"
#include "core/storage/storage_item.h"
#include "wizard/common/advanced_wizard.h"

namespace morvane {

class TfrmConnectionOptions;
class TMetaDatabase;
class TmvWizardItem;

/// What the five wizards share: a database with its connection page, which comes first, the template that the
/// caption names, the exit confirmation and the state that comes back at the next opening.
class TfmMVCommonWizard : public TfmAdvancedWizard, public IStorable {
    Q_OBJECT

public:
    TfmMVCommonWizard(QWidget* owner, const TmvWizardItem& kind, int helpContext);
    ~TfmMVCommonWizard() override;

    const TmvWizardItem& Kind() const { return kind_; }
    TMetaDatabase& Database() const { return *database_; }
    /// Empty for a new job.
    const QString& TemplateFileName() const { return templateFileName_; }

    void LoadTemplateFile(const QString& fileName);
    /// Shows the database's connection options on the connection page.
    void ShowConnection();

    /// The last state. Here: the connection. Overrides call the inherited one.
    void Store(TStorageItem& item) const override;
    void Restore(const TStorageItem& item) override;

protected:
    /// The caption, less the template's name.
    virtual QString GetWizardName() const = 0;
    /// The child of the last state that holds the connection.
    virtual QString GetConnectionStateName() const { return "connection_options"; }

    /// Reads the file into the job and the pages. The database is disconnected before, and the connection is shown
    /// afterwards. A reader that needs the database's objects calls ConnectForTemplate().
    virtual void ReadTemplate(const QString& fileName) = 0;
    /// The database's connection options are those of the page by then.
    virtual void WriteTemplate(const QString& fileName) = 0;
    /// Both are the kind's unless overridden.
    virtual QString GetTemplateFilter(TFileDialogKind dialog) const;
    virtual bool CanSaveUnder(const QString& /*fileName*/) const { return true; }

    /// Loads the objects that the wizard offers; the database has just been connected.
    virtual void LoadMetadata() = 0;
    /// The user has edited the connection, or declined the server, and the database is about to be disconnected.
    /// A job whose items belong to the old database drops them here.
    virtual void ConnectionChanged() {}
    /// For PageChanging: connects as the page says, checks the server and loads the metadata, as far as that has not
    /// been done for this connection. False when the user declines the server; a failure raises.
    bool EnsureConnected();
    /// Connects with the options that a template has just put into the database, and loads the metadata.
    void ConnectForTemplate();
    /// Warns of the objects that a template names and the database lacks.
    static void ShowMissingObjects(const QStringList& names);
    QWidget* ConnectionPage() const { return connectionPage_; }

    bool CanGoNext() const override;
    bool CanGenerateCommandLine() const override;
    void LoadTemplate() override;
    void SaveTemplate() override;
    void SaveTemplateAs() override;
    void ShowOptions() override;
    void GenerateCommandLine() override;

    QString GetCaption() const override;
    QWidget* GetInitialFocusControl() const override;
    bool FormCloseQuery() override;

private:
    void AddConnectionPage();
    void CollectConnection() const;
    void DropConnection();
    void ConnectAndLoad();
    void SaveTemplateFile(const QString& fileName);
    void SetTemplateFileName(const QString& fileName);
    bool AskTemplateName(TFileDialogKind dialog, QString& fileName) const;

    const TmvWizardItem& kind_;
    TOwned<TMetaDatabase> database_;
    QWidget* connectionPage_ = nullptr;
    TfrmConnectionOptions* connection_ = nullptr;
    QString templateFileName_;
    bool serverChecked_ = false;
};

} // namespace morvane
