// The table of the game's 109 commands: their three-letter codes, the numbers
// the command loop dispatches on, their default keys and one-line names.
#pragma once

#include <cstdint>

namespace varn {

struct CommandEntry {
    char code[4];             // three upper-case letters or digits; "" ends the table
    int32_t number;           // the CommandNumber, 0-108
    const char* keys;         // default key sequences, separated by single blanks
    const char* description;  // one-line name of the command
};

inline constexpr int32_t CommandCount = 109;
// ReadBoundCommand's answer for keys bound to nothing.
inline constexpr int32_t UnboundCommand = 110;
// CurrentCommand after a declined quit: matches no command, so nothing repeats.
inline constexpr int32_t NoRepeatCommand = 113;

// The command numbers, named after their codes.
inline constexpr int32_t CMD_RED = 0;    // redraw screen
inline constexpr int32_t CMD_MWS = 1;    // monster wound status
inline constexpr int32_t CMD_EDR = 2;    // extended drop
inline constexpr int32_t CMD_EPA = 3;    // extended pay
inline constexpr int32_t CMD_EUS = 4;    // extended use
inline constexpr int32_t CMD_LOK = 5;    // look
inline constexpr int32_t CMD_LIT = 6;    // check literacy
inline constexpr int32_t CMD_RCP = 7;    // recipes
inline constexpr int32_t CMD_IDI = 8;    // identified items
inline constexpr int32_t CMD_CHP = 9;    // chaos powers
inline constexpr int32_t CMD_PRA = 10;   // pray
inline constexpr int32_t CMD_BIL = 11;   // bill
inline constexpr int32_t CMD_PAY = 12;   // pay
inline constexpr int32_t CMD_TLK = 13;   // chat
inline constexpr int32_t CMD_BKG = 14;   // background
inline constexpr int32_t CMD_WST = 15;   // weapon statistics
inline constexpr int32_t CMD_BAP = 16;   // name monster/yourself
inline constexpr int32_t CMD_DRO = 17;   // drop
inline constexpr int32_t CMD_CLE = 18;   // clean ears
inline constexpr int32_t CMD_WIF = 19;   // wipe face
inline constexpr int32_t CMD_UTO = 20;   // use tool
inline constexpr int32_t CMD_USE = 21;   // use item
inline constexpr int32_t CMD_SHT = 22;   // shoot/throw
inline constexpr int32_t CMD_HDL = 23;   // handle something
inline constexpr int32_t CMD_SPA = 24;   // special ability
inline constexpr int32_t CMD_QST = 25;   // quest status
inline constexpr int32_t CMD_EAT = 26;   // eat
inline constexpr int32_t CMD_ZAP = 27;   // zap wand
inline constexpr int32_t CMD_CST = 28;   // cast spell
inline constexpr int32_t CMD_REA = 29;   // read
inline constexpr int32_t CMD_MNY = 30;   // wealth
inline constexpr int32_t CMD_DRK = 31;   // drink
inline constexpr int32_t CMD_DSC = 32;   // descend / enter location
inline constexpr int32_t CMD_ASC = 33;   // ascend / leave location
inline constexpr int32_t CMD_PPK = 34;   // pick up primitively
inline constexpr int32_t CMD_PCK = 35;   // pick up
inline constexpr int32_t CMD_EXP = 36;   // required experience
inline constexpr int32_t CMD_HIL = 37;   // highlight mode
inline constexpr int32_t CMD_ASK = 38;   // apply skill
inline constexpr int32_t CMD_DSK = 39;   // skills
inline constexpr int32_t CMD_STF = 40;   // miscellaneous equipment
inline constexpr int32_t CMD_INV = 41;   // inventory
inline constexpr int32_t CMD_VER = 42;   // version
inline constexpr int32_t CMD_TAC = 43;   // tactics
inline constexpr int32_t CMD_MSG = 44;   // message buffer
inline constexpr int32_t CMD_CFG = 45;   // configuration variables
inline constexpr int32_t CMD_DIP = 46;   // dip
inline constexpr int32_t CMD_MSW = 47;   // move southwest
inline constexpr int32_t CMD_MOS = 48;   // move south
inline constexpr int32_t CMD_MSE = 49;   // move southeast
inline constexpr int32_t CMD_MOW = 50;   // move west
inline constexpr int32_t CMD_MOE = 51;   // move east
inline constexpr int32_t CMD_MNW = 52;   // move northwest
inline constexpr int32_t CMD_MON = 53;   // move north
inline constexpr int32_t CMD_MNE = 54;   // move northeast
inline constexpr int32_t CMD_OPN = 55;   // open door
inline constexpr int32_t CMD_SAC = 56;   // sacrifice
inline constexpr int32_t CMD_CLO = 57;   // close door
inline constexpr int32_t CMD_HLP = 58;   // online help
inline constexpr int32_t CMD_QIT = 59;   // quit
inline constexpr int32_t CMD_SAV = 60;   // save and quit
inline constexpr int32_t CMD_WAT = 61;   // wait
inline constexpr int32_t CMD_SEA = 62;   // search
inline constexpr int32_t CMD_KCK = 63;   // kick
inline constexpr int32_t CMD_WM1 = 64;   // walk southwest
inline constexpr int32_t CMD_WM2 = 65;   // walk south
inline constexpr int32_t CMD_WM3 = 66;   // walk southeast
inline constexpr int32_t CMD_WM4 = 67;   // walk west
inline constexpr int32_t CMD_WM5 = 68;   // walk on the spot
inline constexpr int32_t CMD_WM6 = 69;   // walk east
inline constexpr int32_t CMD_WM7 = 70;   // walk northwest
inline constexpr int32_t CMD_WM8 = 71;   // walk north
inline constexpr int32_t CMD_WM9 = 72;   // walk northeast
inline constexpr int32_t CMD_DRC = 73;   // comfortable drop
inline constexpr int32_t CMD_CPC = 74;   // comfortable pick-up
inline constexpr int32_t CMD_KST = 75;   // kick damage
inline constexpr int32_t CMD_ACT = 76;   // activate trap
inline constexpr int32_t CMD_CMK = 77;   // switch the (more) key
inline constexpr int32_t CMD_CAP = 78;   // switch auto-pickup
inline constexpr int32_t CMD_DET = 79;   // elapsed game time
inline constexpr int32_t CMD_DCO = 80;   // companions
inline constexpr int32_t CMD_DMS = 81;   // missile statistics
inline constexpr int32_t CMD_UMP = 82;   // class power
inline constexpr int32_t CMD_DBL = 83;   // burden levels
inline constexpr int32_t CMD_CSE = 84;   // continuous search
inline constexpr int32_t CMD_EXE = 85;   // examine environment
inline constexpr int32_t CMD_DWS = 86;   // weapon skills
inline constexpr int32_t CMD_DID = 87;   // name of the deity
inline constexpr int32_t CMD_CSL = 88;   // short character log
inline constexpr int32_t CMD_CVL = 89;   // verbose character log
inline constexpr int32_t CMD_CSS = 90;   // screenshot
inline constexpr int32_t CMD_DKM = 91;   // killed monsters
inline constexpr int32_t CMD_SEV = 92;   // set variable
inline constexpr int32_t CMD_GIV = 93;   // give item
inline constexpr int32_t CMD_SWA = 94;   // swap places
inline constexpr int32_t CMD_DCI = 95;   // extended character information
inline constexpr int32_t CMD_DEW = 96;   // describe weather
inline constexpr int32_t CMD_ISO = 97;   // order to companion
inline constexpr int32_t CMD_ULD = 98;   // unlock door
inline constexpr int32_t CMD_RMM = 99;   // monster memory
inline constexpr int32_t CMD_STS = 100;  // dynamic display
inline constexpr int32_t CMD_INM = 101;  // mindcraft
inline constexpr int32_t CMD_ST0 = 102;  // tactics: berserker
inline constexpr int32_t CMD_ST1 = 103;  // tactics: very aggressive
inline constexpr int32_t CMD_ST2 = 104;  // tactics: aggressive
inline constexpr int32_t CMD_ST3 = 105;  // tactics: normal
inline constexpr int32_t CMD_ST4 = 106;  // tactics: defensive
inline constexpr int32_t CMD_ST5 = 107;  // tactics: very defensive
inline constexpr int32_t CMD_ST6 = 108;  // tactics: coward

// The 109 entries in their fixed order, then one entry with an empty code.
extern const CommandEntry CommandTable[CommandCount + 1];

// The entry whose code equals the text ignoring case (only the first three
// characters are compared), or nullptr.
const CommandEntry* FindCommandByCode(const char* code);
// The entry of a command number, or nullptr outside 0-108.
const CommandEntry* CommandEntryForNumber(int32_t number);

}  // namespace varn
