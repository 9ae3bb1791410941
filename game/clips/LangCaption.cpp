/*
 * Binds caption symbols by name prefix and, on creation, stops each caption on its language frame.
 */
#include "game/clips/LangCaption.hpp"

#include "engine/library/Library.hpp"
#include "game/vo/GameData.hpp"

namespace game {

void LangCaption::bindPrefix(engine::Library& library, std::string_view prefix) {
    for (const std::string& name : library.symbolNames()) {
        if (name.starts_with(prefix)) library.bindClass<LangCaption>(name);
    }
}

void LangCaption::onCreated() {
    MovieClip::onCreated();
    int lang = GameData::lang;
    // With three frames, language 2 shows frame 2, while 0 or 4 shows frame 1.
    gotoAndStop(lang >= 1 && lang <= totalFrames() ? lang : 1);
}

}  // namespace game
