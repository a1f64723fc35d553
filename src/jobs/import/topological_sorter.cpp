#include "jobs/import/topological_sorter.h"

#include <algorithm>
#include <map>

namespace morvane {

namespace {

/// The nodes that are not placed yet, each with those that it still waits for.
using TWaitingNodes = std::map<int, std::set<int>>;

/// Every node waits for another, so walking back from any of them must come round.
void BreakCycle(TWaitingNodes& waiting) {
    std::set<int> visited;
    int node = waiting.begin()->first;
    for (;;) {
        visited.insert(node);
        std::set<int>& predecessors = waiting[node];
        node = *predecessors.begin();
        if (visited.contains(node)) {
            predecessors.erase(node);
            return;
        }
    }
}

} // namespace

void TTopologicalSorter::AddEdge(int from, int to) {
    if (from != to)
        predecessors_.at(to).insert(from);
}

std::vector<int> TTopologicalSorter::Sort() const {
    TWaitingNodes waiting;
    for (int node = 0; node < std::ssize(predecessors_); ++node)
        waiting[node] = predecessors_[node];
    std::vector<int> order;
    while (!waiting.empty()) {
        const auto ready = std::ranges::find_if(waiting, [](const auto& entry) { return entry.second.empty(); });
        if (ready == waiting.end()) {
            BreakCycle(waiting);
            continue;
        }
        order.push_back(ready->first);
        waiting.erase(ready);
        for (auto& [node, predecessors] : waiting)
            predecessors.erase(order.back());
    }
    return order;
}

} // namespace morvane
