#pragma once

#include "gui/frames/frame_base.h"
#include "widgets/guard.h"

class QComboBox;

namespace morvane {

class TConnectionOptions;

inline constexpr int kHighestPort = 65535;

/// A frame that edits some of the options of a connection.
class TfrmConnectionPart : public TfrmBase, public IValidatable {
    Q_OBJECT

public:
    using TfrmBase::TfrmBase;

    /// Shows the options; that is no edit.
    void LoadOptions(const TConnectionOptions& options);
    void SaveOptions(TConnectionOptions& options) const { SaveToOptions(options); }
    bool IsValid() const override { return true; }

    /// Fires on every edit.
    std::function<void()> OnChange;

protected:
    virtual void LoadFromOptions(const TConnectionOptions& options) = 0;
    virtual void SaveToOptions(TConnectionOptions& options) const = 0;
    virtual void UpdateControlStates() {}
    void AfterConstruction() override;

    /// For the controls' change events.
    void Changed();
    template <class TControl, class TSignal>
    void Watch(TControl* control, TSignal signal) {
        Connect(control, signal, this, &TfrmConnectionPart::Changed);
    }

private:
    bool loading_ = false;
};

/// Makes a drop-down editable, and lets it leave what is typed as it is.
void MakeHistoryBox(QComboBox& box);
/// Replaces its items and keeps its text, without a signal.
void SetHistory(QComboBox& box, const QStringList& items);

/// The recent lists of the connection frames ("Hosts", "SSH", "Proxy", "HTTPUrl"), newest first. Without settings
/// they are empty and keep nothing.
QStringList LoadRecentList(const QString& list);
/// Puts the item on top; a blank item changes nothing.
void AddToRecentList(const QString& list, const QString& item);

} // namespace morvane
