/// The demo that a newcomer finds ready: the folder that MORVANE_DEMO names holds a database and a template of each
/// kind. Without that variable these routines do nothing.
#pragma once

namespace morvane {

class TConnectionOptions;

void OfferDemoConnection(TConnectionOptions& options);
/// Each kind that has never had a template gets the demo's.
void OfferDemoTemplates();

} // namespace morvane
