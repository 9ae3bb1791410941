/*
 * Registers the macaron's six step classes by name during static initialisation, binds its clip
 * classes to library symbols, and reads the chosen colouring out of the data the steps share.
 */
#include "game/ui/tasks/TaskMaKaLong.hpp"

#include <any>

#include "game/ui/base/StepRegistry.hpp"
#include "game/ui/makalong/MKLStep2List.hpp"
#include "game/ui/makalong/MaKaLongRanSeMianTuan.hpp"
#include "game/ui/makalong/MaKaLongTask1.hpp"
#include "game/ui/makalong/MaKaLongTask2.hpp"
#include "game/ui/makalong/MaKaLongTask3.hpp"
#include "game/ui/makalong/MaKaLongTask4.hpp"
#include "game/ui/makalong/MaKaLongTask5.hpp"
#include "game/ui/makalong/MaKaLongTask6.hpp"
#include "game/ui/makalong/MKLDecosList.hpp"

namespace game {

namespace {
// Registered here: the dish task's own file is linked whenever the macaron is.
const StepRegistry::Add<MaKaLongTask1> kStep1("ui/makalong/MaKaLongTask1");
// Each name is STEP_PREFIX followed by the step's number, so a changed prefix must be changed here
// as well.
const StepRegistry::Add<MaKaLongTask2> kStep2("ui/makalong/MaKaLongTask2");
const StepRegistry::Add<MaKaLongTask3> kStep3("ui/makalong/MaKaLongTask3");
const StepRegistry::Add<MaKaLongTask4> kStep4("ui/makalong/MaKaLongTask4");
const StepRegistry::Add<MaKaLongTask5> kStep5("ui/makalong/MaKaLongTask5");
const StepRegistry::Add<MaKaLongTask6> kStep6("ui/makalong/MaKaLongTask6");
}  // namespace

void TaskMaKaLong::bind(engine::Library& library) {
    library.bindClass<TaskMaKaLong>(SYMBOL);
    library.bindClass<MKLStep2List>(MKLStep2List::SYMBOL);
    library.bindClass<MaKaLongRanSeMianTuan>(MaKaLongRanSeMianTuan::SYMBOL);
    library.bindClass<MKLDecosList>(MKLDecosList::SYMBOL);
}

}  // namespace game

namespace game {

int TaskMaKaLong::colorOf(const std::shared_ptr<SavedData>& data) {
    if (!data) return 1;
    auto it = data->find(COLOR_IDX);
    // The pointer form of any_cast gives null instead of throwing when the stored type is not
    // exactly int, so a missing key and a value of another type both fall back to colouring 1.
    const int* v = it == data->end() ? nullptr : std::any_cast<int>(&it->second);
    return v ? *v : 1;
}

}  // namespace game
