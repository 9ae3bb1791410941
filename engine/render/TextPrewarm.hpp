#pragma once
// Private to engine/render: texts of screens about to show, laid out ahead in
// the spare time at the end of window frames, a little each frame, so that
// the frame that first shows a screen finds its layouts ready.
#include <cstddef>
#include <deque>
#include <string>

#include "engine/render/TextPainter.hpp"

namespace engine {
class DisplayObject;
}

namespace engine::render::detail {

class TextPrewarm {
public:
    // Queues every text of the subtree, shown or not (a screen that comes in
    // behind a fade is hidden until it shows). Texts and their looks are
    // copied at once, so nothing of the tree is held; at most
    // TextPainter::MAX_PREPARED wait.
    void add(const DisplayObject& root);
    // Lays queued texts out until `budgetMs` of this call is spent, one new
    // layout at least while any waits. A busy frame (one that built a
    // screen or made kept rasters) is left alone, up to MAX_SKIPPED_FRAMES
    // in a row, so that the layouts go into the ordinary frames.
    void run(TextPainter& painter, double budgetMs, bool busyFrame);
    static constexpr int MAX_SKIPPED_FRAMES = 12;
    std::size_t pending() const { return texts_.size(); }

    struct Text {
        std::string text;
        TextLook look;
    };

private:
    std::deque<Text> texts_;
    int skipped_ = 0;
};

}  // namespace engine::render::detail
