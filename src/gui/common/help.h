#pragma once

#include <QString>

class QWidget;

namespace morvane {

void SetHelpContext(QWidget* control, int context);
/// The context of the control, or else of the nearest parent that has one; 0 without any.
int FindHelpContext(const QWidget* control);

/// False while the settings name no help address.
bool IsHelpAvailable();
/// Opens the page of a help context in the browser.
void ShowHelpTopic(int context);
/// Opens a topic below a web address; anything that is not one is ignored.
void ShowHelpFile(const QString& address, const QString& topic);

/// Opens a web address in the browser. Addresses come from settings and feeds, so other kinds of link are refused.
bool OpenWebPage(const QString& address);

} // namespace morvane
