#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/ReleaseDrop.hpp"
#include "game/ui/families/SauceChoice.hpp"

namespace game {

// Step 4 of the spaghetti, the meat sauce and the sauce: the plate rises
// in; a little later the meat-sauce pan comes from the right and, dropped
// anywhere (ReleaseDrop), flies over the plate and pours its sauce onto it;
// then the sauce tray comes from the left and the player picks black pepper
// sauce (1), chili (2) or mustard (3) and pours it over the dish as often as
// they like (SauceChoice); each pick writes GameData::yimianType and the
// chili and mustard flags. Done: the plate's sauce at full strength, the
// coffee and the fork slide in, stars at the row's done.starsAt,
// "意面step4结束", the end. Hint owner "yimian4".
class YiMianTask4 : public SubTaskBase {
public:
    static constexpr int STEP_ROU_JIANG = 1;
    static constexpr int STEP_SELECT = 2;
    static constexpr int STEP_END = 3;

    using SubTaskBase::SubTaskBase;

    void setup() override;
    void start() override;
    void tick(const TickInfo& info) override;

    ReleaseDropMember meatSauceRow();
    SauceChoiceMember sauceRow();

    std::shared_ptr<engine::MovieClip> diskView, rouJiangAni, tools, dao, btnDone, coffee, chazi;
    // The plate's meat sauce, its sauce layer and the blobs' container; the
    // sauce in the pan.
    std::shared_ptr<engine::DisplayObject> rouJiang, panJiang;
    std::shared_ptr<engine::MovieClip> jiang;
    std::shared_ptr<engine::DisplayObjectContainer> container;

    std::shared_ptr<ReleaseDrop> meatSauce;
    std::shared_ptr<SauceChoice> sauce;

protected:
    void onDestroy() override;

private:
    void onPanIn();
    void onPanArrived();
    void onMeatSauceOnPlate();
    void onDone();
};

}  // namespace game
