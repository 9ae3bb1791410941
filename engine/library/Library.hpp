#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/DisplayObject.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/display/TextField.hpp"

namespace engine {

// What the data says about an image leaf: the PNG file and the size it shows
// at (the file's own size when the data gives none and the loader knows it).
struct ImageLeaf {
    std::string symbol;               // for messages
    std::filesystem::path file;       // absolute path of the PNG
    double width = 0, height = 0;     // display size in pixels (0: the file's size)
    // The PNG's bytes when the library was read from memory (a downloaded
    // package); `file` is then the entry's name inside the package.
    std::shared_ptr<const std::string> bytes;
};

// Files held in memory by name ('/'-separated, relative), for a library that
// was never on disk.
using MemoryFiles = std::map<std::string, std::shared_ptr<const std::string>, std::less<>>;

struct PackageLimits;

// How big a clip library from outside (a downloaded package) may make what it
// describes. The text of a package is small, but a few hundred bytes can ask
// for billions of frames or, by nesting, billions of objects in one create.
// A library over a limit is refused like any invalid one: an error naming
// the symbol and the limit. The game's own library is far inside each.
struct ClipLimits {
    int maxFramesPerClip = 10000;
    // Children shown together on one frame of one clip.
    int maxChildrenPerFrame = 500;
    // Clips inside clips, the outermost and the leaves included.
    int maxNestingDepth = 32;
    // Display objects one instance can hold at once: itself, and every child
    // of every frame of it and of its children, all the way down.
    std::uint64_t maxObjectsPerCreate = 50000;
    // One library file's JSON text, and how deep its arrays and objects nest
    // (a file's outer object is one level). Both are checked on the text
    // before it is parsed, so neither the parser's tree nor any recursive walk
    // of it meets a value deeper than this, and a small compressed package
    // cannot become a tree of hundreds of megabytes.
    std::size_t maxTextBytes = 1u << 20;
    int maxJsonDepth = 64;
};

// A clip library: symbols loaded from JSON files (docs/clip-library.md), made
// into display objects by name.
//
// - A clip symbol becomes a MovieClip (or the class bound to its name); a
//   shape symbol a Shape; a text symbol a TextField; an image symbol what the
//   image factory makes (a Bitmap once the renderer installs its factory; a
//   grey placeholder Shape of the image's size before).
// - Binding: bindClass("Hall", factory) makes every creation of "Hall", by
//   code or by a parent's timeline, construct that class; the library then
//   gives it its timeline (frame 1's children are built) and calls onCreated().
// - Every instance keeps the immutable definitions it was made from alive, so
//   a Library may be destroyed while its clips are still shown.
// Several libraries may exist side by side (a downloaded package is another one).
class Library {
public:
    using ClipFactory = std::function<std::shared_ptr<MovieClip>()>;
    using ImageFactory = std::function<std::shared_ptr<DisplayObject>(const ImageLeaf&)>;

    Library();
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // One file's text and the name used in messages.
    struct Source {
        std::string fileName;
        std::string text;
        std::filesystem::path baseDir;  // where its image paths are relative to
        // When set, image paths (baseDir / file) are looked up here instead of
        // on disk.
        std::shared_ptr<const MemoryFiles> files = nullptr;
    };
    // Loads and validates the sources together (symbols may refer to each other
    // across them, and to symbols loaded before). Nothing is added when any
    // error is found; every error is returned, each naming file and symbol.
    // Nothing in the data makes it throw: a number the JSON reader cannot
    // hold, or any other exception while a file is parsed or read, is one
    // more error naming the file (and the symbol being read).
    std::vector<std::string> load(const std::vector<Source>& sources);
    // The same, refusing anything over `limits` (for libraries from outside).
    std::vector<std::string> load(const std::vector<Source>& sources, const ClipLimits& limits);
    // Every *.json directly in the folder, in name order.
    std::vector<std::string> loadFolder(const std::filesystem::path& folder);
    std::vector<std::string> loadFile(const std::filesystem::path& file);
    // A package: a zip archive held in memory whose *.json entries (in name
    // order) are library files and whose other entries are their images. It
    // is read in memory only, never unpacked; an archive that
    // readZipPackage refuses (unsafe entry names, links, sizes beyond
    // `limits`) loads nothing and gives its reason (engine/library/ZipPackage.hpp).
    // Its library files are held to `clipLimits`.
    std::vector<std::string> loadPackage(std::string_view archive, const PackageLimits& limits,
                                         const ClipLimits& clipLimits = {});
    std::vector<std::string> loadPackage(std::string_view archive);
    // Forgets every symbol (bindings stay).
    void clearSymbols();

    bool has(std::string_view symbol) const;
    std::vector<std::string> symbolNames() const;
    // A new instance, or null (traced, naming the symbol) when there is none.
    std::shared_ptr<DisplayObject> create(std::string_view symbol) const;
    template <class T>
    std::shared_ptr<T> create(std::string_view symbol) const {
        auto obj = create(symbol);
        auto typed = std::dynamic_pointer_cast<T>(obj);
        if (obj && !typed) traceWrongClass(symbol);
        return typed;
    }
    // Creates a clip symbol as a MovieClip (null when missing or not a clip).
    std::shared_ptr<MovieClip> createClip(std::string_view symbol) const { return create<MovieClip>(symbol); }

    // The symbol's screen is about to be made: the texts it can show (its
    // text leaves and those of every clip placed in it, on any frame; of a
    // caption only the text of `captionFrame`, or of frame 1 when it has no
    // such frame) go to TextField::prepareTexts, so their layouts are ready
    // when it shows. A text whose box the data leaves to the text's width is
    // prepared in the default box (its fonts get ready, not its exact
    // layout). Creates nothing; no game class runs. At most
    // MAX_PREPARED_TEXTS texts.
    void prepareTexts(std::string_view symbol, int captionFrame) const;
    static constexpr std::size_t MAX_PREPARED_TEXTS = 1024;

    // Binds a C++ class (a MovieClip subclass) to a clip symbol name. A
    // binding may come before or after the symbol is loaded; rebinding replaces.
    void bindClass(std::string symbol, ClipFactory factory);
    template <class T>
    void bindClass(std::string symbol) {
        bindClass(std::move(symbol), [] { return std::make_shared<T>(); });
    }
    void unbindAll();
    bool isBound(std::string_view symbol) const;

    // Replaces how image leaves are made (the renderer installs one that loads
    // the PNG). Applies to every library that has no factory of its own.
    static void setDefaultImageFactory(ImageFactory f);
    void setImageFactory(ImageFactory f);

    // The process-wide library the game draws its clips from.
    static Library& main();

    struct Impl;

private:
    static void traceWrongClass(std::string_view symbol);
    static std::vector<std::string> loadInto(Impl& impl, const std::vector<Source>& sources, const ClipLimits* limits);
    std::shared_ptr<Impl> impl_;
};

}  // namespace engine
