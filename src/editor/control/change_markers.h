#pragma once

#include "settings/editor_model/line_changes.h"

#include <QObject>

namespace morvane {

class TDBASynMemo;

/// Bars in the gutter beside edited lines: yellow until the text is saved, green afterwards.
class TChangeMarkers : public QObject {
public:
    explicit TChangeMarkers(TDBASynMemo& editor);

    void SetEnabled(bool enabled);
    void MarkChangesSaved();
    void Reset();

private:
    void Follow(int line, int linesAdded, int flags);
    void BeforeDelete(int offset, int length);
    void ClearLine(int line);
    void ShowLine(int line);

    TDBASynMemo& editor_;
    TLineChanges changes_;
    bool enabled_ = false;
};

} // namespace morvane
