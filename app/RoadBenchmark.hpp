#pragma once
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "engine/app/Presenter.hpp"
#include "engine/display/Geometry.hpp"

namespace engine {
class Engine;
class SdlWindow;
}  // namespace engine

namespace app {

// `lumotavern --benchmark FILE`: the game plays its own road in its own
// window, with its own sound and clock, and writes what each frame cost.
//
// The road: start-up, the intro and the title appearing, the still title,
// the floor, the title to the chef choice, the chef choice to the hall, the
// still hall, the hall to the recipe book, the book to the ingredients, the
// last ingredient to the cake's first step, the flour pouring. Input goes in
// as SDL mouse events, so it takes the window's own way to the stage and is
// handled in the frame that starts a change, which is timed with it.
//
// A frame's cost is counted from the end of one present to the end of the
// next, plus the CPU of the display server when its process id is given
// (LT_BENCH_SERVER_PID: Xvfb's): on a steady screen the CPU of the whole
// process (every thread: the game, the sound, any GL), what the game costs
// the machine; in a change the CPU of the main thread, what makes a frame
// late (the sound's threads run beside it). Each figure is written with its
// floor from the same run:
// - steady screens against the floor: the still title sent whole to the
//   window every frame, by the window's own path (SdlWindow::redrawAll), a
//   plain copy of a whole frame to that window;
// - each frame of a change against a cold draw of the new screen once it has
//   settled (a fresh renderer, the median of five, outside the timed frames),
//   and against that draw shown whole (the cold draw plus the floor's frame
//   of the main thread and the server): a frame that changes the whole
//   window (a fade) pays for sending all of it.
// The run ends after the pour (the engine is asked to quit); a road that
// stops somewhere writes where.
class RoadBenchmark final : public engine::Presenter {
public:
    RoadBenchmark(engine::Engine& engine, std::shared_ptr<engine::SdlWindow> window, std::string outFile);
    void present(engine::Stage& stage) override;

    struct Reading {
        double processMs = 0, threadMs = 0, serverMs = 0, wallMs = 0;
    };

private:
    enum class Step {
        Intro, StillTitle, Floor, ToChef, ToHall, StillHall, ToBook, ToIngredients, Finding, ToCake, PourStarting,
        Pour, Done
    };
    // A screen change: its frames from the input to a second after it settled.
    struct Change {
        std::string label;
        std::vector<double> frames;  // CPU ms
        int settledFor = -1;         // frames since it settled; -1 while not
        int appearedAt = -1;         // the title: the frame it first showed in
    };

    Reading read() const;
    void afterFrame(engine::Stage& stage, const Reading& spent);
    void startChange(const std::string& label);
    // Counts a change's frame; true once it has settled a second ago.
    bool changeFrame(engine::Stage& stage, bool settled, double frameMs);
    void writeChange(const Change& change, double coldMs);
    void steadyFrame(const Reading& spent);
    std::string steadyRow(const std::string& label, bool againstFloor);
    double coldDrawMs(engine::Stage& stage) const;
    void go(Step next);
    void fail(const std::string& where);
    void finish();
    void tap(engine::Point stagePoint);
    void mouse(unsigned type, engine::Point stagePoint);

    engine::Engine& engine_;
    std::shared_ptr<engine::SdlWindow> window_;
    std::string outFile_;
    int serverPid_ = 0;
    Step step_ = Step::Intro;
    int framesIn_ = 0;  // frames in this step
    Reading last_;      // at the end of the previous frame's bookkeeping
    bool first_ = true;
    Change change_;
    std::optional<std::pair<Change, double>> pending_;  // a change and its cold draw, waiting for the floor
    std::vector<std::string> rows_;
    // A steady span: its frames' CPU and wall time.
    double steadyCpu_ = 0, steadyThread_ = 0, steadyServer_ = 0, steadyWall_ = 0;
    int steadyFrames_ = 0;
    double floorMs_ = 0;      // the floor's frame, every thread and the server
    double floorMainMs_ = 0;  // the same, the main thread and the server
    int ingredient_ = 0;
    engine::Point pourFrom_, pourTo_;
};

}  // namespace app
