#include "metadata/objects/modify_list.h"

#include <algorithm>

namespace morvane {

int TModifyList::Add(int kind, const QString& detail, int code) {
    const auto isEqual = [&](const TModifyItem& item) {
        return item.Kind == kind && item.Detail == detail && item.Code == code;
    };
    if (kind == mkNone || kind == mkLast || std::ranges::any_of(*this, isEqual))
        return -1;
    push_back({kind, detail, code});
    return int(size()) - 1;
}

bool TModifyList::ContainsCode(int code) const {
    return std::ranges::find(*this, code, &TModifyItem::Code) != end();
}

void TModifyList::ClearDone() {
    for (TModifyItem& item : *this)
        item.Done = false;
}

} // namespace morvane
