#pragma once
#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/events/Event.hpp"

namespace game {

// The event of every application notice that carries a payload ("JumpRecipe",
// "CustomerEvent", "Cutter", ...). `_data` is free-form: a bare value (a food id,
// an item number, a point, a display object) or an ExEvent::Object of named
// values, whose "action" key, when present, names what happened.
//
// Reading: data<int>() for a bare value, field<engine::Point>("pt") for a key of
// an object payload; both give null when the payload holds something else.
class ExEvent : public engine::Event {
public:
    using Object = std::map<std::string, std::any, std::less<>>;

    explicit ExEvent(std::string type, std::any data = {}, bool bubbles = false, bool cancelable = false)
        : engine::Event(std::move(type), bubbles, cancelable), _data(std::move(data)) {}

    // Same type, payload, bubbles and cancelable.
    std::unique_ptr<engine::Event> clone() const override { return std::make_unique<ExEvent>(*this); }

    template <class T>
    const T* data() const {
        return std::any_cast<T>(&_data);
    }

    template <class T>
    const T* field(std::string_view key) const {
        const Object* obj = data<Object>();
        if (!obj) return nullptr;
        auto it = obj->find(key);
        return it == obj->end() ? nullptr : std::any_cast<T>(&it->second);
    }

    // The "action" key of an object payload as text; empty when there is none.
    std::string action() const {
        if (const auto* a = field<std::string>("action")) return *a;
        if (const auto* a = field<const char*>("action")) return *a ? std::string(*a) : std::string();
        return {};
    }

    std::any _data;
};

}  // namespace game
