#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/MovieClip.hpp"
#include "game/controller/HintOwner.hpp"
#include "game/effect/ParticleSystem.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/CutterChop.hpp"

namespace game {

// The chopping step of the salad (ShaLaTask1), the spaghetti (YiMianTask1)
// and the wrap (MacoTask2): a CutterChop of the view's ingredients in their
// order, each at its editor place, under the board hint; stars after each
// ingredient, the step's end after the last. `step` is firstStep plus the
// index of the ingredient on the board. A dish step names its ingredients
// and labels in a Config and adjusts the row where it differs.
class ChopCourse : public SubTaskBase {
public:
    struct Config {
        // An ingredient: the view's child of that name and the crumbs it
        // sprays (none: the tomato, with its own cut sound and splash).
        struct Piece {
            std::string name;
            std::optional<ParticleSystem::ItemClass> crumbs;
        };
        std::vector<Piece> pieces;
        HintOwner hintOwner;
        std::string startLabel;
        std::string endLabel;
        int firstStep = 1;
    };

    ChopCourse(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData, Config config);

    void setup() override;
    void start() override;

    // The dish's member row of the chopping family.
    CutterChopMember chopRow();
    const Config& config() const { return config_; }

    std::shared_ptr<CutterChop> chop;

protected:
    // The ingredient of that name (null when the view has none).
    std::shared_ptr<engine::MovieClip> piece(std::string_view name) const;
    virtual void adjustRow(CutterChopMember& m) {}
    void onDestroy() override;

private:
    void onIngredientDone();
    void onChopped();

    Config config_;
    std::vector<std::shared_ptr<engine::MovieClip>> clips_;
};

}  // namespace game
