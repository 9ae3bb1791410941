#include <cmath>
#include <map>
#include <utility>

#include "engine/display/Bitmap.hpp"
#include "engine/display/BitmapData.hpp"
#include "engine/display/Shape.hpp"
#include "engine/display/TextField.hpp"
#include "engine/library/Library.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/TextFieldLook.hpp"
#include "engine/system/SystemServices.hpp"
#include "engine/system/Trace.hpp"

namespace engine::render {

namespace {

// Pictures are shared per file and display size while something shows them.
// Pictures held in memory (a downloaded package) are shared per byte buffer:
// the entry keeps the buffer weakly, so a freed buffer whose address is reused
// never matches.
struct MemoryPicture {
    std::weak_ptr<const std::string> bytes;
    std::weak_ptr<BitmapData> bitmap;
};

std::shared_ptr<BitmapData> picture(const ImageLeaf& leaf) {
    static std::map<std::pair<std::string, std::pair<int, int>>, std::weak_ptr<BitmapData>> loaded;
    static std::map<std::pair<const void*, std::pair<int, int>>, MemoryPicture> inMemory;
    int w = int(std::lround(leaf.width)), h = int(std::lround(leaf.height));
    auto key = std::make_pair(leaf.file.string(), std::make_pair(w, h));
    auto memoryKey = std::make_pair(static_cast<const void*>(leaf.bytes.get()), std::make_pair(w, h));
    if (leaf.bytes) {
        if (auto it = inMemory.find(memoryKey); it != inMemory.end() && it->second.bytes.lock() == leaf.bytes)
            if (auto bmp = it->second.bitmap.lock()) return bmp;
    } else if (auto it = loaded.find(key); it != loaded.end()) {
        if (auto bmp = it->second.lock()) return bmp;
    }
    std::string error;
    auto bmp = leaf.bytes ? BitmapData::fromPngBytes(*leaf.bytes, leaf.file.generic_string(), &error)
                          : BitmapData::fromPng(leaf.file.string(), &error);
    if (!bmp) {
        system::trace("Library: image of symbol \"" + leaf.symbol + "\" not loaded: " + error);
        return nullptr;
    }
    // A picture shown at another size is resampled once, so the timeline's
    // transforms of the leaf stay the artist's.
    if (w > 0 && h > 0 && (w != bmp->width() || h != bmp->height())) {
        auto scaled = std::make_shared<BitmapData>(w, h, true, 0);
        scaled->draw(*bmp, Matrix{double(w) / bmp->width(), 0, 0, double(h) / bmp->height(), 0, 0}, std::nullopt, true);
        bmp = scaled;
    }
    if (leaf.bytes) {
        std::erase_if(inMemory, [](const auto& e) { return e.second.bytes.expired() || e.second.bitmap.expired(); });
        inMemory[memoryKey] = MemoryPicture{leaf.bytes, bmp};
    } else {
        loaded[key] = bmp;
    }
    return bmp;
}

std::shared_ptr<DisplayObject> makeImage(const ImageLeaf& leaf) {
    if (auto bmp = picture(leaf)) return std::make_shared<Bitmap>(bmp, true);
    // A missing picture shows as a grey box of its size, so the layout stays usable.
    auto box = std::make_shared<Shape>();
    box->graphics().beginFill(0x999999);
    box->graphics().drawRect(0, 0, leaf.width > 0 ? leaf.width : 64, leaf.height > 0 ? leaf.height : 64);
    box->graphics().endFill();
    return box;
}

}  // namespace

TextLook textLook(const TextField& tf) {
    const TextFormat& f = tf.format();
    TextLook look;
    look.font = f.font;
    look.language = system::SystemServices::current().capabilities().language;
    look.size = f.size;
    look.color = f.color;
    look.bold = f.bold;
    look.align = f.align == engine::TextAlign::Center  ? TextAlign::Center
                 : f.align == engine::TextAlign::Right ? TextAlign::Right
                                                       : TextAlign::Left;
    double inner = std::max(0.0, tf.boxWidth() - 2 * kTextGutter);
    look.boxWidth = inner;
    if (tf.wordWrap) look.wrapWidth = inner;
    return look;
}

void installDisplayServices() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    TextField::setMeasurer([](const TextField& tf) {
        TextMetrics m = TextPainter::shared().measure(tf.text(), textLook(tf));
        return Point{m.width, m.height};
    });
    TextField::setPreparer([](const DisplayObject& root) { Renderer::shared().prepareTexts(root); });
    Library::setDefaultImageFactory(makeImage);
}

}  // namespace engine::render
