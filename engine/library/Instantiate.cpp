/*
 * Turns a symbol definition into a live display object, choosing by its kind. Images go through an
 * image factory and clips through the class bound to their name; both fall back to a plain object
 * when that yields nothing. Children are not made here directly: the timeline given to a clip has
 * placements whose create functions call instantiate again with the same context.
 */
#include "engine/library/Definitions.hpp"

#include <memory>

#include "engine/display/MovieClip.hpp"
#include "engine/display/Shape.hpp"
#include "engine/system/Trace.hpp"

namespace engine::library {

Library::ImageFactory& defaultImageFactory() {
    static Library::ImageFactory f;
    return f;
}

namespace {

// A grey box of the image's size: what an image shows before the renderer
// installs its factory (and in headless tests).
std::shared_ptr<DisplayObject> placeholderImage(const ImageLeaf& leaf) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0xCCCCCC, 1);
    s->graphics().drawRect(0, 0, leaf.width, leaf.height);
    s->graphics().endFill();
    return s;
}

}  // namespace

std::shared_ptr<TextField> makeTextField(const TextDef& def, bool measure) {
    auto t = std::make_shared<TextField>();
    t->setText(def.text);
    t->setFormat(def.format);
    double w = def.width, h = def.height;
    // Measuring needs the text and format set above; without it the field keeps its own default
    // width. A missing height comes from the font size: size 20 gives 20 * 1.25 + 4 = 29.
    if (w <= 0 && measure) w = t->textWidth() + 4;
    if (h <= 0) h = def.format.size * 1.25 + 4;
    t->setBoxSize(w > 0 ? w : t->boxWidth(), h);
    t->wordWrap = def.wordWrap;
    t->multiline = def.multiline;
    return t;
}

std::shared_ptr<DisplayObject> instantiate(const std::shared_ptr<const SymbolDef>& def,
                                           const std::shared_ptr<CreationContext>& ctx) {
    switch (def->kind) {
        case Kind::Shape: {
            auto s = std::make_shared<Shape>();
            s->graphics() = def->shape.graphics;
            return s;
        }
        case Kind::Text:
            return makeTextField(def->text, true);
        case Kind::Image: {
            std::shared_ptr<DisplayObject> obj;
            // A factory of the context that returns null leads to the placeholder, not to the
            // default factory.
            if (ctx->imageFactory) obj = ctx->imageFactory(def->image);
            else if (defaultImageFactory()) obj = defaultImageFactory()(def->image);
            if (!obj) obj = placeholderImage(def->image);
            return obj;
        }
        case Kind::Clip: {
            std::shared_ptr<MovieClip> clip;
            auto b = ctx->bindings.find(def->name);
            // A name bound to an empty function counts as unbound here and gives a plain clip
            // without a trace.
            if (b != ctx->bindings.end() && b->second) {
                clip = b->second();
                if (!clip)
                    system::trace("Library: the class bound to symbol '" + def->name +
                                  "' made nothing; a plain clip stands in");
            }
            if (!clip) clip = std::make_shared<MovieClip>();
            clip->setMouseEnabled(def->mouseEnabled);
            clip->setMouseChildren(def->mouseChildren);
            // onCreated comes last, so a bound class finds its mouse flags and timeline already
            // set.
            clip->setTimeline(def->timeline);
            clip->onCreated();
            return clip;
        }
    }
    return nullptr;
}

}  // namespace engine::library
