/// Puts the database report, its wizard and its style editor into the form manager's slots.
#pragma once

namespace morvane {

struct TFormFactories;

void RegisterReportForms(TFormFactories& factories);

} // namespace morvane
