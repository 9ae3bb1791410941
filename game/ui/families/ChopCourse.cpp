/*
 * Turns a list of named pieces into a running CutterChop and passes its progress on to the step.
 * setup() has to come before start(), since it gathers the clips and creates chop. From then on
 * chop's callbacks drive the step: a ready ingredient updates step, a finished one shows stars,
 * and the last one completes the task.
 */
#include "game/ui/families/ChopCourse.hpp"

#include "game/ui/families/presets/CutterChopPresets.hpp"

namespace game {

ChopCourse::ChopCourse(std::shared_ptr<engine::MovieClip> view, std::shared_ptr<SavedData> extraData, Config config)
    : SubTaskBase(std::move(view), std::move(extraData)), config_(std::move(config)) {}

void ChopCourse::setup() {
    for (const auto& p : config_.pieces) {
        std::shared_ptr<engine::MovieClip> clip;
        retrieveView({{p.name, clip}});
        savePos(clip);
        // Pushed even when null, so index i means the same piece in clips_ and in config_.pieces.
        clips_.push_back(clip);
    }
    step = config_.firstStep;
    // chopRow() reads clips_ and posObj, so the loop above must be finished. With firstStep 1, the
    // second ingredient has current() 1 and gives step 2.
    chop = CutterChop::create(view, chopRow(), guard<ChopCourse>(&ChopCourse::onIngredientDone),
                              guard<ChopCourse>(&ChopCourse::onChopped),
                              guard<ChopCourse>([](ChopCourse& s) { s.step = s.config_.firstStep + s.chop->current(); }));
}

CutterChopMember ChopCourse::chopRow() {
    CutterChopMember m;
    for (size_t i = 0; i < config_.pieces.size() && i < clips_.size(); ++i) {
        const auto& p = config_.pieces[i];
        engine::Point home;
        if (const auto it = posObj.find(p.name); it != posObj.end()) home = {it->second.x, it->second.y};
        m.ingredients.push_back(p.crumbs ? presets::crumbs(clips_[i], *p.crumbs, home) : presets::tomato(clips_[i], home));
    }
    m.hint = presets::boardHint(config_.hintOwner);
    m.labels.start = config_.startLabel;
    m.labels.end = config_.endLabel;
    adjustRow(m);
    return m;
}

std::shared_ptr<engine::MovieClip> ChopCourse::piece(std::string_view name) const {
    for (size_t i = 0; i < config_.pieces.size() && i < clips_.size(); ++i)
        if (config_.pieces[i].name == name) return clips_[i];
    return nullptr;
}

void ChopCourse::start() { chop->start(); }

void ChopCourse::onIngredientDone() { showStarsAt(chop->member().starsAt); }

void ChopCourse::onChopped() { taskComplete(); }

void ChopCourse::onDestroy() {
    // chop is null until setup() has run.
    if (chop) chop->destroy();
}

}  // namespace game
