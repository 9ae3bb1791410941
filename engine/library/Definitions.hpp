#pragma once
// Private to engine/library: what a loaded symbol is (its definition), and
// making display objects from definitions.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Graphics.hpp"
#include "engine/display/TextField.hpp"
#include "engine/display/Timeline.hpp"
#include "engine/library/Library.hpp"

namespace engine::library {

struct ShapeDef {
    Graphics graphics;
};

struct TextDef {
    std::string text;
    TextFormat format;
    double width = 0, height = 0;
    bool wordWrap = false;
    bool multiline = false;
};

enum class Kind { Clip, Shape, Text, Image };

// What creation needs besides the definitions: class bindings and the image
// factory. Shared by the library and every placement it built, so creation
// by a parent's timeline sees bindings made after loading.
struct CreationContext {
    std::map<std::string, Library::ClipFactory, std::less<>> bindings;
    Library::ImageFactory imageFactory;
};

struct SymbolDef {
    std::string name;
    std::string file;
    Kind kind = Kind::Clip;
    std::shared_ptr<Timeline> timeline;  // clips
    bool mouseEnabled = true;
    bool mouseChildren = true;
    ShapeDef shape;
    TextDef text;
    ImageLeaf image;
    // Measured at load: clips inside clips down to the leaves (a leaf is 1),
    // and the display objects one instance can hold at once (itself and
    // every placement of every frame, all the way down; saturating).
    int depth = 1;
    std::uint64_t objects = 1;
    // A caption: one frame per language (1 English, 2 simplified Chinese,
    // 3 traditional Chinese).
    bool caption = false;
    // What each placement of the timeline creates, by placement index (set
    // when the library links its symbols).
    std::vector<std::shared_ptr<const SymbolDef>> children;
};

// A child of a clip being loaded: a symbol it names (linked once every file
// is read) or an inline leaf, for the placement at index `placement`.
struct PendingChild {
    std::string symbolRef;                 // empty for inline leaves
    std::shared_ptr<SymbolDef> inlineDef;  // inline leaf
    std::size_t placement = 0;
};

struct PendingSymbol {
    std::shared_ptr<SymbolDef> def;
    std::vector<PendingChild> children;
};

// The image factory set for every library (the renderer's).
Library::ImageFactory& defaultImageFactory();

// A text field of the definition. A box the data leaves to the text's size is
// measured when `measure` is set, else it keeps the default size.
std::shared_ptr<TextField> makeTextField(const TextDef& def, bool measure);

// A new display object of the definition.
std::shared_ptr<DisplayObject> instantiate(const std::shared_ptr<const SymbolDef>& def,
                                           const std::shared_ptr<CreationContext>& ctx);

}  // namespace engine::library
