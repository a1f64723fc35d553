#pragma once

#include <QString>

namespace morvane {

/// The help page of a context of the database tools; empty for any other context.
QString FindDBAHelpTopic(int helpContext);

} // namespace morvane
