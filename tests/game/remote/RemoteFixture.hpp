/*
 * Gives tests of the remote pages a headless app and the data to feed it. The free functions build
 * zip archives, the placeholder package and an app-info reply in memory. RemoteTest::start() then
 * assembles the app around a manual clock, and a frame hook moves tweens, sound and system
 * services forward with each frame. Tests act through tap, press and release, and read results
 * from the recorded links, the sound log and the clips. A test sets appId, settings and online
 * before it calls start(), and TearDown puts back the services that were installed before.
 */
#pragma once
#include <zip.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/display/TextField.hpp"
#include "engine/sound/SoundSystem.hpp"
#include "engine/system/SystemServices.hpp"
#include "engine/testing/Harness.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/LogApp.hpp"
#include "game/MouseTouch.hpp"
#include "game/controller/ExternalResManager.hpp"
#include "game/controller/GameCenter.hpp"
#include "game/controller/ParentCenter.hpp"
#include "game/controller/ParentCheck.hpp"
#include "game/controller/ScreenSolution.hpp"
#include "game/controller/sound/SoundCtrller.hpp"
#include "game/core/Ticker.hpp"
#include "game/core/resetCoreForTests.hpp"
#include "game/ui/common/CrossPromo.hpp"
#include "game/ui/common/NetworkMonitor.hpp"
#include "game/ui/common/ParentsCheck.hpp"
#include "game/vo/GameData.hpp"

namespace remote_test {

using Files = std::map<std::string, std::string>;

// The project's assets in the source tree.
inline std::filesystem::path sourceAssets() { return std::filesystem::path(LT_SOURCE_DIR) / "assets"; }

// A zip archive built in memory. Each entry may carry Unix mode bits (0 for
// none), so a test can make links and other special files.
struct ZipEntry {
    std::string name;
    std::string bytes;
    std::uint32_t unixMode = 0;
};

// Writes the archive into a libzip buffer source, then reads that buffer back as a string. If the
// archive can't be opened, a test failure is recorded and the result is empty.
inline std::string makeZip(const std::vector<ZipEntry>& entries) {
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &err);
    zip_t* za = zip_open_from_source(out, ZIP_TRUNCATE, &err);
    EXPECT_NE(za, nullptr);
    if (!za) return {};
    // The archive takes over the source when it opens and releases it in zip_close. This extra
    // reference keeps the buffer alive so that it can be read afterwards.
    zip_source_keep(out);
    for (const auto& e : entries) {
        // The bytes must live until zip_close; the entry list does.
        zip_source_t* s = zip_source_buffer(za, e.bytes.data(), e.bytes.size(), 0);
        const zip_int64_t index = zip_file_add(za, e.name.c_str(), s, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(index, 0) << e.name << ": " << zip_strerror(za);
        // Unix mode bits sit in the upper half of the external attributes, hence the shift by 16:
        // 0100644 becomes 0x81A40000.
        if (index >= 0 && e.unixMode)
            zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, e.unixMode << 16);
    }
    // The entries are written out only here, so the buffer must not be read any earlier.
    EXPECT_EQ(zip_close(za), 0);
    std::string bytes;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_stat(out, &st) == 0 && zip_source_open(out) == 0) {
        bytes.resize(std::size_t(st.size));
        zip_source_read(out, bytes.data(), st.size);
        zip_source_close(out);
    }
    // Gives up the reference taken by zip_source_keep.
    zip_source_free(out);
    zip_error_fini(&err);
    return bytes;
}

inline std::string makeZip(const Files& files) {
    std::vector<ZipEntry> entries;
    // Each file is stored as a regular one with mode 0644. The map iterates in name order, so the
    // same files give the same entry order.
    for (const auto& [name, bytes] : files) entries.push_back({name, bytes, 0100644});
    return makeZip(entries);
}

// Binary mode keeps the bytes as they are on every platform. A file that can't be opened gives an
// empty string and reports nothing.
inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The placeholder resource package of the project, as the server serves it.
inline Files packageFiles() {
    const auto dir = sourceAssets() / "remote-package";
    return {{"library.json", readFile(dir / "library.json")}, {"images/icon.png", readFile(dir / "images/icon.png")}};
}
inline std::string packageZip() { return makeZip(packageFiles()); }

// An app-info reply for the placeholder package, links under `origin`.
inline nlohmann::json infoReply(const std::string& resURL, int thumbs = 7) {
    nlohmann::json info = nlohmann::json::object();
    // Adds the app's link to the info table and hands back the id, so every id used in the lists
    // below also has an info entry.
    auto app = [&](const std::string& id) {
        info[id] = {{"link", "https://apps.example.org/" + id}};
        return id;
    };
    nlohmann::json reply;
    reply["thumbs"] = nlohmann::json::array();
    // Numbers run from 1: with thumbs = 2 the reply has ids t1 and t2 for the views thumb1 and
    // thumb2.
    for (int i = 1; i <= thumbs; ++i)
        reply["thumbs"].push_back({{"id", app("t" + std::to_string(i))}, {"view", "thumb" + std::to_string(i)}});
    reply["covers"] = nlohmann::json::array({{{"id", app("c1")}, {"frame", 2}}, {{"id", app("c2")}, {"frame", 3}}});
    // Ids and clip names do not run in step: a2 belongs to app4 and a3 to app5.
    reply["apps"] = nlohmann::json::array({{{"id", app("a1")}, {"name", "app1"}},
                                           {{"id", app("a2")}, {"name", "app4"}},
                                           {{"id", app("a3")}, {"name", "app5"}}});
    reply["info"] = info;
    reply["resURL"] = resURL;
    reply["rate"] = "market://details?id=com.lumotavern.restaurant";
    reply["parentMessage"] = {{"privacy", "https://example.org/privacy"},
                              {"terms", "https://example.org/terms"},
                              {"contact", "https://example.org/contact"}};
    return reply;
}

// A headless run of the outward pages: the harness's manual clock drives the
// engine, tweens, the Ticker, the system services' timers and transfers (one
// frame hook), a simulated network, a recording URL opener, the app's remote
// clips and the bar's clips in the main library, touch input through
// MouseTouch, and every singleton fresh per test.
class RemoteTest : public ::testing::Test {
protected:
    // Builds the whole app for one test. The order matters: singletons are cleared first, the
    // services are installed before the code that uses them runs, and the first frame comes last,
    // when the hook and the layer are in place.
    void start(double w = 1920, double h = 1080, const std::string& manufacturer = "Desktop Linux",
               const std::string& os = "Linux 6.1.0 x86_64") {
        // Singletons live as long as the process, so a state left by something that ran earlier is
        // cleared here as well as in TearDown.
        resetAll();
        engine::testing::Harness::Options o;
        o.stageWidth = w;
        o.stageHeight = h;
        harness = std::make_unique<engine::testing::Harness>(o);
        for (const char* file : {"remote.json", "crosspromo.json"}) {
            auto errors = harness->library().loadFile(sourceAssets() / "library" / file);
            // A library error fails the test but does not stop it, so all errors of both files are
            // listed.
            for (auto& e : errors) ADD_FAILURE() << e;
        }

        engine::system::AppDescriptor descriptor;
        descriptor.id = appId;
        descriptor.aspectRatio = "landscape";
        descriptor.settings = settings;
        engine::system::SystemOptions options;
        options.dataDir = std::filesystem::temp_directory_path();
        sys = std::make_shared<engine::system::SystemServices>(harness->clock(), engine::system::MainQueue::global(),
                                                               descriptor, options);
        sys->capabilities().manufacturer = manufacturer;
        sys->capabilities().os = os;
        network = std::make_shared<engine::system::SimulatedNetwork>(engine::system::MainQueue::global(), online);
        // The factory holds its own shared pointer, so the simulated network lives at least as
        // long as the factory does.
        sys->setReachabilityFactory([n = network] { return n->monitor(); });
        urls = std::make_shared<engine::system::RecordingUrlOpener>();
        sys->setUrlOpener(urls);
        // install() hands back the services that were active before, which TearDown needs to
        // restore them.
        previous_ = engine::system::SystemServices::install(sys);

        auto soundLib = std::make_shared<engine::sound::SoundLibrary>(
            engine::sound::SoundLibrary::load(sourceAssets() / "sounds.json"));
        sound = std::make_shared<engine::sound::SoundSystem>(soundLib, engine::sound::makeSilentBackend(),
                                                             harness->clock());
        previousSound_ = engine::sound::SoundSystem::install(sound);
        // soundsStarted() reads this log, so recording has to be on before anything plays.
        sound->log().setEnabled(true);

        game::MouseTouch::init("Linux 6.1 armv8", true, &harness->stage());
        harness->stage().setInputMode(engine::InputMode::Touch);
        auto& screen = game::ScreenSolution::getInstance();
        // init() sets the 1920 x 1080 design size, and update() then gives the size of this test's
        // stage.
        screen.init(1920, 1080);
        screen.update(w, h);
        game::Ticker::getInstance().init(harness->engine().stageShared());
        // Tweens move first, then sound, then the services' timers and transfers. The hook holds a
        // plain pointer to the services and does not keep them alive, so it must be removed before
        // they go.
        hook_ = harness->engine().addFrameHook([s = sys.get()](double now) {
            engine::tween::TweenManager::global().advance(now);
            engine::sound::SoundSystem::global().update();
            s->update();
        });
        layer = std::make_shared<engine::Sprite>();
        layer->setName("outward");
        harness->stage().addChild(layer);
        harness->frames(1);
    }

    // The hook goes first, so no frame can reach services that are being taken down. The
    // singletons are reset while the test's services are still installed, and only then do the
    // earlier ones return. The null checks cover a test that never got through start().
    void TearDown() override {
        if (harness) harness->engine().removeFrameHook(hook_);
        resetAll();
        if (sys) {
            engine::system::SystemServices::install(previous_);
            engine::sound::SoundSystem::install(previousSound_);
        }
    }

    // Clears the pages and controllers first, then the tweens, and the core last.
    static void resetAll() {
        game::CrossPromo::resetForTests();
        game::ExternalResManager::resetForTests();
        game::NetworkMonitor::resetForTests();
        game::ParentCheck::resetForTests();
        game::ParentCenter::resetForTests();
        game::GameCenter::resetForTests();
        game::SoundCtrller::resetForTests();
        game::LogApp::resetForTests();
        engine::tween::TweenManager::global().clear();
        game::resetCoreForTests();
    }

    // Runs frames, waiting on the sockets in between (bounded), until pred holds.
    template <class Pred>
    bool runUntil(Pred pred, int rounds = 600) {
        // The condition is tested before each round and once more at the end, so it should have no
        // side effects. If it already holds, no frame runs. After the last round the result tells
        // a timeout from success.
        for (int i = 0; i < rounds && !pred(); ++i) {
            sys->http().wait(10);
            harness->frames(1);
        }
        return pred();
    }

    static std::string textOf(const std::shared_ptr<engine::DisplayObject>& holder, const char* name) {
        auto* c = holder ? holder->asContainer() : nullptr;
        auto t = c ? c->getChild<engine::TextField>(name) : nullptr;
        // A missing holder or text field gives this marker, so it can't be mistaken for a field
        // that is present but empty.
        return t ? t->text() : "<none>";
    }
    static std::shared_ptr<engine::DisplayObject> childOf(const std::shared_ptr<engine::DisplayObject>& holder,
                                                          const std::string& name) {
        // A null holder, or one that is not a container, gives null. Calls can therefore be
        // nested, as in childOf(childOf(a, "b"), "c"), and checked once at the end.
        auto* c = holder ? holder->asContainer() : nullptr;
        return c ? c->getChildByName(name) : nullptr;
    }
    // The stage point at the middle of an object.
    engine::Point middleOf(const std::shared_ptr<engine::DisplayObject>& obj) const {
        // The bounds are taken in stage coordinates, so the scaling and position of all parents
        // are included. Bounds at x 100 with width 40 give x 120.
        const engine::Rect r = obj->getBounds(&harness->stage());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void tap(const std::shared_ptr<engine::DisplayObject>& obj, int id = 0) { harness->tap(middleOf(obj), id); }
    // Separate from release() so that a test can check what already happens at the press. The id
    // names the touch, and both calls must use the same one.
    void press(const std::shared_ptr<engine::DisplayObject>& obj, int id = 0) { harness->press(middleOf(obj), id); }
    void release(const std::shared_ptr<engine::DisplayObject>& obj, int id = 0) {
        // The middle is worked out again at this moment, so the release follows an object that has
        // moved since the press.
        harness->release(middleOf(obj), id);
    }

    std::vector<std::string> soundsStarted() const {
        return sound->log().ids(engine::sound::SoundEvent::Kind::Started);
    }

    // This and the next two fields are read once, in start(). Changing them later does not affect
    // the running app.
    std::string appId = "air.com.lumotavern.restaurant";
    nlohmann::json settings = nlohmann::json::object();
    bool online = true;
    std::unique_ptr<engine::testing::Harness> harness;
    std::shared_ptr<engine::system::SystemServices> sys;
    std::shared_ptr<engine::system::SimulatedNetwork> network;
    std::shared_ptr<engine::system::RecordingUrlOpener> urls;
    std::shared_ptr<engine::sound::SoundSystem> sound;
    std::shared_ptr<engine::Sprite> layer;

private:
    // What was installed before start(), kept only to be put back in TearDown.
    std::shared_ptr<engine::system::SystemServices> previous_;
    std::shared_ptr<engine::sound::SoundSystem> previousSound_;
    engine::Engine::HookId hook_ = 0;
};

}  // namespace remote_test
