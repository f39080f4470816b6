// The 41 skills in id order (alphabetical): display name, the aptitude digit
// of each class, whether advancing needs training material, whether high values
// grant extra rolls, and the weight in a new character's experience table.
#include "player/skills.h"

namespace varn {

// Supplies the fixed skill data as one array whose position is the skill's id, so Alchemy is 0,
// Alertness 1, and a row inserted or moved renumbers those after it. Each row names its fields,
// which must stay in the struct's declaration order; a field left out, such as material or retry,
// takes the struct's default. The aptitudes are text, twenty characters per row, so a reader has
// to turn a character into its number: Necromancy begins with '1', then '0'. Too many rows stop
// the build, but too few compile and leave default rows at the end. constinit guarantees the array
// is filled before any run-time initialization.
constinit const SkillTableEntry SkillTable[kSkillCount] = {
    {.name = "Alchemy", .classDigits = "34383968394461313573", .weight = 6},
    {.name = "Alertness", .classDigits = "57766534822432895449", .retry = 1, .weight = 8},
    {.name = "Appraising", .classDigits = "33354338136393233342", .retry = 1, .weight = 10},
    {.name = "Archery", .classDigits = "55535225232933263333", .weight = 9},
    {.name = "Athletics", .classDigits = "88866548869645286349", .weight = 10},
    {.name = "Backstabbing", .classDigits = "31489336223522252724", .retry = 1, .weight = 8},
    {.name = "Bridge Building", .classDigits = "44444446444444444444", .material = 1, .retry = 1,
     .weight = 4},
    {.name = "Climbing", .classDigits = "66999448444865287359", .retry = 1, .weight = 6},
    {.name = "Concentration", .classDigits = "38469998988843935765", .weight = 12},
    {.name = "Cooking", .classDigits = "33523436353377363335", .material = 1, .retry = 1, .weight = 8},
    {.name = "Courage", .classDigits = "56333333333333353335", .weight = 5},
    {.name = "Detect Item Status", .classDigits = "12111195211131321111", .weight = 15},
    {.name = "Detect Traps", .classDigits = "44898448644662352227", .weight = 8},
    {.name = "Disarm Traps", .classDigits = "44296448346342352227", .retry = 1, .weight = 8},
    {.name = "Dodge", .classDigits = "65766336634634385229", .weight = 12},
    {.name = "Find weakness", .classDigits = "55648435564622263337", .weight = 10},
    {.name = "First aid", .classDigits = "66644498894645375248", .retry = 1, .weight = 10},
    {.name = "Fletchery", .classDigits = "53734225117943253222", .material = 1, .retry = 1, .weight = 8},
    {.name = "Food preservation", .classDigits = "44966688883769266227", .weight = 15},
    {.name = "Gardening", .classDigits = "12422436452239246243", .retry = 1, .weight = 3},
    {.name = "Gemology", .classDigits = "22264636223281732142", .retry = 1, .weight = 3},
    {.name = "Haggling", .classDigits = "44284488488695732142", .weight = 4},
    {.name = "Healing", .classDigits = "66644498894642357248", .weight = 18},
    {.name = "Herbalism", .classDigits = "46946888694365379248", .weight = 12},
    {.name = "Law", .classDigits = "36333333333333333333", .retry = 1, .weight = 3},
    {.name = "Listening", .classDigits = "44898648883564786339", .weight = 3},
    {.name = "Literacy", .classDigits = "35335997763363826772", .retry = 1, .weight = 12},
    {.name = "Metallurgy", .classDigits = "46644648449373354362", .retry = 1, .weight = 3},
    {.name = "Mining", .classDigits = "43554225334376345372", .retry = 1, .weight = 3},
    {.name = "Music", .classDigits = "24533469532323346223", .retry = 1, .weight = 8},
    {.name = "Necromancy", .classDigits = "10134655342111311931", .weight = 20},
    {.name = "Pick locks", .classDigits = "33299448444343253222", .weight = 8},
    {.name = "Pick pockets", .classDigits = "22296448442383232224", .weight = 8},
    {.name = "Smithing", .classDigits = "66444348449344242221", .weight = 10},
    {.name = "Stealth", .classDigits = "33798425633743365739", .retry = 1, .weight = 7},
    {.name = "Survival", .classDigits = "44843336333656398336", .retry = 1, .weight = 6},
    {.name = "Swimming", .classDigits = "44444345544456476279", .weight = 8},
    {.name = "Tactics", .classDigits = "45333224422321232222", .weight = 10},
    {.name = "Two weapon combat", .classDigits = "75966225734222272221", .weight = 12},
    {.name = "Ventriloquism", .classDigits = "33344448444442423435", .weight = 5},
    {.name = "Woodcraft", .classDigits = "43833336322546276234", .retry = 1, .weight = 3},
};

}  // namespace varn
