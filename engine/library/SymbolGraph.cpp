#include "engine/library/SymbolGraph.hpp"

#include <algorithm>
#include <functional>
#include <string>

namespace engine::library {

void checkSymbolGraph(std::map<std::string, PendingSymbol, std::less<>>& fresh, const SymbolLookup& lookup,
                      const ClipLimits* limits, std::vector<std::string>& errors) {
    // References.
    for (auto& [name, pend] : fresh) {
        for (auto& pc : pend.children) {
            if (pc.symbolRef.empty()) continue;
            if (!lookup(pc.symbolRef)) {
                const auto& pl = pend.def->timeline->placements[pc.placement];
                errors.push_back(pend.def->file + ": symbol '" + name + "': child " + std::to_string(pc.placement) +
                                 (pl.name.empty() ? "" : " ('" + pl.name + "')") + ": unknown symbol '" + pc.symbolRef +
                                 "'");
            }
        }
    }
    // Cycles (a clip that contains itself, directly or not), and each new
    // symbol's depth and object count, children first. With limits the walk
    // stops at the depth limit, so a long chain of symbols cannot exhaust the
    // stack, and a nesting that would build too much is refused.
    {
        constexpr std::uint64_t kSaturated = std::uint64_t(1) << 62;
        std::map<std::string, int, std::less<>> state;  // 1 visiting, 2 done
        bool overLimit = false;
        std::function<bool(const std::string&, std::vector<std::string>&)> visit =
            [&](const std::string& n, std::vector<std::string>& chain) -> bool {
            auto f = fresh.find(n);
            if (f == fresh.end()) return true;  // already loaded symbols are acyclic and measured
            int& st = state[n];
            if (st == 2) return true;
            auto path = [&] {
                std::string p;
                for (auto& c : chain) p += c + " > ";
                return p + n;
            };
            if (st == 1) {
                errors.push_back(f->second.def->file + ": symbol '" + n + "': contains itself (" + path() + ")");
                return false;
            }
            auto tooDeep = [&](const SymbolDef& top) {
                errors.push_back(top.file + ": symbol '" + top.name + "': nests deeper than the limit of " +
                                 std::to_string(limits->maxNestingDepth) + " levels (" + path() + ")");
                overLimit = true;
                return false;
            };
            // The outermost symbol of a chain this long is too deep already.
            if (limits && int(chain.size()) >= limits->maxNestingDepth)
                return tooDeep(*fresh.find(chain.front())->second.def);
            st = 1;
            chain.push_back(n);
            bool ok = true;
            auto& def = *f->second.def;
            int depth = 0;
            std::uint64_t objects = 1;
            for (auto& pc : f->second.children) {
                if (!pc.symbolRef.empty() && !visit(pc.symbolRef, chain)) {
                    ok = false;
                    break;
                }
                const auto child = pc.inlineDef ? pc.inlineDef : lookup(pc.symbolRef);
                if (!child) continue;  // an unknown symbol, reported above
                depth = std::max(depth, child->depth);
                objects = std::min(kSaturated, objects + child->objects);
            }
            chain.pop_back();
            st = 2;
            def.depth = depth + 1;
            def.objects = objects;
            if (ok && limits && def.depth > limits->maxNestingDepth) return tooDeep(def);
            if (ok && limits && objects > limits->maxObjectsPerCreate) {
                errors.push_back(def.file + ": symbol '" + n + "': one instance holds " +
                                 (objects == kSaturated ? "more than " : "") + std::to_string(objects) +
                                 " objects, over the limit of " + std::to_string(limits->maxObjectsPerCreate) +
                                 " objects per create");
                overLimit = true;
                ok = false;
            }
            return ok;
        };
        for (auto& [n, p] : fresh) {
            if (overLimit) break;  // one limit is reason enough; the rest would repeat it
            std::vector<std::string> chain;
            if (state[n] == 0) visit(n, chain);
        }
    }
}

}  // namespace engine::library
