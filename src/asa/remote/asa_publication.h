#pragma once

#include "asa/dialect/asa_kinds.h"

namespace morvane {

/// A table's part in a publication.
class TASAArticle : public TMetaObject {
public:
    MORVANE_NV_CLASS(TASAArticle, TMetaObject)
};

class TASAArticles : public TMetaListOf<TASAArticle, kObjectsDisplay> {
public:
    MORVANE_NV_CLASS(TASAArticles, TMetaListOf)
};

/// Data that is offered for replication. Publications are listed, but not scripted.
class TASAPublication : public TMetaObject {
public:
    MORVANE_NV_CLASS(TASAPublication, TMetaObject)

    void AfterConstruction() override;
    const TKindFacts& GetKindFacts() const override;
    TASAArticles* GetArticles() const { return articles_; }
    QString GetDropStatement(bool) const override { return {}; }

private:
    TASAArticles* articles_ = nullptr;
};

class TASAPublications : public TMetaListOf<TASAPublication, kPublicationsDisplay> {
public:
    MORVANE_NV_CLASS(TASAPublications, TMetaListOf)
};

} // namespace morvane
