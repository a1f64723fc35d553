#pragma once

#include "gui/frames/frame_base.h"

class QComboBox;

namespace morvane {

class TButtonEdit;

/// A labelled ODBC connection string, whose button offers the installed data sources and drivers.
class TfrmADOConnectionString : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmADOConnectionString(QWidget* parent = nullptr);

    QString GetConnectionString() const;
    void SetConnectionString(const QString& connectionString);

    std::function<void()> OnChange;

private:
    void Browse();

    TButtonEdit* edit_;
};

/// A labelled choice of the characters that an ODBC source puts around names.
class TfrmIdentifierQuoteChars : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmIdentifierQuoteChars(QWidget* parent = nullptr);

    /// Character 0 when names are not quoted.
    QChar GetFirstQuoteChar() const;
    QChar GetLastQuoteChar() const;
    /// A pair that is not offered chooses none.
    void SetQuoteChars(QChar first, QChar last);

private:
    QComboBox* box_;
};

} // namespace morvane
