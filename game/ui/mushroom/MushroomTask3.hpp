#pragma once
#include <memory>

#include "engine/display/MovieClip.hpp"
#include "game/ui/base/SubTaskBase.hpp"
#include "game/ui/families/ShakerChoice.hpp"

namespace game {

// Step 3 of the mushroom soup, the seasoning (a ShakerChoice); it begins in
// its set-up. The bowl slides in from the left, then the tray of shakers
// (white pepper, black pepper, chili); then "马蘑菇汤step3开始" and the
// shakers answer. Each pick writes GameData::soapType (the frame of the
// bowl's `tiaoliao`, which the hall's plate shows) and hasLaJiao (chili) at
// once; shaking over the bowl fades the seasoning in (faster than the
// family's default). Done makes it fully opaque, the tray leaves,
// "马蘑菇汤step3结束" and the step ends, with no star burst. The soup never
// writes hasJieMe.
class MushroomTask3 : public SubTaskBase {
public:
    static constexpr int WHITE_PEPPER = 1;
    static constexpr int BLACK_PEPPER = 2;
    static constexpr int CHILI = 3;

    using SubTaskBase::SubTaskBase;

    void setup() override;
    void tick(const TickInfo& info) override;

    ShakerChoiceMember shakerRow();
    // Whether the bottle's position `p` (view coordinates) lies in the shaking
    // zone over the soup, where shaking seasons it (bounds exclusive).
    static bool inZone(engine::Point p);

    std::shared_ptr<engine::MovieClip> soap, tiaoliao, tools, bottle, btnDone;
    std::shared_ptr<ShakerChoice> shakers;

protected:
    void onDestroy() override;
};

}  // namespace game
