#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class DisplayObject;

// The transform of one timeline child at one keyframe.
struct TimelineKey {
    int frame = 1;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
};

// One child of a timeline over its span of frames [firstFrame, lastFrame].
// Between keyframes every value moves linearly; after the last key the last
// key holds.
struct TimelinePlacement {
    std::string name;
    int firstFrame = 1;
    int lastFrame = 1;
    std::vector<TimelineKey> keys;  // sorted by frame, at least one
    bool visible = true;
    bool mouseEnabled = true;
    // Builds a fresh instance; the clip calls it when the playhead enters the span.
    std::function<std::shared_ptr<DisplayObject>()> create;

    bool spans(int frame) const { return frame >= firstFrame && frame <= lastFrame; }
    TimelineKey at(int frame) const;
};

// The immutable frame data of a timeline clip, shared by every instance of
// its symbol. Frames count from 1.
struct Timeline {
    std::string symbol;  // for messages
    int totalFrames = 1;
    std::vector<std::pair<std::string, int>> labels;  // sorted by frame
    std::vector<int> stops;                           // frames with a stop mark, sorted
    std::vector<TimelinePlacement> placements;        // bottom to top

    // 0 when there is no such label.
    int labelFrame(std::string_view label) const;
    // The label on this frame or, failing that, the nearest one before it ("" when none).
    std::string labelAtOrBefore(int frame) const;
    // The label exactly on this frame ("" when none).
    std::string labelOn(int frame) const;
    bool hasStop(int frame) const;
};

}  // namespace engine
