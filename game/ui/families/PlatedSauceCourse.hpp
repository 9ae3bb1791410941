#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/MovieClip.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/SauceChoice.hpp"

namespace game {

// The sauce step of the plated dishes (the cod's XueYuTask3, the wrap's
// MacoTask4): a SauceChoice of black pepper (1), chili (2) and mustard (3)
// over the dish on its plate `diskView` (sauce layer `jiang`, blobs into
// `jiangC.container`), from presets::sauceOnPlate(). At start() the start
// label; the plate rises at once and the tray follows, both fading in.
// Every pick writes the dish's result and the chili and mustard flags (the
// last pick wins). Done, shown from the first pick, writes the result again
// from the plate's sauce layer, slides the side dishes in one after the
// other, shows the stars, and the step ends.
//
// `step`: STEP_READY before the first pick, STEP_DAO while a bottle is held,
// STEP_END otherwise.
class PlatedSauceCourse : public SubTaskBase {
public:
    static constexpr int STEP_READY = 1;
    static constexpr int STEP_DAO = 4;
    static constexpr int STEP_END = 5;

    struct Config {
        // The view's side dishes, hidden until Done.
        std::vector<std::string> sides;
        std::string startLabel;
        // Writes the dish's result for sauce n.
        std::function<void(int)> writeResult;
    };

    PlatedSauceCourse(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData, Config config);

    void setup() override;
    void start() override;
    void tick(const TickInfo& info) override;

    // The dish's member row of the sauce family.
    SauceChoiceMember sauceRow();
    const Config& config() const { return config_; }

    std::shared_ptr<engine::MovieClip> diskView, jiang, container, tools, dao, btnDone;
    std::shared_ptr<SauceChoice> sauce;

protected:
    // What the dish's row changes in the plated sauce (its labels, turns...).
    virtual void adjustRow(SauceChoiceMember& m) {}
    // The side dish of that name (null when the view has none).
    std::shared_ptr<engine::MovieClip> side(const std::string& name) const;
    void onDestroy() override;

private:
    void onDone();

    Config config_;
    std::vector<std::shared_ptr<engine::MovieClip>> sides_;
};

}  // namespace game
