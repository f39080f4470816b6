// The 41 skills in id order (alphabetical): display name, the aptitude digit
// of each class, whether advancing needs training material, whether high values
// grant extra rolls, and the weight in a new character's experience table.
#include "player/skills.h"

namespace varn {

const SkillTableEntry SkillTable[kSkillCount] = {
    {"Alchemy", "34383968394461313573", 0, 0, 6},
    {"Alertness", "57766534822432895449", 0, 1, 8},
    {"Appraising", "33354338136393233342", 0, 1, 10},
    {"Archery", "55535225232933263333", 0, 0, 9},
    {"Athletics", "88866548869645286349", 0, 0, 10},
    {"Backstabbing", "31489336223522252724", 0, 1, 8},
    {"Bridge Building", "44444446444444444444", 1, 1, 4},
    {"Climbing", "66999448444865287359", 0, 1, 6},
    {"Concentration", "38469998988843935765", 0, 0, 12},
    {"Cooking", "33523436353377363335", 1, 1, 8},
    {"Courage", "56333333333333353335", 0, 0, 5},
    {"Detect Item Status", "12111195211131321111", 0, 0, 15},
    {"Detect Traps", "44898448644662352227", 0, 0, 8},
    {"Disarm Traps", "44296448346342352227", 0, 1, 8},
    {"Dodge", "65766336634634385229", 0, 0, 12},
    {"Find weakness", "55648435564622263337", 0, 0, 10},
    {"First aid", "66644498894645375248", 0, 1, 10},
    {"Fletchery", "53734225117943253222", 1, 1, 8},
    {"Food preservation", "44966688883769266227", 0, 0, 15},
    {"Gardening", "12422436452239246243", 0, 1, 3},
    {"Gemology", "22264636223281732142", 0, 1, 3},
    {"Haggling", "44284488488695732142", 0, 0, 4},
    {"Healing", "66644498894642357248", 0, 0, 18},
    {"Herbalism", "46946888694365379248", 0, 0, 12},
    {"Law", "36333333333333333333", 0, 1, 3},
    {"Listening", "44898648883564786339", 0, 0, 3},
    {"Literacy", "35335997763363826772", 0, 1, 12},
    {"Metallurgy", "46644648449373354362", 0, 1, 3},
    {"Mining", "43554225334376345372", 0, 1, 3},
    {"Music", "24533469532323346223", 0, 1, 8},
    {"Necromancy", "10134655342111311931", 0, 0, 20},
    {"Pick locks", "33299448444343253222", 0, 0, 8},
    {"Pick pockets", "22296448442383232224", 0, 0, 8},
    {"Smithing", "66444348449344242221", 0, 0, 10},
    {"Stealth", "33798425633743365739", 0, 1, 7},
    {"Survival", "44843336333656398336", 0, 1, 6},
    {"Swimming", "44444345544456476279", 0, 0, 8},
    {"Tactics", "45333224422321232222", 0, 0, 10},
    {"Two weapon combat", "75966225734222272221", 0, 0, 12},
    {"Ventriloquism", "33344448444442423435", 0, 0, 5},
    {"Woodcraft", "43833336322546276234", 0, 1, 3},
};

}  // namespace varn
