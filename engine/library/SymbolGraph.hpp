#pragma once
// Private to engine/library: the checks over the symbols of one load once
// every file is read: unknown symbols, clips that contain themselves, each
// new symbol's depth and object count, and the nesting and object limits of
// a library from outside.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/library/Definitions.hpp"

namespace engine::library {

// A symbol by name among the new ones and those loaded before; null when unknown.
using SymbolLookup = std::function<std::shared_ptr<SymbolDef>(std::string_view)>;

// Adds what is wrong to errors; sets depth and objects of each new symbol.
void checkSymbolGraph(std::map<std::string, PendingSymbol, std::less<>>& fresh, const SymbolLookup& lookup,
                      const ClipLimits* limits, std::vector<std::string>& errors);

}  // namespace engine::library
