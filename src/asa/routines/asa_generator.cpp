#include "asa/routines/asa_generator.h"

#include "metadata/objects/script_text.h"

namespace morvane {

QString TASAGenerator::GetOptionsText(bool altered) const {
    QStringList clauses;
    const auto add = [&](int code, bool differsFromDefault, const QString& clause) {
        if (altered ? IsModificationOf(code) : differsFromDefault)
            clauses.append(clause);
    };
    add(mcStartValue, GetStartValue() != GetDefaultStartValue(),
        Format(altered ? "RESTART WITH %d" : "START WITH %d", GetStartValue()));
    add(mcMinValue, GetMinValue() != GetDefaultMinValue(),
        GetNoMinValue() ? "NO MINVALUE" : Format("MINVALUE %d", GetMinValue()));
    add(mcMaxValue, GetMaxValue() != GetDefaultMaxValue(),
        GetNoMaxValue() ? "NO MAXVALUE" : Format("MAXVALUE %d", GetMaxValue()));
    add(mcIncrement, GetIncrement() != GetDefaultIncrement(), Format("INCREMENT BY %d", GetIncrement()));
    add(mcCache, GetNoCache() || GetCache() != GetDefaultCache(),
        GetNoCache() ? GetNoCacheText() : Format("CACHE %d", GetCache()));
    add(mcCycle, GetCycle(), GetCycle() ? "CYCLE" : GetNoCycleText());
    return clauses.join("\r\n  ");
}

} // namespace morvane
