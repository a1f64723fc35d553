#pragma once

class QString;
class QWidget;

namespace morvane {

struct TSearchInfo;

/// The find dialog, or the replace dialog. True, with the settings changed, unless it was cancelled.
bool ShowSearchDialog(QWidget* owner, bool replacing, const QString& initialText, TSearchInfo& search);

} // namespace morvane
