#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace game {

// The game's fixed ids: food string ids, customer ids, their voices, the
// whisking game's target count and the swap of voice ids for English clips.
// All static; nothing here changes during a run.
class Constant {
public:
    Constant() = delete;

    // Food string ids (the keys of the recipes; DishData gives each its food id).
    static constexpr std::string_view FOOD_CAKE = "cake";
    static constexpr std::string_view FOOD_MA_KA_LONG = "makalong";
    static constexpr std::string_view FOOD_SHALA = "shala";
    static constexpr std::string_view FOOD_PIZZA = "pizza";
    static constexpr std::string_view FOOD_BEAF = "beaf";
    static constexpr std::string_view FOOD_MUSHROOM_SOAP = "mushroomsoap";
    static constexpr std::string_view FOOD_YI_MIAN = "yimian";
    static constexpr std::string_view FOOD_BU_DING = "buding";
    static constexpr std::string_view FOOD_XUE_YU = "xueyu";
    static constexpr std::string_view FOOD_MACO = "maco";

    // Customer ids (the frame of a customer clip).
    static constexpr int PET_FOX = 1;
    static constexpr int PET_DOG = 2;
    static constexpr int PET_GU_MU = 3;
    static constexpr int PET_PANDA = 4;
    static constexpr int PET_ZHANG_YU = 5;

    // Order voices of the customers 1..5.
    static constexpr std::string_view SD_FOX_ORDER = "sd_fox_order";
    static constexpr std::string_view SD_DOG_ORDER = "sd_dog_order";
    static constexpr std::string_view SD_GU_MU_ORDER = "sd_gu_mu_order";
    static constexpr std::string_view SD_PANDA_ORDER = "sd_panda_order";
    static constexpr std::string_view SD_ZHANG_YU_ORDER = "sd_zhang_yu_order";

    // The waiter's question voices, one per customer 1..5.
    static constexpr std::string_view SD_RABBIT_ASK1 = "sd_rabbit_ask1";
    static constexpr std::string_view SD_RABBIT_ASK2 = "sd_rabbit_ask2";
    static constexpr std::string_view SD_RABBIT_ASK3 = "sd_rabbit_ask3";
    static constexpr std::string_view SD_RABBIT_ASK4 = "sd_rabbit_ask4";
    static constexpr std::string_view SD_RABBIT_ASK5 = "sd_rabbit_ask5";

    // Passed by the whisking steps to the music-note game, which does not use it.
    static constexpr unsigned MUSIC_SYMBOLS = 20;

    // Voice ids that share one English clip (customers 1 to 4 confirm every
    // dish with one clip each; the three oven voices share one).
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 27> ENGLISH_SOUND = {{
        // clang-format off
        {"sd_rabbit_confirm_11", "sd_rabbit_confirm_1_en"}, {"sd_rabbit_confirm_12", "sd_rabbit_confirm_1_en"},
        {"sd_rabbit_confirm_13", "sd_rabbit_confirm_1_en"}, {"sd_rabbit_confirm_14", "sd_rabbit_confirm_1_en"},
        {"sd_rabbit_confirm_15", "sd_rabbit_confirm_1_en"}, {"sd_rabbit_confirm_16", "sd_rabbit_confirm_1_en"},
        {"sd_rabbit_confirm_21", "sd_rabbit_confirm_2_en"}, {"sd_rabbit_confirm_22", "sd_rabbit_confirm_2_en"},
        {"sd_rabbit_confirm_23", "sd_rabbit_confirm_2_en"}, {"sd_rabbit_confirm_24", "sd_rabbit_confirm_2_en"},
        {"sd_rabbit_confirm_25", "sd_rabbit_confirm_2_en"}, {"sd_rabbit_confirm_26", "sd_rabbit_confirm_2_en"},
        {"sd_rabbit_confirm_31", "sd_rabbit_confirm_3_en"}, {"sd_rabbit_confirm_32", "sd_rabbit_confirm_3_en"},
        {"sd_rabbit_confirm_33", "sd_rabbit_confirm_3_en"}, {"sd_rabbit_confirm_34", "sd_rabbit_confirm_3_en"},
        {"sd_rabbit_confirm_35", "sd_rabbit_confirm_3_en"}, {"sd_rabbit_confirm_36", "sd_rabbit_confirm_3_en"},
        {"sd_rabbit_confirm_41", "sd_rabbit_confirm_4_en"}, {"sd_rabbit_confirm_42", "sd_rabbit_confirm_4_en"},
        {"sd_rabbit_confirm_43", "sd_rabbit_confirm_4_en"}, {"sd_rabbit_confirm_44", "sd_rabbit_confirm_4_en"},
        {"sd_rabbit_confirm_45", "sd_rabbit_confirm_4_en"}, {"sd_rabbit_confirm_46", "sd_rabbit_confirm_4_en"},
        {"sd_cake_step31", "sd_baking"}, {"sd_mkl_step4", "sd_baking"},
        {"sd_pizza_step4", "sd_baking"},
        // clang-format on
    }};

    // Voice ids with an English twin named the id followed by "_en".
    // clang-format off
    static constexpr std::array<std::string_view, 118> ENGLISH_SOUND1 = {
        "sd_rabbit_welcome", "sd_rabbit_ask5", "sd_rabbit_confirm_51", "sd_rabbit_confirm_52",
        "sd_rabbit_confirm_53", "sd_rabbit_confirm_54", "sd_rabbit_confirm_55", "sd_rabbit_confirm_56",
        "sd_rabbit_confirm_41", "sd_rabbit_confirm_42", "sd_rabbit_confirm_43", "sd_rabbit_confirm_44",
        "sd_rabbit_confirm_45", "sd_rabbit_confirm_46", "sd_rabbit_confirm_31", "sd_rabbit_confirm_32",
        "sd_rabbit_confirm_33", "sd_rabbit_confirm_34", "sd_rabbit_confirm_35", "sd_rabbit_confirm_36",
        "sd_rabbit_confirm_21", "sd_rabbit_confirm_22", "sd_rabbit_confirm_23", "sd_rabbit_confirm_24",
        "sd_rabbit_confirm_25", "sd_rabbit_confirm_26", "sd_rabbit_confirm_11", "sd_rabbit_confirm_12",
        "sd_rabbit_confirm_13", "sd_rabbit_confirm_14", "sd_rabbit_confirm_15", "sd_rabbit_confirm_16",
        "sd_rabbit_ask4", "sd_rabbit_ask3", "sd_rabbit_ask2", "sd_rabbit_ask1", "sd_food_completed1",
        "sd_food_completed2", "sd_fox_order", "sd_dog_order", "sd_gu_mu_order", "sd_panda_order",
        "sd_happy_1", "sd_happy_2", "sd_happy_3", "sd_happy_4", "sd_rabbit_find_shicai",
        "sd_rabbit_shicai_found", "sd_shicai_1", "sd_shicai_2", "sd_shicai_3", "sd_shicai_4", "sd_shicai_5",
        "sd_shicai_6", "sd_shicai_7", "sd_shicai_8", "sd_shicai_9", "sd_shicai_10", "sd_shicai_11",
        "sd_shicai_12", "sd_shicai_13", "sd_shicai_14", "sd_shicai_15", "sd_shicai_16", "sd_shicai_17",
        "sd_cake_step11", "sd_cake_step12", "sd_cake_step2", "sd_cake_step41", "sd_cake_step42",
        "sd_xuan_kouwei", "sd_bohewei", "sd_xiyouwei", "sd_boluowei", "sd_caomeiwei", "sd_putaowei",
        "sd_juziwei", "sd_mkl_step3", "sd_mkl_step5", "sd_qiaokeli", "sd_mocha", "sd_mkl_step6",
        "sd_shala_step1", "sd_shala_jiang", "sd_lajiao_jiang", "sd_jieme_jiang", "sd_pizza_step2",
        "sd_pizza_step3", "sd_pizza_step5", "sd_beaf_step1", "sd_beaf_step12", "sd_beaf_step2",
        "sd_mushroom_step1", "sd_mushroom_step2", "sd_great1", "sd_great2", "sd_heijiao_jiang",
        "sd_huangyou", "sd_water", "sd_ask_4_help", "sd_yimian_step2", "sd_yimian_step3", "sd_huluobo",
        "sd_buding_step1", "sd_buding_step2", "sd_buding_step5", "sd_buding_step6", "sd_vanilla",
        "sd_rabbit_confirm_7", "sd_rabbit_confirm_8", "sd_rabbit_confirm_9", "sd_rabbit_confirm_10",
        "sd_shicai_18", "sd_shicai_19", "sd_xueyu_step1", "sd_xueyu_step2", "sd_maco_step1", "sd_maco_step3"
    };
    // clang-format on

    // The clip to play for a voice or effect id under the current language
    // (GameData::lang): in English the shared clip of ENGLISH_SOUND, else the
    // "_en" twin of ENGLISH_SOUND1, else the id itself; other languages keep
    // every id.
    static std::string getSoudId(std::string_view id);
};

}  // namespace game
