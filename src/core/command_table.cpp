/*
 * Lists the game's commands and finds one by its three-letter code or by its number. Both look-ups
 * walk the table from the top and return a pointer into it, valid for the whole run, or nullptr.
 * The rows are not in order of number, so a position in the table is not a command number: the
 * first row is ACT, number 76, while RED, number 0, comes far down.
 */
#include "core/command_table.h"

#include <cctype>

namespace varn {

// A new command needs a row here, a number and a higher CommandCount: a row too many does not
// compile, while a row too few leaves a zero-filled entry with null texts at the end. Codes must
// be in upper case, since FindCommandByCode converts only the text it is given. Keys depend on
// case: d drops, D drinks. Backslashes are doubled in the source, so "\\Ct" is the three
// characters \Ct, and "2 \\D" holds the two sequences 2 and \D. The closing row's number, -1, lies
// outside the range of command numbers.
const CommandEntry CommandTable[CommandCount + 1] = {
    {"ACT", CMD_ACT, "\\Ct", "Activate trap at current position"},
    {"ASK", CMD_ASK, "a", "Apply skill"},
    {"ASC", CMD_ASC, "<", "Ascend stairway & Leave location (in the wilderness)"},
    {"CST", CMD_CST, "Z", "Cast spell"},
    {"TLK", CMD_TLK, "C", "Chat with monsters"},
    {"HIL", CMD_HIL, "H", "Change highlight mode"},
    {"TAC", CMD_TAC, "T", "Change tactics"},
    {"LIT", CMD_LIT, "L", "Check literacy"},
    {"CLE", CMD_CLE, "E", "Clean ears"},
    {"CLO", CMD_CLO, "c", "Close door"},
    {"CSE", CMD_CSE, "ws", "Continuous search"},
    {"CSL", CMD_CSL, "(", "Create short character log"},
    {"CVL", CMD_CVL, ")", "Create verbose character log"},
    {"CSS", CMD_CSS, "[", "Create screenshot"},
    {"DSC", CMD_DSC, ">", "Descend stairway & Enter location (in the wilderness)"},
    {"DEW", CMD_DEW, ":W", "Describe weather"},
    {"DIP", CMD_DIP, "!", "Dip (something) into (potion)"},
    {"DSK", CMD_DSK, "A", "Display skills and quick-mark skills"},
    {"BKG", CMD_BKG, "B", "Display background"},
    {"BIL", CMD_BIL, "P", "Display bill"},
    {"DBL", CMD_DBL, ":b", "Display burden levels"},
    {"CFG", CMD_CFG, "=", "Display configuration variables"},
    {"CHP", CMD_CHP, "\\\\", "Display chaos powers"},
    {"DCI", CMD_DCI, "@", "Display extended character information"},
    {"DCO", CMD_DCO, ":c", "Display companions"},
    {"MNY", CMD_MNY, "$", "Display current wealth"},
    {"DID", CMD_DID, ":g", "Display name of your deity"},
    {"DET", CMD_DET, "\\Ce", "Display elapsed game time"},
    {"IDI", CMD_IDI, "/", "Display identified items"},
    {"KST", CMD_KST, "K", "Display kick damage"},
    {"DKM", CMD_DKM, ":k", "Display killed monsters"},
    {"MSG", CMD_MSG, ":m", "Display message buffer"},
    {"DMS", CMD_DMS, "M", "Display missile statistics"},
    {"MWS", CMD_MWS, ":w", "Display monster wound status"},
    {"QST", CMD_QST, "q", "Display quest status"},
    {"RCP", CMD_RCP, "R", "Display recipes"},
    {"EXP", CMD_EXP, "x", "Display required experience"},
    {"VER", CMD_VER, "V", "Display version"},
    {"DWS", CMD_DWS, "\\Cw", "Display weapon skills"},
    {"WST", CMD_WST, "W", "Display weapon statistics"},
    {"DRK", CMD_DRK, "D", "Drink"},
    {"DRO", CMD_DRO, "d", "Drop item(s)"},
    {"DRC", CMD_DRC, "\\Cd", "Drop items in a comfortable way"},
    {"EAT", CMD_EAT, "e", "Eat"},
    {"EXE", CMD_EXE, "l", "Examine environment"},
    {"EDR", CMD_EDR, ":d", "Extended drop"},
    {"EPA", CMD_EPA, ":p", "Extended pay"},
    {"EUS", CMD_EUS, ":u", "Extended use"},
    {"GIV", CMD_GIV, "g", "Give item to monster"},
    {"HDL", CMD_HDL, "h", "Handle something"},
    {"INV", CMD_INV, "i", "Inventory"},
    {"INM", CMD_INM, "\\Ci", "Invoke mindcraft"},
    {"ISO", CMD_ISO, "\\Co", "Issue order to companion"},
    {"KCK", CMD_KCK, "k", "Kick"},
    {"LOK", CMD_LOK, "\\Cl", "Look"},
    {"STF", CMD_STF, "I", "Miscellaneous equipment"},
    {"MSW", CMD_MSW, "1", "Move to the southwest"},
    {"MOS", CMD_MOS, "2 \\D", "Move to the south"},
    {"MSE", CMD_MSE, "3", "Move to the southeast"},
    {"MOW", CMD_MOW, "4 \\L", "Move to the west"},
    {"MOE", CMD_MOE, "6 \\R", "Move to the east"},
    {"MNW", CMD_MNW, "7", "Move to the northwest"},
    {"MON", CMD_MON, "8 \\U", "Move to the north"},
    {"MNE", CMD_MNE, "9", "Move to the northeast"},
    {"BAP", CMD_BAP, "n", "Name monster/yourself"},
    {"HLP", CMD_HLP, "?", "Online help"},
    {"OPN", CMD_OPN, "o", "Open door"},
    {"PAY", CMD_PAY, "p", "Pay"},
    {"PPK", CMD_PPK, ";", "Pick up items primitively (fast)"},
    {"PCK", CMD_PCK, ",", "Pick up items"},
    {"CPC", CMD_CPC, "\\Cp", "Pick up items comfortably"},
    {"PRA", CMD_PRA, "_", "Pray"},
    {"QIT", CMD_QIT, "Q", "Quit game"},
    {"REA", CMD_REA, "r", "Read"},
    {"RMM", CMD_RMM, "&", "Recall monster memory"},
    {"RED", CMD_RED, "\\Cr", "Redraw screen"},
    {"SAC", CMD_SAC, "O", "Sacrifice"},
    {"SAV", CMD_SAV, "S", "Save and quit game"},
    {"SEA", CMD_SEA, "s", "Search"},
    {"ST0", CMD_ST0, "\\1", "Set tactics to 'berserker'"},
    {"ST1", CMD_ST1, "\\2", "Set tactics to 'very aggressive'"},
    {"ST2", CMD_ST2, "\\3", "Set tactics to 'aggressive'"},
    {"ST3", CMD_ST3, "\\4", "Set tactics to 'normal'"},
    {"ST4", CMD_ST4, "\\5", "Set tactics to 'defensive'"},
    {"ST5", CMD_ST5, "\\6", "Set tactics to 'very defensive'"},
    {"ST6", CMD_ST6, "\\7", "Set tactics to 'coward'"},
    {"SEV", CMD_SEV, ":=", "Set variable"},
    {"SHT", CMD_SHT, "t", "Shoot/Throw missile"},
    {"SWA", CMD_SWA, ":s", "Swap position with monster"},
    {"CAP", CMD_CAP, "\\Ca", "Switch auto-pickup on/off"},
    {"STS", CMD_STS, ":t", "Switch the dynamic display"},
    {"CMK", CMD_CMK, "\\Ck", "Switch the required (more) key"},
    {"ULD", CMD_ULD, "\\Cu", "Unlock door"},
    {"USE", CMD_USE, "U", "Use item"},
    {"UMP", CMD_UMP, "\\Cx", "Use class power"},
    {"SPA", CMD_SPA, "m", "Use special ability"},
    {"UTO", CMD_UTO, "u", "Use tool"},
    {"WAT", CMD_WAT, ". 5", "Wait"},
    {"WM1", CMD_WM1, "w1", "Walk to the southwest"},
    {"WM2", CMD_WM2, "w2", "Walk to the south"},
    {"WM3", CMD_WM3, "w3", "Walk to the southeast"},
    {"WM4", CMD_WM4, "w4", "Walk to the west"},
    {"WM5", CMD_WM5, "w5", "Walk on the spot"},
    {"WM6", CMD_WM6, "w6", "Walk to the east"},
    {"WM7", CMD_WM7, "w7", "Walk to the northwest"},
    {"WM8", CMD_WM8, "w8", "Walk to the north"},
    {"WM9", CMD_WM9, "w9", "Walk to the northeast"},
    {"WIF", CMD_WIF, "F", "Wipe face"},
    {"ZAP", CMD_ZAP, "z", "Zap wand"},
    {"", -1, "", ""},
};

// The first match wins, so codes must stay unique. "wm1" finds WM1, and "action" finds ACT,
// because nothing after the third character is looked at.
const CommandEntry* FindCommandByCode(const char* code) {
    if (code == nullptr) return nullptr;
    // The code is put in upper case once, not again for every entry it is held against.
    unsigned char wanted[3];
    for (int k = 0; k < 3; ++k) {
        // Text shorter than three characters ends here, before anything past its terminator is
        // read: "AC" matches nothing.
        if (code[k] == '\0') return nullptr;
        // toupper is defined only for EOF and the values of unsigned char, so a negative char must
        // be converted before the call. Digits come back unchanged.
        wanted[k] = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(code[k])));
    }
    // The bound leaves out the closing row, so its empty code is not compared.
    for (int i = 0; i < CommandCount; ++i) {
        const CommandEntry& entry = CommandTable[i];
        if (static_cast<unsigned char>(entry.code[0]) == wanted[0] &&
            static_cast<unsigned char>(entry.code[1]) == wanted[1] &&
            static_cast<unsigned char>(entry.code[2]) == wanted[2])
            return &entry;
    }
    return nullptr;
}

const CommandEntry* CommandEntryForNumber(int32_t number) {
    // Turns away the closing row's -1 as well as UnboundCommand (110) and NoRepeatCommand (113),
    // which have no row, without a search.
    if (number < 0 || number >= CommandCount) return nullptr;
    // Searching by value lets rows be moved or inserted without changing the numbers the command
    // loop dispatches on.
    for (int i = 0; i < CommandCount; ++i)
        if (CommandTable[i].number == number) return &CommandTable[i];
    // Reached when a number below CommandCount has no row, as after raising the count without
    // adding the row.
    return nullptr;
}

}  // namespace varn
