/// Puts the data grid frame, the data input form and the BLOB editor into the form manager's slots.
#pragma once

namespace morvane {

struct TFormFactories;

void RegisterDataForms(TFormFactories& factories);

} // namespace morvane
