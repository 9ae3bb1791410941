/*
 * Binds the book clip to its symbol and sets the two frames where it rests.
 */
#include "game/ui/BookView.hpp"

#include "engine/library/Library.hpp"

namespace game {

void BookView::bind(engine::Library& library) { library.bindClass<BookView>(SYMBOL); }

void BookView::onCreated() {
    MovieClip::onCreated();
    stop();
    auto self = sharedAs<BookView>();
    addFrameScript(1, &BookView::stop, self);
    addFrameScript(OPEN_FRAME, &BookView::stop, self);
}

// Frame 2 lies past the stop script on frame 1.
void BookView::show() { gotoAndPlay(2); }

}  // namespace game
