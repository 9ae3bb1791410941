#pragma once

namespace engine {
class Library;
}

namespace game {

// Binds the classes of the pieces that no road of the game flow opens: the
// eating scene (Eat), the skip button (SkipBtn, placed inside the customer
// clips), the test recipe list (SelectReceip, placed in the hall), the skip
// confirmation (AbortConfirm), the collection overlay (Collections) and the
// waiter's clip (RabbitAni). Call it before any clip that holds one of them
// is made.
void bindDormantPieces(engine::Library& library);

}  // namespace game
