#include "data/dungeon_templates.h"

namespace varn {

namespace {

// The overland map. The way home ('X') is in the east, at the end of the
// road in the quiet north-east corner where a new character starts; the road
// runs west past the village, crosses the river on a bridge and ends at the
// deep tunnel into the dungeon. A second road in the south leads from the
// bandit town over the river to the lake. Mountains and hills fill the north-west, a
// great forest and the swamps the south-west, hills, mountains and a lake the
// east. Places that quests reveal later (the graveyard, the caves, the park)
// appear on the open terrain that is left for them here.
const char* const kOverland0 =
    "*****************************************************************************"
    "*############~~~~~~~~~~~~~~~~'''''''''~~~~~######'''==''''''''''''''#####'''*"
    "*############~~~~~~~~~~~~~~~~'''''''''~~~~~##C###'''==''''''''''''''#####'''*"
    "*#####H##############~~~E~~~~''''''''B'''''######'''==''''''''''''0'#####'''*"
    "*####################~~~~~~~~'''''''''''''x.................................X"
    "*########~~~#################'''''YYYYYYY'YYYY'''''==''''6''''''''''''''''''*"
    "*##~#####~~~####1############'''''YYYYYYY'YYYY'''''=='''YYYYYYY'''''''''''''*"
    "*##~#####~~~#################'''''YYYYYYY'YYYY'''''=='''YYYYYYY'''''''''''''*"
    "*I#~#####~~~#################'''''YYYY'''9YYYY''''=='''''YYYYYYYYYYYY~~~###**"
    "*####~~~~YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY'''''''''=='''''YYYYYYYYYYYY~~~####*"
    "*####~~~~YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY'''''''''=='''''YYYYYYYYYYYY~~~####*"
    "*/////////YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY'''''''''=='''''''''''''''''~~~##A#*"
    "*/////////YYYYYYYYYY8YYYYYYYYYYYYYYYYYYYY'''''''''=='''''''''''''''''~~~####*"
    "*/////2//////YYYYYYYYYYYYYYYYYYYYYYYYYYYY''''''''==''''====F''''''''''5''###*"
    "*////////////Y~~~~~~YYYYYYYYYYYYYY'''''''''''..........===='~~~~~~~~~''''###*"
    "*//////////D/Y~~~~~~YYYYYYYYYYYYYY..........4''''==''''===='~~~~~~~G~'''7###*"
    "*////////////Y~~~~~~YYYYYYYYYYYYYY'''''''''''''''=='''3===='~~~~~~~~~''''###*"
    "*****************************************************************************";

}  // namespace

const char* OverlandMapTemplate() { return kOverland0; }

}  // namespace varn
