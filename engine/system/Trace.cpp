/*
 * Sends diagnostic lines to one process-wide sink, or to standard error while none is set. A
 * capture swaps itself in and later puts the previous sink back, so nested captures must end in
 * reverse order.
 */
#include "engine/system/Trace.hpp"

#include <cstdio>

namespace engine::system {
namespace {
TraceSink& sink() {
    static TraceSink s;
    return s;
}
}  // namespace

void trace(std::string_view line) {
    if (auto& s = sink()) {
        s(line);
        return;
    }
    // The precision bounds the output, as a string_view need not end in a zero byte.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

TraceSink setTraceSink(TraceSink s) {
    TraceSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

TraceCapture::TraceCapture() {
    previous_ = setTraceSink([this](std::string_view l) { lines_.emplace_back(l); });
}

TraceCapture::~TraceCapture() { setTraceSink(std::move(previous_)); }

bool TraceCapture::contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine::system
