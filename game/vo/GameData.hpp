#pragma once
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/display/Geometry.hpp"
#include "engine/system/Capabilities.hpp"

namespace engine {
class BitmapData;
class DisplayObject;
}  // namespace engine

namespace engine::system {
class Record;
class RecordStore;
}  // namespace engine::system

namespace game {

// The game state every screen and step shares: the language, the current
// customer and recipe, the order in which customers come, what the dish just
// cooked left for the hall's plate, and the chili and mustard flags that decide
// the customer's reaction. All static; init() runs once at start-up.
//
// The result fields keep their values from one dish to the next (each dish
// writes only its own); only the two flags are cleared before each dish.
class GameData {
public:
    GameData() = delete;

    // 1 English (default), 2 simplified Chinese, 3 traditional Chinese: the frame
    // every localized caption clip shows.
    static inline int lang = 1;
    // Customers still to come this run; the hall takes them from the back.
    static inline std::vector<int> customerIdxs;
    static inline int customerIdx = 0;  // 1..5 once a customer is at the door
    static inline int foodIdx = 0;      // a DishData food id once a recipe is chosen

    static inline bool hasLaJiao = false;  // the served dish holds chili
    static inline bool hasJieMe = false;   // the served dish holds mustard

    // Results for the plate, each written by its own dish.
    static inline std::shared_ptr<engine::BitmapData> cake;  // snapshot of the decorated cake
    // Where the snapshot lay in the cake canvas (its bounds' top-left corner):
    // the plate keeps its y, the eating scene both.
    static inline engine::Point cakeAt{};
    static inline int mkl_colorIdx = 0;
    static inline std::vector<int> mkl_jiangliao;  // fillings of the three macarons
    static inline std::vector<int> mkl_decos;      // decorations of the three macarons
    static inline int shala_jiangliao = 0;
    static inline int pizzaType = 0;
    static inline int pizzaJiang = 0;
    static inline int beafType = 0;
    static inline int soapType = 0;
    static inline int yimianType = 0;
    static inline int budingType = 0;
    static inline int xueYuType = 0;
    static inline int macoType = 0;

    // Recipe collection lists (filled by init: nothing collected, every dish
    // in DishData's collection order).
    static inline std::vector<int> gotRecipes;
    static inline std::vector<int> ungotRecipes;

    // In order: the collection lists, the language from the system language,
    // a freshly shuffled customer order, the "restaurant_collection" record is
    // opened, then the recipe-order store starts (ReceipController::init).
    // Reads the running engine's capabilities and local records.
    static void init();
    // The same from given capabilities and record folder.
    static void init(const engine::system::Capabilities& caps, engine::system::RecordStore& records);

    // 2 when the lower-cased system language contains "zh-cn", else 3 when it
    // contains "zh-tw", else 1.
    static int languageFor(std::string_view systemLanguage);

    // A device running iOS (not a simulator on a desktop processor): the
    // manufacturer contains "iOS" and the OS description neither "x86_64" nor
    // "i386". Both read the capabilities init was given (before init, those of
    // the running system services).
    static bool isIOS();
    static bool isAndroid();

    // Kept for the callers that hand it a view; does nothing.
    static void draw(const std::shared_ptr<engine::DisplayObject>& view);

    // Every field back to its value before init. Tests only.
    static void resetForTests();

private:
    static const engine::system::Capabilities& capabilities();

    static inline std::optional<engine::system::Capabilities> capabilities_;
    // "restaurant_collection": opened at start-up, kept open; no key is read or written.
    static inline std::shared_ptr<engine::system::Record> collection_;
};

}  // namespace game
