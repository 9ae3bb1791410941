/*
 * Plays the game along a fixed route with synthetic SDL mouse events while timing its frames as
 * the engine's presenter. Control enters through present(), which shows the frame, subtracts the
 * reading kept in last_ and hands the difference to afterFrame(), a state machine over step_.
 * Steps that change the screen collect frame times in change_ until the new screen has settled;
 * steady steps add up totals that steadyRow() formats and clears. Rows for changes need the
 * floor's cost, so the intro's result is held in pending_ until the floor step ends. Lines gather
 * in rows_ until finish() writes them and asks the engine to quit.
 */
#include "app/RoadBenchmark.hpp"

#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/app/Engine.hpp"
#include "engine/app/SdlWindow.hpp"
#include "engine/display/Stage.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/system/Trace.hpp"
#include "game/testing/Road.hpp"
#include "game/ui/tasks/XuanShiCai.hpp"

namespace app {

namespace road = game::road;
using engine::Point;
using engine::Stage;

namespace {

constexpr int kSettledFrames = 24;  // a change is timed until a second after it settled
constexpr int kSteadyFrames = 120;  // five seconds of a still screen
constexpr int kFloorFrames = 48;
constexpr int kPourFrames = 48;
constexpr int kFindingGap = 48;     // frames between two ingredients found
// 960 frames, or 40 seconds at 24 frames a second; afterFrame() gives up on frame 961 of a step.
constexpr int kStepLimit = 24 * 40; // a step that takes longer has lost its way

// Milliseconds as a double, so that intervals well under one millisecond survive the subtraction:
// 12 s and 345,000,000 ns give 12345.0.
double clockMs(clockid_t id) {
    timespec t{};
    clock_gettime(id, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// CPU time of every thread of a process, from the scheduler's own counts
// (nanoseconds); 0 when it cannot be read.
double processCpuMs(int pid) {
    // With an error code given, a directory that cannot be opened yields an empty range instead of
    // an exception, and the sum stays 0.
    std::error_code ec;
    double ns = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream in(task.path() / "schedstat");
        double run = 0;
        // The first number in schedstat is the time spent running; the fields after it are left
        // unread.
        if (in >> run) ns += run;
    }
    return ns / 1e6;
}

// Wall time since the process started: its start in clock ticks since boot.
double sinceProcessStartMs() {
    std::ifstream in("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The process name stands in parentheses and may itself hold spaces or a ')', so fields are
    // counted from the last one. Skipping two characters passes the parenthesis and the space
    // after it.
    auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string f;
    // Field 22 (starttime); fields 3.. follow the name.
    for (int i = 3; i <= 22 && fields >> f; ++i) {}
    double ticks = std::atof(f.c_str());
    // The start time counts from boot, so it has to be set against the boot clock. At 100 ticks a
    // second, 12345 ticks are 123450 ms after boot.
    return clockMs(CLOCK_BOOTTIME) - ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// The key must include its colon and match from the start of the line. atof skips the blanks after
// it and stops at the unit: "VmRSS:  204800 kB" gives 200. A key that is not found gives 0.
double memoryMb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + std::strlen(key)) / 1024.0;
    return 0;
}

// Takes a copy, because sorting the caller's vector would lose the frame order that writeChange()
// reports. For an even count it takes the upper of the two middle values: of four, the third
// smallest.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Formats with a set number of decimals, independent of any stream state; fixed(1.256, 2) gives
// "1.26".
std::string fixed(double v, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

}  // namespace

RoadBenchmark::RoadBenchmark(engine::Engine& engine, std::shared_ptr<engine::SdlWindow> window, std::string outFile)
    : engine_(engine), window_(std::move(window)), outFile_(std::move(outFile)) {
    // Unset, zero or non-numeric text leaves the id at 0, which switches off server timing and its
    // mention in the rows.
    if (const char* pid = std::getenv("LT_BENCH_SERVER_PID")) serverPid_ = std::atoi(pid);
    last_ = read();
}

// The server is read first because walking /proc costs this thread CPU time. Taking the process
// and thread clocks afterwards keeps that cost out of the coming frame; present() reads in the
// opposite order for the same reason.
RoadBenchmark::Reading RoadBenchmark::read() const {
    Reading r;
    r.serverMs = serverPid_ > 0 ? processCpuMs(serverPid_) : 0;
    r.processMs = clockMs(CLOCK_PROCESS_CPUTIME_ID);
    r.threadMs = clockMs(CLOCK_THREAD_CPUTIME_ID);
    r.wallMs = clockMs(CLOCK_MONOTONIC);
    return r;
}

void RoadBenchmark::present(Stage& stage) {
    window_->present(stage);
    Reading end;
    end.threadMs = clockMs(CLOCK_THREAD_CPUTIME_ID);
    end.processMs = clockMs(CLOCK_PROCESS_CPUTIME_ID);
    end.wallMs = clockMs(CLOCK_MONOTONIC);
    end.serverMs = serverPid_ > 0 ? processCpuMs(serverPid_) : 0;
    // Positional: the order must match the members of Reading (process, thread, server, wall).
    Reading spent{end.processMs - last_.processMs, end.threadMs - last_.threadMs, end.serverMs - last_.serverMs,
                  end.wallMs - last_.wallMs};
    // The first frame reports the CPU time of the process since it began, not a difference. It is
    // not part of the intro's frames, which start with the next present.
    if (first_) {
        first_ = false;
        rows_.push_back("| figure | CPU per frame | floor | ratio |");
        rows_.push_back("|---|---|---|---|");
        rows_.push_back("| start-up to the first frame shown | " + fixed(end.processMs, 0) + " ms CPU, " +
                        fixed(sinceProcessStartMs(), 0) + " ms wall | | |");
        startChange("intro and the title appearing");
    } else {
        afterFrame(stage, spent);
    }
    // Read again rather than reusing end, so that the cold draws, row formatting and event posting
    // done in afterFrame() are not charged to the next frame.
    last_ = read();
}

double RoadBenchmark::coldDrawMs(Stage& stage) const {
    std::vector<double> cold;
    for (int i = 0; i < 5; ++i) {
        // A new renderer for each round, so nothing it keeps from one draw can speed up the next.
        // It is built before the clock starts and destroyed after it is read, so neither is timed.
        engine::render::Renderer fresh;
        double t0 = clockMs(CLOCK_THREAD_CPUTIME_ID);
        fresh.drawWindowFrame(stage, window_->pixelWidth(), window_->pixelHeight());
        cold.push_back(clockMs(CLOCK_THREAD_CPUTIME_ID) - t0);
    }
    return median(cold);
}

// Replaces the whole record, so settledFor and appearedAt fall back to -1 along with the emptied
// frame list.
void RoadBenchmark::startChange(const std::string& label) {
    change_ = Change{};
    change_.label = label;
}

bool RoadBenchmark::changeFrame(Stage& stage, bool settled, double frameMs) {
    change_.frames.push_back(frameMs);
    if (std::getenv("LT_BENCH_TRACE"))
        std::fprintf(stderr, "%s: frame %zu %.2f ms\n", change_.label.c_str(), change_.frames.size() - 1, frameMs);
    // Settling latches: after the first settled frame the argument no longer matters, and that
    // frame counts as number one of kSettledFrames. If frame 10 is the first settled one, frame 33
    // returns true and 34 frames have been recorded.
    if (change_.settledFor < 0 && settled) change_.settledFor = 0;
    if (change_.settledFor < 0 || ++change_.settledFor < kSettledFrames) return false;
    // Drawn here because the stage now shows the settled screen, and before the caller taps
    // onward.
    const double cold = coldDrawMs(stage);
    // The intro ends before the floor is measured: its rows wait for it.
    if (floorMainMs_ > 0) writeChange(change_, cold);
    else pending_ = {change_, cold};
    return true;
}

// Needs at least one frame, since *worst is dereferenced; changeFrame() adds one before it can get
// here. With a cold draw of 8 ms and a floor of 2 ms, a 12 ms frame reads 1.50 x the cold draw and
// 1.20 x shown whole.
void RoadBenchmark::writeChange(const Change& change, double cold) {
    const auto worst = std::max_element(change.frames.begin(), change.frames.end());
    auto ratio = [&](double ms) { return cold > 0 ? fixed(ms / cold, 2) + " x" : std::string("-"); };
    // A frame that shows the whole window costs at least the floor's copy
    // and present besides its drawing: the cold draw shown whole.
    const double shown = cold + floorMainMs_;
    std::string against = floorMainMs_ > 0 ? "; shown whole " + fixed(shown, 2) + " ms" : std::string();
    auto ofShown = [&](double ms) {
        return floorMainMs_ > 0 ? " (" + fixed(ms / shown, 2) + " x shown whole)" : std::string();
    };
    if (change.appearedAt >= 0) {
        double at = change.frames[std::size_t(change.appearedAt)];
        rows_.push_back("| the frame the title appears in | " + fixed(at, 2) + " ms | cold draw " + fixed(cold, 2) +
                        " ms" + against + " | " + ratio(at) + ofShown(at) + " |");
    }
    rows_.push_back("| " + change.label + ": median / worst of " + std::to_string(change.frames.size()) +
                    " frames (worst is frame " + std::to_string(worst - change.frames.begin()) + ") | " +
                    fixed(median(change.frames), 2) + " / " + fixed(*worst, 2) + " ms | cold draw " +
                    fixed(cold, 2) + " ms" + against + " | " + ratio(median(change.frames)) + " / " + ratio(*worst) +
                    ofShown(*worst) + " |");
}

// steadyCpu_ already includes the server's share; steadyServer_ holds it a second time so that it
// can be shown by itself.
void RoadBenchmark::steadyFrame(const Reading& spent) {
    steadyCpu_ += spent.processMs + spent.serverMs;
    steadyThread_ += spent.threadMs;
    steadyServer_ += spent.serverMs;
    steadyWall_ += spent.wallMs;
    ++steadyFrames_;
}

// Formats the totals of the span and then clears them, so the next span starts from zero and a
// second call would report nothing. 240 ms of CPU in 120 frames over 5000 ms of wall time reads
// 2.000 ms a frame and 4.80 % of a core. Several busy threads can push that share above 100 %.
std::string RoadBenchmark::steadyRow(const std::string& label, bool againstFloor) {
    const double perFrame = steadyFrames_ > 0 ? steadyCpu_ / steadyFrames_ : 0;
    const double server = steadyFrames_ > 0 ? steadyServer_ / steadyFrames_ : 0;
    const double thread = steadyFrames_ > 0 ? steadyThread_ / steadyFrames_ : 0;
    const double core = steadyWall_ > 0 ? 100.0 * steadyCpu_ / steadyWall_ : 0;
    std::string row = "| " + label + " (" + std::to_string(steadyFrames_) + " frames) | " + fixed(perFrame, 3) +
                      " ms (main thread " + fixed(thread, 3) + (serverPid_ > 0 ? ", server " + fixed(server, 3) : std::string()) +
                      "), " +
                      fixed(core, 2) + " % of a core | ";
    if (againstFloor && floorMs_ > 0) row += "floor " + fixed(floorMs_, 3) + " ms | " + fixed(perFrame / floorMs_, 2) + " x |";
    else row += " | |";
    steadyCpu_ = steadyThread_ = steadyServer_ = steadyWall_ = 0;
    steadyFrames_ = 0;
    return row;
}

// Resetting the count means the first frame handled in the new step sees framesIn_ equal to 1.
void RoadBenchmark::go(Step next) {
    step_ = next;
    framesIn_ = 0;
}

void RoadBenchmark::afterFrame(Stage& stage, const Reading& spent) {
    // Frames may still be presented between finish() and the end of the loop; they must not add
    // rows or write the results again.
    if (step_ == Step::Done) return;
    // A change's frame is as late as the main thread and the display server
    // make it; the sound's threads (mixing, placeholders made ahead) run
    // beside it. A steady screen costs the machine every thread.
    const double frameMs = spent.threadMs + spent.serverMs;
    if (++framesIn_ > kStepLimit) return fail("step " + std::to_string(int(step_)) + " never ended");
    switch (step_) {
        case Step::Intro:
            // Taken before changeFrame() appends this frame, so the current size is the index the
            // frame is about to get.
            if (change_.appearedAt < 0 && road::titleAppeared(stage)) change_.appearedAt = int(change_.frames.size());
            if (changeFrame(stage, road::titleArmed(stage), frameMs)) go(Step::StillTitle);
            break;
        case Step::StillTitle:
            steadyFrame(spent);
            if (framesIn_ >= kSteadyFrames) {
                rows_.push_back(steadyRow("still title", false));
                go(Step::Floor);
                // Asked for one frame ahead, so the floor's first counted frame is already sent
                // whole. The Floor step repeats the request on all but its last frame.
                window_->redrawAll();
            }
            break;
        case Step::Floor:
            steadyFrame(spent);
            if (framesIn_ < kFloorFrames) {
                window_->redrawAll();
                break;
            }
            // Both floor figures must be taken before steadyRow() clears the totals, and before
            // the pending intro row, which is written in terms of floorMainMs_.
            floorMs_ = steadyCpu_ / steadyFrames_;
            floorMainMs_ = (steadyThread_ + steadyServer_) / steadyFrames_;
            if (pending_) writeChange(pending_->first, pending_->second);
            rows_.push_back(steadyRow("floor: the still title sent whole to the window every frame", false));
            // The tap is only queued here, so the frame that handles it comes later and falls
            // inside the change just started.
            tap(road::centreOf(stage, road::PLAY));
            startChange("title to chef choice");
            go(Step::ToChef);
            break;
        case Step::ToChef:
            if (changeFrame(stage, road::chefArmed(stage), frameMs)) {
                tap(road::centreOf(stage, road::FIRST_CHEF));
                startChange("chef choice to hall");
                go(Step::ToHall);
            }
            break;
        case Step::ToHall:
            if (changeFrame(stage, road::hallShown(stage), frameMs)) go(Step::StillHall);
            break;
        case Step::StillHall:
            steadyFrame(spent);
            if (framesIn_ >= kSteadyFrames) {
                rows_.push_back(steadyRow("hall (customer, lamp, props animating)", true));
                tap(road::centreOf(stage, road::DOOR));
                startChange("hall to recipe book");
                go(Step::ToBook);
            }
            break;
        case Step::ToBook:
            if (changeFrame(stage, road::bookOpen(stage), frameMs)) {
                tap(road::centreOf(stage, road::BOOK_DISH));
                startChange("recipe book to ingredients");
                go(Step::ToIngredients);
            }
            break;
        case Step::ToIngredients:
            if (changeFrame(stage, road::ingredientsShown(stage), frameMs)) {
                ingredient_ = 0;
                go(Step::Finding);
            }
            break;
        case Step::Finding: {
            // These frames go into no figure. Each ingredient resets framesIn_ below, so the step
            // limit applies per ingredient and not to the whole search.
            if (framesIn_ < kFindingGap) break;
            road::IngredientDrag d;
            if (!road::ingredientDrag(stage, ingredient_, d)) return fail("no card for ingredient " + std::to_string(ingredient_));
            // Press, six even moves and release are all queued in one go. From x 100 to x 400 the
            // moves land on 150, 200 and so on up to 400.
            mouse(SDL_MOUSEBUTTONDOWN, d.from);
            for (int i = 1; i <= 6; ++i)
                mouse(SDL_MOUSEMOTION, {d.from.x + (d.to.x - d.from.x) * i / 6, d.from.y + (d.to.y - d.from.y) * i / 6});
            mouse(SDL_MOUSEBUTTONUP, d.to);
            // The release just queued for the last ingredient sets off the next screen, so timing
            // starts at once instead of after another gap.
            if (++ingredient_ == game::XuanShiCai::INGREDIENTS) {
                startChange("last ingredient to the cake's first step");
                go(Step::ToCake);
            } else {
                framesIn_ = 0;
            }
            break;
        }
        case Step::ToCake:
            if (changeFrame(stage, road::cakeReady(stage), frameMs)) {
                if (!road::flourHold(stage, pourFrom_, pourTo_)) return fail("no flour bag");
                // No release follows: the button stays down through PourStarting and Pour, until
                // the run ends.
                mouse(SDL_MOUSEBUTTONDOWN, pourFrom_);
                go(Step::PourStarting);
            }
            break;
        case Step::PourStarting:
            // The bag moves over the bowl in eight frames, then the flour
            // has half a second to get going.
            if (framesIn_ <= 8)
                mouse(SDL_MOUSEMOTION, {pourFrom_.x + (pourTo_.x - pourFrom_.x) * framesIn_ / 8,
                                        pourFrom_.y + (pourTo_.y - pourFrom_.y) * framesIn_ / 8});
            // The twenty frames of this step stay out of the steady totals, which therefore cover
            // the pour under way and not its start.
            if (framesIn_ >= 20) go(Step::Pour);
            break;
        case Step::Pour:
            steadyFrame(spent);
            if (framesIn_ >= kPourFrames) {
                rows_.push_back(steadyRow("cake, flour pouring (busy dish step)", true));
                finish();
            }
            break;
        case Step::Done: break;
    }
}

void RoadBenchmark::tap(Point p) {
    mouse(SDL_MOUSEBUTTONDOWN, p);
    mouse(SDL_MOUSEBUTTONUP, p);
}

// Converts a stage point and queues it as a left-button event. In a window 1000 units wide with
// 2000 pixels, stage x 300 becomes 150. A pixel size of 0 falls back to a scale of 1 instead of
// dividing by it.
void RoadBenchmark::mouse(unsigned type, Point p) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_->sdlWindow(), &w, &h);
    // SDL's mouse events are in window units; the stage is in pixels.
    const double sx = window_->pixelWidth() > 0 ? double(w) / window_->pixelWidth() : 1;
    const double sy = window_->pixelHeight() > 0 ? double(h) / window_->pixelHeight() : 1;
    const int x = int(std::lround(p.x * sx)), y = int(std::lround(p.y * sy));
    SDL_Event e{};
    e.type = type;
    e.common.timestamp = SDL_GetTicks();
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = SDL_GetWindowID(window_->sdlWindow());
        // Marks the left button as held, so the motion describes a drag and not a hover.
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.windowID = SDL_GetWindowID(window_->sdlWindow());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    // SDL copies the event into its queue, so the local variable may go out of scope.
    SDL_PushEvent(&e);
}

// Ends the run through finish(), so the rows measured up to this point are still written, with the
// reason after them.
void RoadBenchmark::fail(const std::string& where) {
    rows_.push_back("stopped: " + where);
    finish();
}

void RoadBenchmark::finish() {
    step_ = Step::Done;
    const char* video = SDL_GetCurrentVideoDriver();
    const char* audio = SDL_GetCurrentAudioDriver();
    const std::string server = serverPid_ > 0 ? " and the display server" : "";
    // Put in front at the end, when the driver names and the present path are known. Its own
    // newline plus the one from the write loop leaves the blank line that sets the table apart.
    rows_.insert(rows_.begin(), "window " + std::to_string(window_->pixelWidth()) + " x " +
                                    std::to_string(window_->pixelHeight()) + ", video " + (video ? video : "?") +
                                    ", sound " + (audio ? audio : "none") + ", present " +
                                    engine::toString(window_->presentPath()) + "; steady screens: CPU of the game" +
                                    server + "; changes: CPU of the main thread" + server + "\n");
    // VmHWM is the peak resident size and VmRSS the current one.
    rows_.push_back("| memory: most resident / resident at the end | " + fixed(memoryMb("VmHWM:"), 0) + " / " +
                    fixed(memoryMb("VmRSS:"), 0) + " MB | | |");
    std::ofstream out(outFile_);
    for (const auto& row : rows_) out << row << "\n";
    // A failed write is traced, and the quit is requested either way, so the run does not hang on
    // a bad path.
    if (!out) engine::system::trace("lumotavern: cannot write the benchmark to " + outFile_);
    engine_.requestQuit();
}

}  // namespace app
