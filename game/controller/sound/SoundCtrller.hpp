#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Event.hpp"
#include "engine/tween/Callback.hpp"
#include "game/controller/sound/BgSound.hpp"
#include "game/controller/sound/FxSound.hpp"

namespace game {

// All sound of the game: one looping music track and any number of voice and
// effect clips, by sound id.
//
// A clip request is immediate (played at once, beside whatever sounds) or
// ordinary: ordinary requests form one first-in first-out queue, so only one
// ordinary clip sounds at a time and the next starts when it ends or is
// stopped. Clips are registered under the id they were requested by (before the
// English swap), so a step can stop its own looping sound by that id: a stop
// by id also drops the id's waiting requests, and an endless loop is queued
// at most once, so a few short pours while a voice holds the queue leave no
// loop sounding after the last stop.
//
// Callbacks (completion, start) are engine::tween::Callback: give them a
// receiver and they are skipped once it is gone. A completion runs before the
// clip's end is handled here, so a request made inside it queues behind what
// already waits, and stopAllFxs() inside it leaves nothing to do.
//
// A clip whose sound the library lacks ends with its first play, on the next
// display frame (completion and end report as for any end), so nothing waits
// on it for ever.
class SoundCtrller : public std::enable_shared_from_this<SoundCtrller> {
public:
    static constexpr const char* MUSIC_START = "sd_bg_start";
    static constexpr const char* MUSIC_GAME = "sd_bg_game";
    // The music multiplier a run starts with.
    static constexpr double START_BG_MULTI = 0.2;

    // A clip request as it waits in the queue.
    struct Request {
        std::string id;
        int loop = 1;
        engine::tween::Callback onComplete;
        int group = FxSound::GROUP_ORDINARY;
        engine::tween::Callback onStart;
        double startOffset = 0;
        bool destroyCurrent = true;
    };

    static std::shared_ptr<SoundCtrller> getInstance();
    // Stops everything and drops the instance. Tests only.
    static void resetForTests();

    // Requests a clip: `loop` plays in all (0: endless until stopped), each
    // from `startOffset` ms; `onComplete` after the last play. It plays now
    // when immediate, or when no ordinary clip holds the queue and none waits;
    // otherwise it waits at the end of the queue, unless it is endless
    // (`loop` 0) and its id already sounds or waits there: a second copy of a
    // loop is never queued. When it plays, an older clip
    // registered under the same id is stopped (no completion) if
    // `destroyCurrent`, else left to play out unregistered; then `onStart` runs.
    void showFx(std::string_view id, int loop = 1, engine::tween::Callback onComplete = {},
                bool immediately = false, engine::tween::Callback onStart = {}, double startOffset = 0,
                bool destroyCurrent = true);
    // showFx with immediately = true.
    void showFxNow(std::string_view id, int loop = 1, engine::tween::Callback onComplete = {});
    // Plays the id once, immediately, unless a clip is registered under it.
    void tryShow(std::string_view id);
    // Drops every request of the id waiting in the queue (none of them plays
    // or calls back), then stops the clip registered under the id, without
    // its completion. It stays
    // registered (so tryShow of the id does nothing) until a new request of the
    // id or stopAllFxs(). A stopped ordinary clip that held the queue frees it
    // and the oldest waiting request plays.
    void stopFx(std::string_view id);
    // Stops every registered clip without completion, then empties the
    // registry and the queue and frees the queue: nothing waiting plays.
    void stopAllFxs();

    // Switches the music track; the current id does nothing. No English swap.
    void showMusic(std::string_view id);
    // Background: everything silent at once (music and registered clips); new
    // clips start silent. false brings the volumes back.
    void autoMute(bool muted);
    // The music multiplier (START_BG_MULTI at start), applied at once.
    void changeBgMulti(double multiplier);

    // Music volume: 0 while muted, else base x multiplier.
    double bgVolume() const { return isAutoMute_ ? 0 : bgVolume_ * bgMulti_; }
    // Clip volume: 0 while muted, else the clip base volume.
    double fxVolume() const { return isAutoMute_ ? 0 : fxVolume_; }

    // The volumes of the instance, without making one (before it exists: the
    // full clip volume and the music at START_BG_MULTI).
    static double currentFxVolume();
    static double currentBgVolume();

    bool isAutoMute() const { return isAutoMute_; }
    // An ordinary clip holds the queue.
    bool isFxPlaying() const { return isFxPlaying_; }
    std::size_t queuedCount() const { return appendList_.size(); }
    // The clip registered under the id, or null.
    std::shared_ptr<FxSound> registered(std::string_view id) const;
    std::size_t registeredCount() const { return fxList_.size(); }
    const BgSound& music() const { return *music_; }

    SoundCtrller(const SoundCtrller&) = delete;
    SoundCtrller& operator=(const SoundCtrller&) = delete;
    ~SoundCtrller();

private:
    SoundCtrller();
    void play(Request request);
    void onFxEnd(engine::Event& e);
    void freeQueue();
    // A request of the id waits in the queue.
    bool isQueued(std::string_view id) const;
    // The clip registered under the id is playing (neither ended nor stopped).
    bool isSounding(std::string_view id) const;

    std::deque<Request> appendList_;
    bool isFxPlaying_ = false;
    std::shared_ptr<FxSound> queueHolder_;
    std::map<std::string, std::shared_ptr<FxSound>, std::less<>> fxList_;
    // Every clip that has neither ended nor been stopped, registered or not (a
    // clip replaced with destroyCurrent false plays out and still completes).
    std::vector<std::shared_ptr<FxSound>> playing_;
    double bgVolume_ = 1;
    double bgMulti_ = START_BG_MULTI;
    double fxVolume_ = 1;
    bool isAutoMute_ = false;
    std::shared_ptr<BgSound> music_;
};

}  // namespace game
