/// The start of everything that shows windows. The QApplication and the data module exist by now.
#pragma once

namespace morvane {

/// Opens the main window, or only its tray icon, and answers the exit code once it has closed.
int RunWindowMode(bool tray);

} // namespace morvane
