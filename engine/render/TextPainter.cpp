/*
 * Turns a text and its look into a Pango layout, keeps the layout in a cache, and answers
 * measuring and drawing requests from it. Measuring, ink bounds, face queries and drawing go
 * through one lookup that builds a missing layout and marks the entry used. Preparing fills the
 * same cache ahead of time, with a countdown in place of the used mark. Trimming, run at the end
 * of a frame, clears used marks, runs the countdowns down and erases what has neither. A layout
 * pointer is therefore good only until a trim erases its entry.
 */
#include "engine/render/TextPainter.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace engine::render {

namespace {

// Latin text in DejaVu Sans; Chinese in Noto Sans CJK, which has real bold
// faces (WenQuanYi Micro Hei has none, and a synthetic bold smears its
// glyphs), the traditional forms first for Taiwan and Hong Kong.
constexpr const char* kSimplifiedFamilies = "DejaVu Sans,Noto Sans CJK SC,Noto Sans CJK TC,WenQuanYi Micro Hei,Sans";
constexpr const char* kTraditionalFamilies = "DejaVu Sans,Noto Sans CJK TC,Noto Sans CJK SC,WenQuanYi Micro Hei,Sans";

// Tags are compared whole and case-sensitively; any other tag, the empty one included, gets the
// simplified list.
bool traditionalChinese(std::string_view language) {
    return language == "zh-TW" || language == "zh-HK" || language == "zh-MO" || language == "zh-Hant";
}

// Takes void* so that one deleter serves both layouts and contexts, which are GObjects; it drops
// one reference.
struct GObjectRelease {
    void operator()(void* p) const { g_object_unref(p); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, GObjectRelease>;
using ContextPtr = std::unique_ptr<PangoContext, GObjectRelease>;

// What a layout depends on: compared and hashed as plain values (doubles by
// their bits, so NaN finds itself), looked up without building a string.
struct KeyView {
    // Borrowed from the caller's text and look, so a view must not outlive them. LayoutKey holds
    // the owned copies that stay in the map.
    std::string_view font, language, text;
    std::uint64_t numbers[5];
    std::uint8_t flags;
    bool operator==(const KeyView&) const = default;
};

// Colour is left out on purpose: draw() sets it as the Cairo source, so one layout serves a
// caption in several colours. Any new field of TextLook that affects the layout must be added
// here, or two different looks would share an entry. The flags pack bold in bit 0, italic in bit 1
// and the alignment from bit 2 up: bold, italic and Right give 1 + 2 + 8 = 11.
KeyView keyView(std::string_view text, const TextLook& l) {
    KeyView k{l.font, l.language, text, {}, std::uint8_t(l.bold | l.italic << 1 | int(l.align) << 2)};
    const double values[5] = {l.size, l.leading, l.letterSpacing, l.wrapWidth, l.boxWidth};
    std::memcpy(k.numbers, values, sizeof values);
    return k;
}

struct LayoutKey {
    std::string font, language, text;
    std::uint64_t numbers[5];
    std::uint8_t flags;
    explicit LayoutKey(const KeyView& v) : font(v.font), language(v.language), text(v.text), flags(v.flags) {
        std::memcpy(numbers, v.numbers, sizeof numbers);
    }
    KeyView view() const {
        KeyView k{font, language, text, {}, flags};
        std::memcpy(k.numbers, numbers, sizeof numbers);
        return k;
    }
};

struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(const KeyView& k) const {
        std::size_t h = std::hash<std::string_view>{}(k.text) * 31 + std::hash<std::string_view>{}(k.font) +
                        std::hash<std::string_view>{}(k.language) * 17;
        for (std::uint64_t n : k.numbers) h = (h ^ n) * 0x100000001b3ull;
        return h ^ k.flags;
    }
    // Hashes through the view, because a lookup by KeyView finds a stored LayoutKey only if both
    // forms hash alike.
    std::size_t operator()(const LayoutKey& k) const { return (*this)(k.view()); }
};

struct KeyEqual {
    using is_transparent = void;
    bool operator()(const KeyView& a, const KeyView& b) const { return a == b; }
    bool operator()(const LayoutKey& a, const KeyView& b) const { return a.view() == b; }
    bool operator()(const KeyView& a, const LayoutKey& b) const { return a == b.view(); }
    bool operator()(const LayoutKey& a, const LayoutKey& b) const { return a.view() == b.view(); }
};

}  // namespace

struct TextPainter::Impl {
    ContextPtr context;
    struct Entry {
        LayoutPtr layout;
        // Never true while preparedTrims is above 0: a use ends the countdown, and a countdown
        // starts only on an unused entry.
        bool used = true;
        // Trims a prepared, still unused layout stays through; 0 for the others.
        int preparedTrims = 0;
    };
    std::unordered_map<LayoutKey, Entry, KeyHash, KeyEqual> cache;
    // Kept in step by hand wherever a countdown starts, is cancelled by a use, or ends with
    // erasure.
    std::size_t prepared = 0;  // entries with preparedTrims > 0
    std::uint64_t made = 0;

    Impl() {
        context.reset(pango_font_map_create_context(pango_cairo_font_map_get_default()));
        cairo_font_options_t* opts = cairo_font_options_create();
        cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(context.get(), opts);
        cairo_font_options_destroy(opts);
        // Pixels are points here: a size of 12 means 12 pixels.
        pango_cairo_context_set_resolution(context.get(), 72);
        pango_context_set_round_glyph_positions(context.get(), FALSE);
    }

    // Finds or builds the layout and marks it used. The result is owned by the cache; callers must
    // not unref it.
    PangoLayout* layout(std::string_view text, const TextLook& look) {
        const KeyView key = keyView(text, look);
        auto it = cache.find(key);
        if (it != cache.end()) {
            it->second.used = true;
            // The first use turns a prepared entry into an ordinary one and frees its place under
            // MAX_PREPARED.
            if (it->second.preparedTrims > 0) {
                it->second.preparedTrims = 0;
                --prepared;
            }
            return it->second.layout.get();
        }
        ++made;
        LayoutPtr l(pango_layout_new(context.get()));
        const char* fallback = traditionalChinese(look.language) ? kTraditionalFamilies : kSimplifiedFamilies;
        // A named font goes in front of the fallback list, so characters it lacks still find a
        // face.
        std::string families = look.font.empty() ? fallback : look.font + "," + fallback;
        PangoFontDescription* fd = pango_font_description_new();
        pango_font_description_set_family(fd, families.c_str());
        // A size that is not finite becomes 12, and 5000 becomes 2000. The key keeps the size as
        // given.
        double size = std::isfinite(look.size) ? std::clamp(look.size, 0.5, 2000.0) : 12;
        pango_font_description_set_absolute_size(fd, size * PANGO_SCALE);
        pango_font_description_set_weight(fd, look.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_style(fd, look.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        pango_layout_set_font_description(l.get(), fd);
        pango_font_description_free(fd);
        // Pango counts in units of 1/1024 pixel, so a leading of 1.5 is passed as 1536.
        if (look.leading != 0 && std::isfinite(look.leading)) pango_layout_set_spacing(l.get(), int(look.leading * PANGO_SCALE));
        PangoAttrList* attrs = pango_attr_list_new();
        if (look.letterSpacing != 0 && std::isfinite(look.letterSpacing))
            pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(int(look.letterSpacing * PANGO_SCALE)));
        // The language picks the regional glyph forms of a font that has several.
        if (!look.language.empty())
            pango_attr_list_insert(attrs, pango_attr_language_new(pango_language_from_string(look.language.c_str())));
        pango_layout_set_attributes(l.get(), attrs);
        // The layout holds its own reference to the list, so ours is dropped here.
        pango_attr_list_unref(attrs);
        if (look.wrapWidth > 0 && std::isfinite(look.wrapWidth)) {
            pango_layout_set_width(l.get(), int(look.wrapWidth * PANGO_SCALE));
            // Breaks between words, and inside a word only when it does not fit on a line by
            // itself.
            pango_layout_set_wrap(l.get(), PANGO_WRAP_WORD_CHAR);
        }
        pango_layout_set_alignment(l.get(), look.align == TextAlign::Center  ? PANGO_ALIGN_CENTER
                                            : look.align == TextAlign::Right ? PANGO_ALIGN_RIGHT
                                                                             : PANGO_ALIGN_LEFT);
        // The length is passed because a string_view need not end in a zero byte.
        pango_layout_set_text(l.get(), text.data(), int(text.size()));
        PangoLayout* raw = l.get();
        cache.emplace(LayoutKey(key), Entry{std::move(l), true});
        return raw;
    }
};

TextPainter::TextPainter() : impl_(std::make_unique<Impl>()) {}
TextPainter::~TextPainter() = default;

TextPainter& TextPainter::shared() {
    static TextPainter painter;
    return painter;
}

// Uses the logical extents, which cover line heights and spacing rather than just the inked
// pixels.
TextMetrics TextPainter::measure(std::string_view text, const TextLook& look) {
    PangoLayout* l = impl_->layout(text, look);
    PangoRectangle logical;
    pango_layout_get_extents(l, nullptr, &logical);
    return {logical.width / double(PANGO_SCALE), logical.height / double(PANGO_SCALE), pango_layout_get_line_count(l)};
}

int TextPainter::missingGlyphs(std::string_view text, const TextLook& look) {
    return pango_layout_get_unknown_glyphs_count(impl_->layout(text, look));
}

TextPainter::Face TextPainter::faceOf(std::string_view text, const TextLook& look) {
    Face face;
    PangoLayoutIter* iter = pango_layout_get_iter(impl_->layout(text, look));
    // An empty text has no run, which leaves the family empty and the weight 0.
    if (PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter); run && run->item->analysis.font) {
        PangoFontDescription* d = pango_font_describe(run->item->analysis.font);
        // The string belongs to the description, so it is copied before the description is freed.
        if (const char* family = pango_font_description_get_family(d)) face.family = family;
        face.weight = int(pango_font_description_get_weight(d));
        pango_font_description_free(d);
    }
    pango_layout_iter_free(iter);
    return face;
}

namespace {
// Where draw() puts the layout relative to its (x, y): without a wrap width
// Pango aligns lines within the widest line, so a box width moves the whole
// block inside the box as the alignment asks.
double alignShift(PangoLayout* l, const TextLook& look) {
    // With a wrap width Pango aligns the lines itself, and a shift here would align them twice.
    // The negated test also sends a NaN box width to 0.
    if (!(look.boxWidth > 0) || look.wrapWidth > 0 || look.align == TextAlign::Left) return 0;
    PangoRectangle logical;
    pango_layout_get_extents(l, nullptr, &logical);
    // A box of 100 around a block of 60 leaves 40: Center shifts by 20, Right by 40. A block wider
    // than its box gives a negative shift and sticks out on the left.
    double free = look.boxWidth - logical.width / double(PANGO_SCALE);
    return look.align == TextAlign::Center ? free / 2 : free;
}
}  // namespace

Rect TextPainter::inkBounds(std::string_view text, const TextLook& look) {
    if (text.empty()) return {};
    PangoLayout* l = impl_->layout(text, look);
    PangoRectangle ink;
    pango_layout_get_extents(l, &ink, nullptr);
    double s = PANGO_SCALE;
    // Adds the same shift as draw(), so the box matches where the glyphs land. ink.x can be
    // negative when a glyph reaches left of its origin.
    return {alignShift(l, look) + ink.x / s, ink.y / s, ink.width / s, ink.height / s};
}

void TextPainter::draw(cairo_t* cr, std::string_view text, const TextLook& look, double x, double y, double alpha,
                       bool maskMode) {
    if (text.empty()) return;
    PangoLayout* l = impl_->layout(text, look);
    double shift = alignShift(l, look);
    cairo_save(cr);
    if (maskMode) {
        // Opaque black: alpha is ignored here as well as the colour.
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
    } else {
        std::uint32_t c = look.color;
        cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                              std::clamp(alpha, 0.0, 1.0));
    }
    cairo_move_to(cr, x + shift, y);
    pango_cairo_show_layout(cr, l);
    cairo_restore(cr);
}

// True means the layout is ready or none is needed. A cached text returns true even when the
// waiting places are full.
bool TextPainter::prepare(std::string_view text, const TextLook& look) {
    if (text.empty()) return true;
    auto& cache = impl_->cache;
    if (auto it = cache.find(keyView(text, look)); it != cache.end()) {
        // Ready already; one the frame has not used may wait for its screen too.
        if (!it->second.used && it->second.preparedTrims == 0 && impl_->prepared < MAX_PREPARED) {
            it->second.preparedTrims = PREPARED_TRIMS;
            ++impl_->prepared;
        }
        return true;
    }
    if (impl_->prepared >= MAX_PREPARED) return false;
    PangoLayout* l = impl_->layout(text, look);
    PangoRectangle ink, logical;
    // Pango lays out lazily; asking for the extents makes it do the shaping now instead of at the
    // first draw.
    pango_layout_get_extents(l, &ink, &logical);
    Impl::Entry& e = cache.find(keyView(text, look))->second;
    // layout() has just marked the entry used; undone here so that the countdown governs how long
    // it stays.
    e.used = false;
    e.preparedTrims = PREPARED_TRIMS;
    ++impl_->prepared;
    return true;
}

bool TextPainter::isCached(std::string_view text, const TextLook& look) const {
    return impl_->cache.contains(keyView(text, look));
}

std::uint64_t TextPainter::layoutsMade() const { return impl_->made; }

// An ordinary entry survives the first trim after its last use and goes in the second. A prepared
// one starts at 96, is down to 1 after 95 trims and is erased in the 96th.
void TextPainter::trim() {
    for (auto it = impl_->cache.begin(); it != impl_->cache.end();) {
        Impl::Entry& e = it->second;
        if (e.used) {
            e.used = false;
        } else if (e.preparedTrims > 1) {
            --e.preparedTrims;
        } else {
            if (e.preparedTrims > 0) --impl_->prepared;
            // erase() returns the next entry, so the loop skips its own increment.
            it = impl_->cache.erase(it);
            continue;
        }
        ++it;
    }
}

}  // namespace engine::render
