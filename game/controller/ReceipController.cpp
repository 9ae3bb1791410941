/*
 * Restores the saved recipe order, or draws and saves a new one. init() must run first, since it
 * sets record_, which makeNewList() uses unchecked; readList() accepts or rejects the stored value
 * as a whole, and the outcome decides whether a new order is drawn.
 */
#include "game/controller/ReceipController.hpp"

#include <algorithm>
#include <climits>

#include <nlohmann/json.hpp>

#include "engine/system/Random.hpp"
#include "engine/system/Records.hpp"
#include "engine/system/SystemServices.hpp"
#include "engine/system/Trace.hpp"
#include "game/vo/DishData.hpp"

namespace game {

namespace {
// The stored list when it is a list of distinct food ids of DishData;
// nothing otherwise (a hand-edited or damaged record counts as having no list).
std::optional<std::vector<int>> readList(const nlohmann::json& stored) {
    if (!stored.is_array()) return std::nullopt;
    std::vector<int> out;
    for (const auto& v : stored) {
        if (!v.is_number_integer()) return std::nullopt;
        const auto id = v.get<long long>();
        // The range test comes before the cast: with a 32-bit int, 4294967297 would otherwise
        // narrow to 1 and could pass as a real id.
        if (id < INT_MIN || id > INT_MAX || !DishData::find(static_cast<int>(id))) return std::nullopt;
        if (std::find(out.begin(), out.end(), id) != out.end()) return std::nullopt;
        out.push_back(static_cast<int>(id));
    }
    return out;
}
}  // namespace

ReceipController& ReceipController::getInstance() {
    static ReceipController instance;
    return instance;
}

void ReceipController::resetForTests() {
    ReceipController& r = getInstance();
    r.record_.reset();
    r.list_.clear();
}

void ReceipController::init() { init(engine::system::SystemServices::current().records()); }

void ReceipController::init(engine::system::RecordStore& records) {
    record_ = records.open(RECORD);
    // Cleared before the null check, so a refused record leaves an empty list, not the previous
    // one.
    list_.clear();
    if (!record_) return;  // the store refused the name (traced there)
    if (record_->has("version")) {
        const nlohmann::json stored = record_->get("list");
        if (auto list = readList(stored)) {
            list_ = std::move(*list);
        } else if (!stored.is_null()) {
            engine::system::trace(std::string("ReceipController: \"list\" of \"") + RECORD +
                                  "\" is not a list of recipe ids; a new order is made");
        }
        // Catches a rejected value, a null and a stored empty array, which readList() accepts.
        if (list_.empty()) makeNewList();
    } else {
        record_->set("version", "1");
        makeNewList();
    }
}

void ReceipController::makeNewList() {
    std::vector<int> ids;
    for (const auto& dish : DishData::ROWS) ids.push_back(dish.foodId);
    std::shuffle(ids.begin(), ids.end(), engine::system::Random::global().generator());
    // Stored before the move below empties ids; the flush then also covers a "version" set just
    // before by init().
    record_->set("list", ids);
    record_->flush();
    list_ = std::move(ids);
}

}  // namespace game
