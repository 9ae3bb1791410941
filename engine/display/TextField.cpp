/*
 * Holds the setters, size queries and box hit test of a text field. Setters store a value, raise
 * the version and call touched(). Size queries go through one process-wide measurer, or a rough
 * per-byte estimate while none is set.
 */
#include "engine/display/TextField.hpp"

#include <algorithm>

namespace engine {
namespace {
// A function-local static is built on first use, so a measurer can be installed even during static
// initialisation of other files.
TextField::Measurer& measurer() {
    static TextField::Measurer m;
    return m;
}

TextField::Preparer& preparer() {
    static TextField::Preparer p;
    return p;
}

// Rough size when no renderer measures: half an em per byte of ASCII, a full
// em per multi-byte character, one line per '\n'.
Point estimate(const TextField& t) {
    double em = t.format().size;
    double line = 0, widest = 0;
    int lines = 1;
    const std::string& s = t.text();
    for (std::size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
        } else if (c < 0x80) {
            line += em * 0.5;
        } else if ((c & 0xC0) != 0x80) {
            line += em;
        }
    }
    widest = std::max(widest, line);
    return {widest, s.empty() ? 0.0 : lines * em * 1.2};
}
}  // namespace

void TextField::setText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    ++version_;
    touched();
}

void TextField::setFormat(const TextFormat& f) {
    if (f == format_) return;
    format_ = f;
    ++version_;
    touched();
}

void TextField::setBoxSize(double w, double h) {
    // With 0.0 as the first argument, a negative or NaN size becomes 0, and such a box is never
    // hit.
    boxW_ = std::max(0.0, w);
    boxH_ = std::max(0.0, h);
    ++version_;
    touched();
}

double TextField::textWidth() const { return (measurer() ? measurer()(*this) : estimate(*this)).x; }
double TextField::textHeight() const { return (measurer() ? measurer()(*this) : estimate(*this)).y; }
void TextField::setMeasurer(Measurer m) { measurer() = std::move(m); }

void TextField::prepareTexts(const DisplayObject& root) {
    if (preparer()) preparer()(root);
}
void TextField::setPreparer(Preparer p) { preparer() = std::move(p); }

bool TextField::hitTestLocal(Point local, bool) const {
    return local.x >= 0 && local.y >= 0 && local.x <= boxW_ && local.y <= boxH_ && boxW_ > 0 && boxH_ > 0;
}

}  // namespace engine
