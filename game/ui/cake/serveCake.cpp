/*
 * Puts the picture stored in GameData by the decoration step on the hall's plate or the eating
 * plate. Both functions return an empty sequence, and without a picture they leave the plate
 * untouched.
 */
#include "game/ui/cake/serveCake.hpp"

#include "engine/display/Bitmap.hpp"
#include "engine/system/Trace.hpp"
#include "game/vo/GameData.hpp"

namespace game {
namespace {

// The hall's plate shows the cake smaller than it was decorated.
constexpr double kHallScale = 0.5;

}  // namespace

engine::tween::Sequence cakeOnHallPlate(const std::shared_ptr<engine::MovieClip>& holder) {
    if (!GameData::cake) {
        engine::system::trace("Hall: no cake picture to serve");
        return {};
    }
    holder->removeChildren();
    auto picture = std::make_shared<engine::Bitmap>(GameData::cake, true);
    // Scaled before the width is read: 400 pixels become 200, so x = -100 centres the picture on
    // the holder's origin.
    picture->setScale(kHallScale);
    picture->setX(-picture->width() / 2);
    picture->setY(GameData::cakeAt.y);
    holder->addChild(picture);
    return {};
}

engine::tween::Sequence cakeOnEatingPlate(const std::shared_ptr<engine::MovieClip>& layer) {
    if (!GameData::cake) {
        engine::system::trace("Eat: no cake picture to serve");
        return {};
    }
    auto picture = std::make_shared<engine::Bitmap>(GameData::cake, true);
    picture->setX(GameData::cakeAt.x);
    picture->setY(GameData::cakeAt.y);
    layer->addChild(picture);
    // Limits the picture to the shape of "maskView"; if that child is missing, the picture stays
    // unmasked and a trace tells of it.
    picture->mask = layer->getChildByName("maskView");
    if (!picture->mask) engine::system::trace("Eat: the plate has no clip 'cake/maskView'");
    return {};
}

}  // namespace game
