/*
 * Gathers the texts of display subtrees into one queue, then drains it from the front over later
 * calls, each within a time budget.
 */
#include "engine/render/TextPrewarm.hpp"

#include <chrono>

#include "engine/display/DisplayObjectContainer.hpp"
#include "engine/display/TextField.hpp"
#include "engine/render/TextFieldLook.hpp"

namespace engine::render::detail {

namespace {

void collectTexts(const DisplayObject& o, std::deque<TextPrewarm::Text>& out) {
    // Texts still waiting from earlier calls count towards the cap, and whatever exceeds it is
    // dropped, not deferred.
    if (out.size() >= TextPainter::MAX_PREPARED) return;
    if (const TextField* tf = o.asTextField()) {
        if (!tf->text().empty()) out.push_back({tf->text(), textLook(*tf)});
        return;
    }
    if (auto* c = o.asContainer())
        for (auto& child : c->children()) collectTexts(*child, out);
}

}  // namespace

void TextPrewarm::add(const DisplayObject& root) { collectTexts(root, texts_); }

void TextPrewarm::run(TextPainter& painter, double budgetMs, bool busyFrame) {
    if (texts_.empty()) return;
    // With texts waiting, twelve busy calls in a row return here; the thirteenth works and
    // restarts the count.
    if (busyFrame && skipped_ < MAX_SKIPPED_FRAMES) {
        ++skipped_;
        return;
    }
    skipped_ = 0;
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration<double, std::milli>(budgetMs);
    bool laidOut = false;
    // Cached texts leave laidOut false, so they are used up even past the deadline; a budget of 0
    // still allows one new layout.
    while (!texts_.empty() && (!laidOut || Clock::now() < end)) {
        const Text t = std::move(texts_.front());
        texts_.pop_front();
        if (!painter.isCached(t.text, t.look)) laidOut = true;
        if (!painter.prepare(t.text, t.look)) {
            // The painter holds as many prepared layouts as it may: the rest
            // would only wait in vain.
            texts_.clear();
            return;
        }
    }
}

}  // namespace engine::render::detail
