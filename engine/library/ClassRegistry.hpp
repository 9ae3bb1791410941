#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/system/Trace.hpp"

namespace engine {

// Class lookup by name: the game registers its step classes (or any family
// built from the same constructor arguments) and creates them by name.
// create() on an unknown name traces "<registry>: no class '<name>'" and
// returns null.
template <class Base, class... Args>
class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<Base>(Args...)>;

    explicit ClassRegistry(std::string label = "ClassRegistry") : label_(std::move(label)) {}

    void add(std::string name, Factory f) { factories_[std::move(name)] = std::move(f); }
    template <class T>
    void add(std::string name) {
        add(std::move(name), [](Args... args) { return std::make_shared<T>(std::forward<Args>(args)...); });
    }
    bool has(std::string_view name) const { return factories_.find(name) != factories_.end(); }
    std::shared_ptr<Base> create(std::string_view name, Args... args) const {
        auto it = factories_.find(name);
        if (it == factories_.end()) {
            system::trace(label_ + ": no class '" + std::string(name) + "'");
            return nullptr;
        }
        return it->second(std::forward<Args>(args)...);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& [n, f] : factories_) out.push_back(n);
        return out;
    }
    void clear() { factories_.clear(); }

private:
    std::string label_;
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace engine
