/// The kinds that a report can show, one row each, with the two choices of the report wizard's grid: whether the
/// kind is in the report at all, and whether its objects get pages of their own.
#pragma once

#include "metadata/framework/nv_class.h"

#include <QString>

#include <functional>
#include <vector>

namespace morvane {

class TNvObject;

struct TReportKindRow {
    QString Caption;
    TNvClassRef Class = nullptr;
    int ImageIndex = -1;
    bool IndivPage = true;
    bool Selected = true;
};

class TReportKindList {
public:
    /// The object's own kind first, then the kinds of its lists, of its unions and of their first items' lists.
    void SetSourceObject(TNvObject* source);
    TNvObject* SourceObject() const { return source_; }
    const std::vector<TReportKindRow>& Rows() const { return rows_; }

    /// A kind without pages stays in the report; an excluded kind gets no pages.
    void SetSelected(int row, bool selected);
    void SetIndivPage(int row, bool indivPage);
    void SelectAll() { SetAll(true); }
    void ClearAll() { SetAll(false); }

    void LoadChecks(const TNvClassList& noPageKinds, const TNvClassList& excludedKinds);
    /// Brings both lists in line with the rows, both ways: a ticked kind leaves the list again.
    void StoreChecks(TNvClassList& noPageKinds, TNvClassList& excludedKinds) const;

    /// May refuse a kind; saved queries and field-based items are refused by default.
    std::function<bool(TNvClassRef)> OnFilterClass;

private:
    void SetAll(bool value);

    TNvObject* source_ = nullptr;
    std::vector<TReportKindRow> rows_;
};

} // namespace morvane
