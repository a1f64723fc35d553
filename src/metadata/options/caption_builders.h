#pragma once

#include <QString>

namespace morvane {

class TConnectionOptions;

/// Proposes the alias of a database profile.
class TDatabaseAliasBuilder {
public:
    explicit TDatabaseAliasBuilder(const TConnectionOptions& options) : options_(options) {}

    static QString GetDefaultTemplate() { return "%DATABASE_NAME% at %HOST_NAME%"; }
    /// An empty template stands for the default one.
    QString BuildAlias(const QString& aliasTemplate = {}) const;

private:
    const TConnectionOptions& options_;
};

/// Words a connection for trees, lists and window captions.
class TServerCaptionBuilder {
public:
    explicit TServerCaptionBuilder(const TConnectionOptions& options) : options_(options) {}

    QString GetCaption(bool showUser, bool showPort) const;
    QString GetUserHostPort(bool showUser, bool showPort) const;
    QString GetHostText() const;
    QString GetSSHMark() const;

private:
    const TConnectionOptions& options_;
};

} // namespace morvane
