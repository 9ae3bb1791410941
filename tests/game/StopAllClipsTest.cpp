/*
 * Builds small trees of clips and plain sprites and checks that one call on the top stops the
 * clips below it, also through containers that are not clips. Frame, visibility, alpha and the
 * tree itself must come out unchanged.
 */
#include "game/stopAllClips.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/display/MovieClip.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/display/Timeline.hpp"

namespace {

// Makes a clip with an empty timeline of the given length, enough to play and stop without a
// symbol library.
std::shared_ptr<engine::MovieClip> clip(int frames) {
    auto t = std::make_shared<engine::Timeline>();
    t->symbol = "test";
    t->totalFrames = frames;
    return std::make_shared<engine::MovieClip>(t);
}

TEST(StopAllClips, StopsEveryClipAtEveryDepthAndOnlyStopsThem) {
    // root (clip) -> sprite -> clip a -> sprite -> clip b; root -> clip c (hidden, faded)
    auto root = clip(5);
    auto mid = std::make_shared<engine::Sprite>();
    auto a = clip(5);
    auto deep = std::make_shared<engine::Sprite>();
    auto b = clip(5);
    auto c = clip(5);
    root->addChild(mid);
    mid->addChild(a);
    a->addChild(deep);
    deep->addChild(b);
    root->addChild(c);
    // Hidden and faded on purpose: the walk must reach this clip too, without showing it again or
    // changing its alpha.
    c->setVisible(false);
    c->setAlpha(0.4);
    for (auto& m : {root, a, b, c}) {
        m->gotoAndPlay(3);
        ASSERT_TRUE(m->isPlaying());
    }
    // A copy taken before the call, so children added, removed or reordered by it would show up in
    // the comparison.
    const auto childrenBefore = root->children();

    game::stopAllClips(root);

    for (auto& m : {root, a, b, c}) {
        EXPECT_FALSE(m->isPlaying());
        EXPECT_EQ(m->currentFrame(), 3);  // stopped where it was
    }
    EXPECT_FALSE(c->visible());
    EXPECT_DOUBLE_EQ(c->alpha(), 0.4);
    EXPECT_EQ(root->children(), childrenBefore);
    EXPECT_EQ(b->parent(), deep.get());
}

TEST(StopAllClips, AContainerThatIsNoClipOnlyHasItsClipsStopped) {
    auto s = std::make_shared<engine::Sprite>();
    auto a = clip(2);
    s->addChild(a);
    game::stopAllClips(s);
    EXPECT_FALSE(a->isPlaying());
    // An empty pointer must be accepted without a crash.
    game::stopAllClips(std::shared_ptr<engine::DisplayObject>{});  // nothing to do
}

}  // namespace
