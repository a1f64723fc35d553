#pragma once

namespace morvane {

struct TFormFactories;

/// Lets the database tools export, import and dump the rows of a dataset through the transfer dialogs.
void RegisterTransferForms(TFormFactories& factories);

} // namespace morvane
