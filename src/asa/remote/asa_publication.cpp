#include "asa/remote/asa_publication.h"

namespace morvane {

void TASAPublication::AfterConstruction() {
    Inherited::AfterConstruction();
    EnsureChildList(articles_);
}

const TKindFacts& TASAPublication::GetKindFacts() const {
    static const TKindFacts facts{
        .Display = &kPublicationDisplay, .Keyword = "PUBLICATION", .ListClass = TASAPublications::StaticClass};
    return facts;
}

} // namespace morvane
