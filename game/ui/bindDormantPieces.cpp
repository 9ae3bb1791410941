/*
 * Passes the one library to the static bind() of six classes in turn; nothing is stored here, so
 * another library needs its own call.
 */
#include "game/ui/bindDormantPieces.hpp"

#include "game/clips/RabbitAni.hpp"
#include "game/ui/Eat.hpp"
#include "game/ui/SelectReceip.hpp"
#include "game/ui/SkipBtn.hpp"
#include "game/ui/common/AbortConfirm.hpp"
#include "game/ui/common/Collections.hpp"

namespace game {

void bindDormantPieces(engine::Library& library) {
    Eat::bind(library);
    SkipBtn::bind(library);
    SelectReceip::bind(library);
    AbortConfirm::bind(library);
    Collections::bind(library);
    RabbitAni::bind(library);
}

}  // namespace game
