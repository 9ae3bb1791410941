#pragma once
#include <memory>
#include <vector>

namespace engine::system {
class Record;
class RecordStore;
}  // namespace engine::system

namespace game {

// Keeps a shuffled order of the recipes (DishData's food ids) in the local
// record "receip_index_data" ("version": "1", "list": the ids). The order is
// made once, on the first start, and read back on later starts. Nothing in the
// game takes recipes from it yet.
class ReceipController {
public:
    static constexpr const char* RECORD = "receip_index_data";

    static ReceipController& getInstance();
    // Forgets the record and the list. Tests only.
    static void resetForTests();

    // Opens the record. With a "version" key the stored "list" is read back;
    // a list that is empty, missing or not a list of distinct food ids counts
    // as absent and a new one is made. Without "version" (first start)
    // "version" = "1" is stored and a new list is made. A new list is a uniform
    // shuffle of every food id, stored under "list" and written to the device
    // at once.
    // Uses the records of the running system services.
    void init();
    void init(engine::system::RecordStore& records);

    // The recipe ids in the stored order.
    const std::vector<int>& list() const { return list_; }

private:
    ReceipController() = default;
    void makeNewList();

    std::shared_ptr<engine::system::Record> record_;
    std::vector<int> list_;
};

}  // namespace game
