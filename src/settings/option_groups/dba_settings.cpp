/*
 * Supplies the reset values of the database tools' properties, their help lookup, and access to
 * the options in use. GetDBAOptions() narrows what GetGUIOptions() returns, and GetDBAProperties()
 * goes through it, so both work whether or not the process has settings of this kind.
 */
#include "settings/option_groups/dba_settings.h"

#include "settings/option_groups/help_topics.h"

namespace morvane {

void TDBAAppProperties::SetDefaults() {
    Inherited::SetDefaults();
    UseSystemColor = true;
    SystemColor = clPurple;
    UseInvalidColor = true;
    InvalidColor = clRed;
    GroupTypes = false;
    AlwaysRefreshSubitems = true;
    // The list itself is emptied too, so a reset forgets the recent types as well as their limit.
    recentTypes_.Clear();
    recentTypes_.SetMaxCount(TRecentTypeInfoCollection::kDefaultMaxCount);
}

QString TDBAAppSettings::GetHelpTopic(int helpContext) const {
    const QString topic = FindDBAHelpTopic(helpContext);
    // The database tools' table is asked first; a context it does not know falls through to the
    // base class, which ends in the welcome page.
    return topic.isEmpty() ? Inherited::GetHelpTopic(helpContext) : topic;
}

TDBAOptions& GetDBAOptions() {
    if (auto* options = dynamic_cast<TDBAOptions*>(&GetGUIOptions()))
        return *options;
    // Reached when the GUI options are of another class. The object is made once, on first use,
    // and shared by later callers, so a change made through the reference is seen by them all.
    static const TOwned<TDBAOptions> defaults = Create<TDBAOptions>();
    return *defaults;
}

TDBAAppProperties& GetDBAProperties() {
    return *GetDBAOptions().GetDBAProperties();
}

} // namespace morvane
