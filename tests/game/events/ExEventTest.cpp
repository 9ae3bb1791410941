/*
 * Checks that ExEvent carries a typed payload, either a bare value or an object of named fields,
 * through cloning and bubbling. Reading with the wrong type or from the wrong kind of payload
 * gives a null pointer, or an empty action, so callers test the result before they use it.
 */
#include "game/events/ExEvent.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/display/Geometry.hpp"
#include "engine/display/Sprite.hpp"

namespace {

using game::ExEvent;

TEST(ExEvent, CloneKeepsTypeFlagsAndPayload) {
    ExEvent e("CLICK_EFFECT", ExEvent::Object{{"pt", engine::Point{3, 4}}, {"action", std::string("tap")}}, true,
              true);
    std::unique_ptr<engine::Event> copy = e.clone();
    auto* ex = copy->as<ExEvent>();
    // Not null only if the clone is a full ExEvent and was not cut down to the base event.
    ASSERT_NE(ex, nullptr);
    EXPECT_EQ(ex->type(), "CLICK_EFFECT");
    EXPECT_TRUE(ex->bubbles());
    EXPECT_TRUE(ex->cancelable());
    ASSERT_NE(ex->field<engine::Point>("pt"), nullptr);
    EXPECT_EQ(*ex->field<engine::Point>("pt"), (engine::Point{3, 4}));
    EXPECT_EQ(ex->action(), "tap");
}

TEST(ExEvent, BareValuesAndWrongKinds) {
    ExEvent food("JumpRecipe", 7);
    EXPECT_FALSE(food.bubbles());
    ASSERT_NE(food.data<int>(), nullptr);
    EXPECT_EQ(*food.data<int>(), 7);
    EXPECT_EQ(food.data<double>(), nullptr);
    EXPECT_EQ(food.field<int>("rid"), nullptr);  // not an object payload
    EXPECT_EQ(food.action(), "");

    ExEvent customer("CustomerEvent", ExEvent::Object{{"action", "LeaveComplete"}});  // a literal also reads
    EXPECT_EQ(customer.action(), "LeaveComplete");

    auto item = std::make_shared<engine::Sprite>();
    // Stored as a pointer to the base class, because data() must be asked for the type that was
    // stored; an int is likewise not found as a double.
    ExEvent drop("Drop", std::shared_ptr<engine::DisplayObject>(item));
    EXPECT_EQ(*drop.data<std::shared_ptr<engine::DisplayObject>>(), item);
}

TEST(ExEvent, BubblesToTheRootWithItsPayload) {
    auto root = std::make_shared<engine::Sprite>();
    auto child = std::make_shared<engine::Sprite>();
    root->addChild(child);
    int heard = 0;
    auto id = root->addEventListener("JumpRecipe", [&](engine::Event& e) {
        auto* ex = e.as<ExEvent>();
        // A failure here leaves only the listener, but heard then stays 0 and the check after the
        // dispatch fails too.
        ASSERT_NE(ex, nullptr);
        heard = *ex->field<int>("rid");
    });
    child->dispatchEvent(ExEvent("JumpRecipe", ExEvent::Object{{"rid", 4}}, true));
    EXPECT_EQ(heard, 4);
    root->removeEventListener("JumpRecipe", id);
}

}  // namespace
