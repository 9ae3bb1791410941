#pragma once

namespace game {

// The ingredient ids of the recipes: the frame of an ingredient card and of
// its outline on the ingredient-finding screen (XuanShiCai, which has them
// as its own constants) and of the ingredients a recipe lists.
struct IngredientIds {
    static constexpr int SC_GAN_LAN_YOU = 1;   // olive oil
    static constexpr int SC_MO_GU = 2;         // mushroom
    static constexpr int SC_TIAO_LIAO = 3;     // seasoning
    static constexpr int SC_FAN_QIE = 4;       // tomato
    static constexpr int SC_SALT = 5;          // salt
    static constexpr int SC_CREAM = 6;         // cream
    static constexpr int SC_XING_REN_FEN = 7;  // almond flour
    static constexpr int SC_MILK = 8;          // milk
    static constexpr int SC_MIAN_FEN = 9;      // flour
    static constexpr int SC_SUGAR = 10;        // sugar
    static constexpr int SC_EGG = 11;          // egg
    static constexpr int SC_YANG_CONG = 12;    // onion
    static constexpr int SC_SHENG_CAI = 13;    // lettuce
    static constexpr int SC_CHEESE = 14;       // cheese
    static constexpr int SC_BEAF = 15;         // beef
    static constexpr int SC_PEI_GEN = 16;      // bacon
    static constexpr int SC_YI_MIAN = 17;      // pasta
    static constexpr int SC_YU_MI_BING = 18;   // tortilla
    static constexpr int SC_XUE_YU = 19;       // cod
};

}  // namespace game
