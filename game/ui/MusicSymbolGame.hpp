#pragma once
#include <memory>
#include <vector>

#include "engine/display/MovieClip.hpp"
#include "engine/library/Library.hpp"

namespace game {

// The music-note game of the whisking steps: an editor clip placed over the
// bowl whose origin is the centre of a circle of targets. One note target shows
// at a time; when the whisk's hit area touches it (stage-space bounding boxes),
// it bursts into stars with a chime, the next one fades in an eighth of a turn
// further clockwise, and after the last one the clip dispatches
// Event::COMPLETE (not bubbling). A run has one of two target counts (even
// chance, drawn at start()) on a circle of RADIUS. While a run goes, the
// music is turned down to RUNNING_MUSIC; a completed run sets it to
// FINISHED_MUSIC.
//
// The MAX_SYMBOLS target clips (TARGET_SYMBOL frames 1 to MAX_SYMBOLS) are
// made once and recycled: a target is taken from the back of the pool and put
// back at its front, so the targets show the frames from MAX_SYMBOLS down to
// 1, then again from MAX_SYMBOLS.
class MusicSymbolGame : public engine::MovieClip {
public:
    static constexpr const char* SYMBOL = "MusicSymbolGame";
    static constexpr const char* TARGET_SYMBOL = "TPL_SYMBOL";
    static constexpr const char* STAR_SYMBOL = "TPL_STAR_EFFECT2";
    static constexpr const char* HIT_SOUND = "fx_star";
    static constexpr int MAX_SYMBOLS = 7;
    static constexpr double RADIUS = 160;
    static constexpr double RUNNING_MUSIC = 0.1;
    static constexpr double FINISHED_MUSIC = 0.3;

    static void bind(engine::Library& library) { library.bindClass<MusicSymbolGame>(SYMBOL); }

    // Empties the clip (the editor's placeholder goes) and fills the pool.
    void onCreated() override;

    // Begins the run. The arguments are accepted and have no effect (callers
    // pass MUSIC_SYMBOLS, a radius and its variance). A second call is traced
    // and ignored: a game is played once.
    void start(int totalNum, double radius, double radiusVars);
    // Collects the current target when its bounding box and hitMc's overlap
    // (stage coordinates; transparency plays no part). At most one per call.
    void check(const engine::DisplayObject& hitMc);
    // (placed - 2) / (targets - 2): 0 after start, 1 from two targets before
    // the end on; 0 before start.
    double getProgress() const;

    int maxSymbols() const { return MAX_SYMBOLS; }
    int totalSymbols() const { return totalSymbols_; }
    int created() const { return created_; }
    double angle() const { return angle_; }
    bool isStarted() const { return started_; }
    const std::shared_ptr<engine::MovieClip>& currentSymbol() const { return currentSymbol_; }
    const std::shared_ptr<engine::MovieClip>& nextSymbol() const { return nextSymbol_; }
    const std::vector<std::shared_ptr<engine::MovieClip>>& pools() const { return pools_; }

private:
    // The last clip of the pool, placed at the angle; null (traced) if empty.
    std::shared_ptr<engine::MovieClip> take(double atAngle, double alpha);
    void collect();

    std::vector<std::shared_ptr<engine::MovieClip>> pools_;
    int totalSymbols_ = 0;
    int created_ = 0;
    double angle_ = 0;
    double angleStep_ = 0;
    double radius_ = RADIUS;
    bool started_ = false;
    std::shared_ptr<engine::MovieClip> currentSymbol_;
    std::shared_ptr<engine::MovieClip> nextSymbol_;
};

}  // namespace game
