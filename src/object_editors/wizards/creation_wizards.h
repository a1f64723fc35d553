/// Lets the form manager create objects through their creation wizards.
#pragma once

namespace morvane {

class TfmCreateMetaObjectWizard;
class TNvClass;
struct TFormFactories;

/// The wizard of a kind: the Create View wizard for views, the body wizard for kinds with a SQL body, the plain one
/// for the others.
TfmCreateMetaObjectWizard* CreateCreationWizard(const TNvClass& kind);

/// Fills the slots of the creation wizards and of the view made from a query.
void RegisterCreationWizards(TFormFactories& factories);

} // namespace morvane
