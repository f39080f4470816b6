#include "data/dungeon_templates.h"

namespace varn {

namespace {

// The overland map: the village, the deep tunnel into the dungeon and the
// other places, with the way home ('X') in the east next to a quiet corner.
// Overland 0
const char* const kOverland0 =
    "*****************************************************************************"
    "*###%%%######''''''''''''''''''''''''''''##########'==''''''''''''''''''''''*"
    "*###%%%###H##'''''''''''''''''''''''''''B##########'==''''''''''''''#####'''*"
    "*####9#######'''''''1''''''''''''''''''''##########'==''..............#.....X"
    "*############'YYYYYYYYYYY'''''''''''E''''''''''''''''=='x'''''''''.'#####'''*"
    "*#####''''''''YYYYYYYYYYY''''''''''''''''''''''''''''=='.'''''''''.'''''''''*"
    "*#####''''''5'YYYYYYYYYYY'8''''''''''''''''''''''''''=='.'''''''''0'''''''''*"
    "*#####''''''''YYYYYYYYYYY'''''''''''''''''''''''C''''=='.'''''''''.''~~~~~~'*"
    "*#####YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY''''''''''''''==''.'''''''''.''~~~~~~'*"
    "*#.#....................................................................~...*"
    "*#####YYYYYYYYYYYYYYYYYY6YYY.YYYYYYYYY''''''''''''''=='''''''''''''''~~~~~~'*"
    "*'YYYYYYYYYYYYYYYYYYYYYYYYYY.YYYYYYYYY''''''I'''''''==''''''''''''''''''''''*"
    "*'YYYYYYYYYYYYYYDYYYYYYYYYYY.YYYYYYYYYYYY''''''''''''=='''''''''''''''G'''''*"
    "*'YYYYYYYYYYYYYYYYYYYYYYYYYY.YYYYYYYYYYYY'''''''''7''=='''''''A'''''''''''''*"
    "*'''''''2////////'''~~~~~~~'.'YYYYYYYYYYY''''''''''''=='''~~~~~~~~~'''''''''*"
    "*'''''''/////////'''~~~~~~~'4'''''''''''''''3''''''''=='''F~~~~~~~~'''''''''*"
    "*'''''''/////////'''~~~~~~~'''''''''''''''''''''''''==''''~~~~~~~~~'''''''''*"
    "*****************************************************************************";

}  // namespace

// Not built yet: templates 1-20 (village, graveyards, caves, towers, halls)
// come with the special levels; until then those types are built as rooms.
const char* FixedMapTemplate(int index) {
    if (index == 0) return kOverland0;
    return nullptr;
}

}  // namespace varn
