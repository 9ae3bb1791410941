#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/display/MovieClip.hpp"
#include "engine/library/ClassRegistry.hpp"
#include "game/ui/base/SubTaskBase.hpp"

namespace game {

// The step classes by name, so a dish task builds step N from its class name
// prefix and N ("ui/cake/CakeTask" and 2 give "ui/cake/CakeTask2").
//
// Register a dish's steps from the dish task's own source file (a file-scope
// `StepRegistry::Add<CakeTask2> reg("ui/cake/CakeTask2");` or a call in the
// dish's bind function): the game is a static library, and a registration in
// a file nothing else refers to would be left out by the linker.
class StepRegistry {
public:
    using Registry = engine::ClassRegistry<SubTaskBase, std::shared_ptr<engine::MovieClip>, std::shared_ptr<SavedData>>;

    StepRegistry() = delete;

    // Registers T (built with SubTaskBase::create<T>(view, extraData)) under `name`.
    template <class T>
        requires std::derived_from<T, SubTaskBase>
    static void add(std::string name) {
        registry().add(std::move(name), [](std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> data)
                                            -> std::shared_ptr<SubTaskBase> {
            return SubTaskBase::create<T>(std::move(view), std::move(data));
        });
    }
    static bool has(std::string_view name) { return registry().has(name); }
    // A new step of that class, or null (traced) when none is registered.
    static std::shared_ptr<SubTaskBase> create(std::string_view name, std::shared_ptr<engine::MovieClip> view,
                                               std::shared_ptr<SavedData> extraData) {
        return registry().create(name, std::move(view), std::move(extraData));
    }

    // A registration made by constructing it (at file scope).
    template <class T>
    struct Add {
        explicit Add(std::string name) { StepRegistry::add<T>(std::move(name)); }
    };

    static Registry& registry() {
        static Registry r("StepRegistry");
        return r;
    }
};

}  // namespace game
