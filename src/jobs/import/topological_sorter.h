/// Orders numbered nodes so that each follows those that it depends on.
#pragma once

#include <set>
#include <vector>

namespace morvane {

class TTopologicalSorter {
public:
    explicit TTopologicalSorter(int nodeCount) : predecessors_(nodeCount) {}

    /// `from` is to come before `to`. An edge from a node to itself is ignored.
    void AddEdge(int from, int to);
    /// Every node once; where nothing decides, by number. A cycle is broken by dropping one of its edges.
    std::vector<int> Sort() const;

private:
    std::vector<std::set<int>> predecessors_;
};

} // namespace morvane
