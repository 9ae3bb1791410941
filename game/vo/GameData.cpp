/*
 * Start-up fills the shared game state here, and later questions about the platform are answered
 * from it. The init() without arguments takes capabilities and records from the running services
 * and hands them to the other one, which stores its own copy of the capabilities for isIOS() and
 * isAndroid(). Neither touches the dish results or the chili and mustard flags; resetForTests()
 * puts those back as well.
 */
#include "game/vo/GameData.hpp"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <string>

#include "engine/display/BitmapData.hpp"
#include "engine/system/Capabilities.hpp"
#include "engine/system/Random.hpp"
#include "engine/system/Records.hpp"
#include "engine/system/SystemServices.hpp"
#include "game/controller/ReceipController.hpp"
#include "game/vo/DishData.hpp"

namespace game {

namespace {
bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
}  // namespace

// Once init has run, the reference points into capabilities_ and dies when resetForTests() empties
// it, so use it at once rather than keep it.
const engine::system::Capabilities& GameData::capabilities() {
    return capabilities_ ? *capabilities_ : engine::system::SystemServices::current().capabilities();
}

void GameData::init() {
    auto& services = engine::system::SystemServices::current();
    init(services.capabilities(), services.records());
}

int GameData::languageFor(std::string_view systemLanguage) {
    std::string lower(systemLanguage);
    // std::tolower is undefined for a negative char, hence the unsigned char parameter. "zh-CN"
    // becomes "zh-cn" and yields 2; "en-US" yields 1.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (contains(lower, "zh-cn")) return 2;
    if (contains(lower, "zh-tw")) return 3;
    return 1;
}

void GameData::init(const engine::system::Capabilities& caps, engine::system::RecordStore& records) {
    capabilities_ = caps;
    gotRecipes.clear();
    ungotRecipes = DishData::inCollectionOrder();
    lang = languageFor(caps.language);
    // A uniform shuffle from the seeded source (never a random comparator
    // handed to a sort).
    customerIdxs = {1, 2, 3, 4, 5};
    std::shuffle(customerIdxs.begin(), customerIdxs.end(), engine::system::Random::global().generator());
    collection_ = records.open("restaurant_collection");
    ReceipController::getInstance().init(records);
}

bool GameData::isIOS() {
    const auto& caps = capabilities();
    return contains(caps.manufacturer, "iOS") && !contains(caps.os, "x86_64") && !contains(caps.os, "i386");
}

bool GameData::isAndroid() { return contains(capabilities().manufacturer, "Android"); }

void GameData::draw(const std::shared_ptr<engine::DisplayObject>&) {}

// A new field needs its own line here, or its value leaks into the next test. Emptying
// capabilities_ sends the platform checks back to the running services.
void GameData::resetForTests() {
    lang = 1;
    customerIdxs.clear();
    customerIdx = 0;
    foodIdx = 0;
    hasLaJiao = false;
    hasJieMe = false;
    cake.reset();
    cakeAt = {};
    mkl_colorIdx = 0;
    mkl_jiangliao.clear();
    mkl_decos.clear();
    shala_jiangliao = 0;
    pizzaType = 0;
    pizzaJiang = 0;
    beafType = 0;
    soapType = 0;
    yimianType = 0;
    budingType = 0;
    xueYuType = 0;
    macoType = 0;
    gotRecipes.clear();
    ungotRecipes.clear();
    capabilities_.reset();
    collection_.reset();
    ReceipController::resetForTests();
}

}  // namespace game
