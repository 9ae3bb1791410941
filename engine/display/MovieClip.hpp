#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/Sprite.hpp"
#include "engine/display/Timeline.hpp"

namespace engine {

// A sprite with a timeline: frames numbered from 1, labels, children that each
// span a range of frames, stop marks and frame scripts.
//
// Rules (docs/frame-order.md has the full list):
// - A clip plays from frame 1 when made, unless frame 1 has a stop mark.
// - Entering a frame (by play, goto or loop) builds the children whose span
//   holds it and removes those whose span does not; a child whose span holds
//   both the old and the new frame keeps its identity. A child that code took
//   away from the clip is not rebuilt until the playhead leaves its span and
//   enters it again.
// - Entering a frame applies its stop mark at once and makes its script
//   pending. gotoAndStop / gotoAndPlay run the script at once, before they
//   return; otherwise the engine runs pending scripts in the frame's script
//   pass. A goto to the frame already shown enters nothing and runs nothing.
// - A playing clip on the stage advances one frame per display frame and
//   loops from the last frame to frame 1. A frame whose script is still
//   pending has not been shown yet and is not advanced from: a new clip shows
//   frame 1 (and runs its script) in its first display frame on the stage.
// - A goto from inside a script enters the new frame (and runs its script)
//   right there.
class MovieClip : public Sprite {
public:
    // An empty clip of one frame.
    MovieClip();
    explicit MovieClip(std::shared_ptr<const Timeline> timeline);
    ~MovieClip() override;

    // Gives the clip its frames (the library does this before onCreated):
    // frame 1 is entered, its children built, its script made pending.
    void setTimeline(std::shared_ptr<const Timeline> timeline);
    // The shared immutable frame data; never null. The clip keeps it alive.
    const Timeline& timeline() const { return *timeline_; }
    // The library symbol this clip was made from ("" for a code-made clip).
    const std::string& symbolName() const { return timeline_->symbol; }

    int currentFrame() const { return frame_; }
    int totalFrames() const { return timeline_->totalFrames; }
    // The label of the current frame or the nearest before it ("" when none).
    std::string currentLabel() const;
    // The label exactly on the current frame ("" when none).
    std::string currentFrameLabel() const;
    const std::vector<std::pair<std::string, int>>& currentLabels() const { return timeline_->labels; }
    bool isPlaying() const { return playing_; }

    void play();
    void stop();
    // Frame numbers outside 1..totalFrames are clamped (and traced); an unknown
    // label is traced (naming the clip and the label) and changes nothing.
    void gotoAndStop(int frame);
    void gotoAndStop(std::string_view label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(std::string_view label);
    void nextFrame();
    void prevFrame();

    // Sets (replaces) the script of a frame; an empty function removes it. The
    // clip owns the function: capture only the clip itself or weak handles
    // (use the receiver form to call into another object).
    void addFrameScript(int frame, std::function<void()> script);
    // Called only while `receiver` lives.
    void addFrameScript(int frame, std::weak_ptr<const void> receiver, std::function<void()> script);
    template <class R>
    void addFrameScript(int frame, void (R::*method)(), const std::type_identity_t<std::weak_ptr<R>>& receiver) {
        addFrameScript(frame, std::weak_ptr<const void>(receiver), [method, r = receiver] {
            if (auto self = r.lock()) ((*self).*method)();
        });
    }
    bool hasFrameScript(int frame) const;

    // Called once by the library after the clip got its timeline and frame 1's
    // children; shared_from_this() works here. Bound game classes do their
    // construction work that needs children or self-references here.
    virtual void onCreated() {}

    // Engine side: one display frame of play (no-op when stopped).
    void advanceFrame();
    // Engine side: runs the current frame's script if it is still pending.
    void runPendingScript();
    bool scriptPending() const { return scriptPending_; }
    MovieClip* asMovieClip() override { return this; }

    // PropertyTarget: adds "frame" (the current frame; setting it is gotoAndStop
    // of the rounded value).
    bool getNumber(std::string_view name, double& out) const override;
    bool setNumber(std::string_view name, double value) override;

protected:
    void childRemoved(DisplayObject* child) override;

private:
    struct Slot {
        std::weak_ptr<DisplayObject> instance;
        bool taken = false;  // removed by code during the current span
    };
    struct Script {
        bool guarded = false;
        std::weak_ptr<const void> receiver;
        std::function<void()> fn;
    };

    // Moves the playhead; builds/removes children and applies keys.
    void enterFrame(int frame);
    void syncChildren();
    void runScript(int frame);
    int clampFrame(int frame, const char* what) const;
    int resolveLabel(std::string_view label, const char* what) const;
    void gotoFrame(int frame, bool play);
    int insertionIndex(std::size_t slotIndex) const;
    std::string describe() const;

    std::shared_ptr<const Timeline> timeline_;
    std::vector<Slot> slots_;
    std::map<int, Script> scripts_;
    int frame_ = 1;
    bool playing_ = true;
    bool scriptPending_ = false;
    bool syncing_ = false;
    bool resync_ = false;
    bool removingByTimeline_ = false;
};

}  // namespace engine
