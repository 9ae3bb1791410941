#pragma once
#include <memory>
#include <string>

#include "engine/library/Library.hpp"
#include "engine/system/Trace.hpp"

namespace game {

// A new T made from its symbol in the main library, binding T to the symbol
// first when nothing else bound it. Without the symbol (or when the symbol
// makes another class) the message is traced and an empty T is made instead,
// its onCreated() run, so callers never hold null.
template <class T>
std::shared_ptr<T> makeBoundClip(const char* symbol, const std::string& missingMessage) {
    engine::Library& lib = engine::Library::main();
    if (!lib.isBound(symbol)) lib.bindClass<T>(symbol);
    if (auto clip = lib.create<T>(symbol)) return clip;
    engine::system::trace(missingMessage);
    auto empty = std::make_shared<T>();
    empty->onCreated();
    return empty;
}

}  // namespace game
