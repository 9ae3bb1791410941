/*
 * Reads JSON sources into a table of symbol definitions and makes display objects from that table
 * by name. A load collects what it reads in a local map, checks the symbols together, links each
 * placement to its child definition, and only then moves the definitions into the table, so an
 * error at any point before that leaves the table as it was. Creation passes a definition and the
 * shared context, which holds the class bindings and the image factory, to instantiate. The linked
 * placements capture that same context, so a binding made after loading also reaches children that
 * a parent's timeline creates.
 */
#include "engine/library/Library.hpp"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/display/Sprite.hpp"
#include "engine/library/Definitions.hpp"
#include "engine/library/Parser.hpp"
#include "engine/library/SymbolGraph.hpp"
#include "engine/system/Trace.hpp"

// Loading and linking live here; reading a file's symbols is the parser's
// (Parser.hpp says which file holds which part), checking them together is
// SymbolGraph.cpp's, making objects from them is Instantiate.cpp's.

namespace engine {

using library::Kind;
using library::Parser;
using library::PendingSymbol;
using library::SymbolDef;
using nlohmann::json;

struct Library::Impl {
    // std::less<> lets the lookups below search with a string_view without building a std::string.
    std::map<std::string, std::shared_ptr<SymbolDef>, std::less<>> symbols;
    // Held by shared_ptr because every linked placement captures it, so it can outlive this Impl.
    std::shared_ptr<library::CreationContext> context = std::make_shared<library::CreationContext>();
};

// ---- Library

Library::Library() : impl_(std::make_shared<Impl>()) {}
Library::~Library() = default;

Library& Library::main() {
    // Built on the first call, after which each caller gets the same instance.
    static Library lib;
    return lib;
}

// A null limits pointer means that the caller set none.
std::vector<std::string> Library::load(const std::vector<Source>& sources) { return loadInto(*impl_, sources, nullptr); }

std::vector<std::string> Library::load(const std::vector<Source>& sources, const ClipLimits& limits) {
    return loadInto(*impl_, sources, &limits);
}

namespace {

// One symbol of a file into `pend`; false when it has no kind to read.
bool readSymbol(Parser& ps, const std::string& name, const json& s, PendingSymbol& pend) {
    // The definition is filled in place through pend. The parsers' own results are not looked at
    // here: they report through ps.error, and one entry in that list is enough for loadInto to
    // refuse the whole load.
    pend.def = std::make_shared<SymbolDef>();
    pend.def->name = name;
    pend.def->file = ps.file;
    // Each bool counts as 0 or 1, so a symbol with both 'shape' and 'text' gives 2 and is refused
    // instead of being read as whichever branch comes first.
    int kinds = int(s.contains("shape")) + int(s.contains("text")) + int(s.contains("image")) +
                int(s.contains("caption"));
    if (kinds > 1) {
        ps.error(name, "has more than one of 'shape', 'text', 'image', 'caption'");
        return false;
    }
    if (s.contains("shape")) {
        pend.def->kind = Kind::Shape;
        ps.checkKeys(name, "", s, {"shape"});
        ps.parseShape(name, s["shape"], pend.def->shape);
    } else if (s.contains("text")) {
        pend.def->kind = Kind::Text;
        ps.checkKeys(name, "", s, {"text"});
        ps.parseText(name, s["text"], pend.def->text);
    } else if (s.contains("image")) {
        pend.def->kind = Kind::Image;
        ps.checkKeys(name, "", s, {"image"});
        ps.parseImage(name, s["image"], pend.def->image);
    } else if (s.contains("caption")) {
        library::parseCaption(ps, name, s, pend);
    } else {
        // No leaf key at all means a clip, so a misspelled kind such as 'shpae' ends up in
        // parseClip, whose key list does not contain it.
        library::parseClip(ps, name, s, pend);
    }
    return true;
}

}  // namespace

std::vector<std::string> Library::loadInto(Impl& impl, const std::vector<Source>& sources, const ClipLimits* limits) {
    std::vector<std::string> errors;
    // Staging area for this call. Names here are not yet visible through the Library.
    std::map<std::string, PendingSymbol, std::less<>> fresh;
    for (const auto& src : sources) {
        Parser ps{src.fileName, src.baseDir, errors, src.files.get(), limits};
        // A source that fails is skipped, not fatal, so one call reports the problems of all the
        // sources.
        if (!library::withinTextLimits(ps, src.text)) continue;
        json doc;
        try {
            doc = json::parse(src.text);
        } catch (const std::exception& e) {
            // Syntax, and numbers out of range ("1e400" overflows a double).
            ps.error("", std::string("not valid JSON: ") + e.what());
            continue;
        }
        // The order of the tests matters: indexing a JSON value that is not an object by key
        // throws, so is_object has to come first.
        if (!doc.is_object() || !doc.contains("symbols") || !doc["symbols"].is_object()) {
            ps.error("", "expected an object with \"symbols\": { name: symbol, ... }");
            continue;
        }
        ps.checkKeys("", "", doc, {"symbols"});
        for (auto it = doc["symbols"].begin(); it != doc["symbols"].end(); ++it) {
            const std::string& name = it.key();
            const json& s = it.value();
            if (name.empty()) {
                ps.error("", "a symbol has an empty name");
                continue;
            }
            // The first definition is kept and the second reported. Symbols from earlier loads
            // count too, so loading the same file again needs clearSymbols first.
            if (fresh.count(name) || impl.symbols.count(name)) {
                std::string other = fresh.count(name) ? fresh[name].def->file : impl.symbols[name]->file;
                ps.error(name, "defined again (first in " + other + ")");
                continue;
            }
            if (!s.is_object()) {
                ps.error(name, "must be an object");
                continue;
            }
            // Reading checks every type before it converts, so this is a
            // backstop: whatever a value could still raise is this symbol's
            // error, never the caller's exception.
            try {
                PendingSymbol pend;
                // If readSymbol returns false or throws, the name never enters fresh, and
                // references to it from other symbols will not find it there.
                if (readSymbol(ps, name, s, pend)) fresh.emplace(name, std::move(pend));
            } catch (const std::exception& e) {
                ps.error(name, std::string("cannot be read: ") + e.what());
            }
        }
    }
    // Gives null for an unknown name. The loop above keeps a name from being both in fresh and in
    // the table, so the search order never hides a definition. It captures locals by reference and
    // must not outlive this call.
    auto lookup = [&](std::string_view n) -> std::shared_ptr<SymbolDef> {
        if (auto f = fresh.find(n); f != fresh.end()) return f->second.def;
        if (auto o = impl.symbols.find(n); o != impl.symbols.end()) return o->second;
        return nullptr;
    };
    // Runs even when reading has already found errors, so that both sorts are returned together.
    library::checkSymbolGraph(fresh, lookup, limits, errors);
    // Up to here impl has not been changed, which is what makes a load all or nothing. Linking
    // below also relies on this return: it dereferences timelines, which stay null when a clip's
    // parser gives up early.
    if (!errors.empty()) return errors;

    // Link placements to the definitions they create.
    auto ctx = impl.context;
    for (auto& [name, pend] : fresh) {
        for (auto& pc : pend.children) {
            // An inline definition belongs to this placement alone and has no entry in fresh. Any
            // other child is found by its name.
            std::shared_ptr<const SymbolDef> child = pc.inlineDef ? pc.inlineDef : lookup(pc.symbolRef);
            // child and ctx are captured by value, so the placement keeps the definition and the
            // bindings alive without the Library.
            pend.def->timeline->placements[pc.placement].create = [child, ctx] { return library::instantiate(child, ctx); };
            // children runs parallel to placements. If the first entry linked is placement 2, the
            // vector grows to 3 and slots 0 and 1 stay null until their own entries are linked.
            if (pend.def->children.size() <= pc.placement) pend.def->children.resize(pc.placement + 1);
            pend.def->children[pc.placement] = child;
        }
    }
    // Must come last, once linking can no longer fail half way. The duplicate check above means
    // that emplace always finds the name free.
    for (auto& [name, pend] : fresh) impl.symbols.emplace(name, pend.def);
    return errors;
}

std::vector<std::string> Library::loadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {file.filename().string() + ": cannot be read"};
    std::ostringstream ss;
    ss << in.rdbuf();
    // Image paths inside the file are resolved against the folder that the file lies in.
    return load({{file.filename().string(), ss.str(), file.parent_path()}});
}

std::vector<std::string> Library::loadFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    if (ec) return {folder.string() + ": cannot be listed (" + ec.message() + ")"};
    // Directory order is unspecified. Sorting makes the error order, and which of two duplicates
    // counts as the first, the same on each run.
    std::sort(files.begin(), files.end());
    std::vector<Source> sources;
    for (auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        // One unreadable file ends the call before anything is loaded.
        if (!in) return {f.filename().string() + ": cannot be read"};
        std::ostringstream ss;
        ss << in.rdbuf();
        sources.push_back({f.filename().string(), ss.str(), folder});
    }
    // A single load for all the files lets symbols refer to each other across files in either
    // direction.
    return load(sources);
}

// Definitions still held by a linked placement or an instance live on. Only the names are freed.
void Library::clearSymbols() { impl_->symbols.clear(); }

bool Library::has(std::string_view symbol) const { return impl_->symbols.find(symbol) != impl_->symbols.end(); }

std::vector<std::string> Library::symbolNames() const {
    std::vector<std::string> out;
    // The map is ordered, so the names come out sorted.
    for (auto& [n, d] : impl_->symbols) out.push_back(n);
    return out;
}

std::shared_ptr<DisplayObject> Library::create(std::string_view symbol) const {
    auto it = impl_->symbols.find(symbol);
    if (it == impl_->symbols.end()) {
        system::trace("Library: no symbol '" + std::string(symbol) + "'");
        return nullptr;
    }
    return library::instantiate(it->second, impl_->context);
}

namespace {

// The texts a definition can show, each clip once (captions: only the text
// of their frame for the reader's language).
void collectTexts(const std::shared_ptr<const SymbolDef>& def, int captionFrame,
                  std::unordered_set<const SymbolDef*>& seen, Sprite& out) {
    // Null is a slot that linking left unfilled. The seen set makes a clip placed ten times count
    // once and keeps the walk from repeating shared branches.
    if (!def || !seen.insert(def.get()).second) return;
    // Tested before each add, so the count stops exactly at the maximum.
    if (out.numChildren() >= int(Library::MAX_PREPARED_TEXTS)) return;
    if (def->kind == Kind::Text) {
        if (!def->text.text.empty()) out.addChild(library::makeTextField(def->text, false));
        return;
    }
    if (def->kind != Kind::Clip || !def->timeline) return;
    const auto& placements = def->timeline->placements;
    // For a caption with 3 frames, captionFrame 2 gives 2, while 0 or 5 gives 1. For other clips
    // the 0 is never used, since the loop below takes their children from every frame.
    int frame = def->caption ? (captionFrame >= 1 && captionFrame <= def->timeline->totalFrames ? captionFrame : 1) : 0;
    for (std::size_t i = 0; i < def->children.size() && i < placements.size(); ++i)
        if (!def->caption || placements[i].spans(frame)) collectTexts(def->children[i], captionFrame, seen, out);
}

}  // namespace

void Library::prepareTexts(std::string_view symbol, int captionFrame) const {
    auto it = impl_->symbols.find(symbol);
    if (it == impl_->symbols.end()) {
        system::trace("Library: no symbol '" + std::string(symbol) + "' to prepare texts of");
        return;
    }
    // A temporary parent that only carries the text fields to TextField::prepareTexts. It is never
    // put on a stage here.
    auto texts = std::make_shared<Sprite>();
    std::unordered_set<const SymbolDef*> seen;
    collectTexts(it->second, captionFrame, seen, *texts);
    TextField::prepareTexts(*texts);
}

void Library::traceWrongClass(std::string_view symbol) {
    system::trace("Library: symbol '" + std::string(symbol) + "' is not of the class asked for");
}

void Library::bindClass(std::string symbol, ClipFactory factory) {
    // Goes into the shared context, so placements linked earlier use the new factory at their next
    // creation.
    impl_->context->bindings[std::move(symbol)] = std::move(factory);
}

void Library::unbindAll() { impl_->context->bindings.clear(); }

// Tells only about the binding. The symbol itself may not be loaded.
bool Library::isBound(std::string_view symbol) const {
    return impl_->context->bindings.find(symbol) != impl_->context->bindings.end();
}

void Library::setDefaultImageFactory(ImageFactory f) { library::defaultImageFactory() = std::move(f); }
void Library::setImageFactory(ImageFactory f) { impl_->context->imageFactory = std::move(f); }

}  // namespace engine
