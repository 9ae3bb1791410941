#pragma once
#include <memory>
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
// A frame's cost is the CPU the process spent from the end of one present
// to the end of the next (every thread: the game, the sound, any GL), plus
// the CPU of the display server when its process id is given
// (LT_BENCH_SERVER_PID: Xvfb's). Each figure is written with its floor from
// the same run:
// - steady screens against the floor: the still title sent whole to the
//   window every frame, by the window's own path (SdlWindow::redrawAll), a
//   plain copy of a whole frame to that window;
// - each frame of a change against a cold draw of the new screen once it has
//   settled (a fresh renderer, the median of five, outside the timed frames).
// The run ends after the pour (the engine is asked to quit); a road that
// stops somewhere writes where.
class RoadBenchmark final : public engine::Presenter {
public:
    RoadBenchmark(engine::Engine& engine, std::shared_ptr<engine::SdlWindow> window, std::string outFile);
    void present(engine::Stage& stage) override;

    struct Reading {
        double processMs = 0, serverMs = 0, wallMs = 0;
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
    void afterFrame(engine::Stage& stage, double frameMs, const Reading& spent);
    void startChange(const std::string& label);
    // Counts a change's frame; true once it has settled a second ago.
    bool changeFrame(engine::Stage& stage, bool settled, double frameMs);
    void steadyFrame(double frameMs, const Reading& spent);
    std::string steadyRow(const std::string& label, bool againstFloor);
    double coldDrawMs(engine::Stage& stage) const;
    void go(Step next, engine::Stage& stage);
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
    std::vector<std::string> rows_;
    // A steady span: its frames' CPU and wall time.
    double steadyCpu_ = 0, steadyServer_ = 0, steadyWall_ = 0;
    int steadyFrames_ = 0;
    double floorMs_ = 0;
    int ingredient_ = 0;
    engine::Point pourFrom_, pourTo_;
};

}  // namespace app
