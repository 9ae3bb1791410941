#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::system {

// The debug trace: diagnostic UTF-8 lines that are never shown to the player.
// By default lines go to standard error; a test installs a TraceCapture to read
// them instead.
void trace(std::string_view line);

using TraceSink = std::function<void(std::string_view)>;
// Replaces the sink; returns the previous one. An empty sink restores stderr.
TraceSink setTraceSink(TraceSink sink);

// Collects every trace line while it lives and restores the previous sink after.
class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // True when some captured line contains the text.
    bool contains(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    TraceSink previous_;
};

}  // namespace engine::system
