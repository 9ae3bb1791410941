/*
 * Fits the shared PlatedSauceCourse to the wrap: the constructor names the side clip, the start
 * label and where the chosen number is stored, and adjustRow() changes only the end label.
 */
#include "game/ui/macos/MacoTask4.hpp"

#include "game/vo/GameData.hpp"

namespace game {

MacoTask4::MacoTask4(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData)
    : PlatedSauceCourse(std::move(view), std::move(extraData),
                        {{"coffee"}, "墨西哥卷Step4开始", [](int n) { GameData::macoType = n; }}) {}

void MacoTask4::setup() {
    PlatedSauceCourse::setup();
    coffee = side("coffee");
}

void MacoTask4::adjustRow(SauceChoiceMember& m) { m.labels.end = "墨西哥卷step4结束"; }

}  // namespace game
