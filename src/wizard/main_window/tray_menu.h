#pragma once

#include <QMenu>

namespace morvane {

class TmvSchedTask;

/// The menu of the tray icon. Its entries for the scheduled tasks are made anew whenever it opens.
class TTrayMenu : public QMenu {
    Q_OBJECT

public:
    TTrayMenu(std::function<void()> showMainWindow, QAction* exit, QWidget* parent);

private:
    void Fill();
    void AddTaskEntries(const TmvSchedTask& task);

    QMenu* execute_;
    QMenu* enable_;
    QAction* runAtStartup_;
};

} // namespace morvane
