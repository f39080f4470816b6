// Information screens and small commands: what the player's wealth, debts,
// experience, burden, game time and version are, a monster's wounds and the
// recall of a monster; the switches of highlighting, the (more) key, automatic
// pick-up, the dynamic display and tactics; and the small actions of looking,
// naming, cleaning the ears, wiping the face, setting off a trap, giving and
// swapping places.
#pragma once

namespace varn {

// Command BKG: the biography, then the map again.
void BiographyCommand();

// Screens and messages.
void MoneyCommand();           // MNY
void DebtsCommand();           // BIL
void ShowExperienceNeeded();   // EXP
void ShowBurdenLevels();       // DBL
void ShowGameTime();           // DET
void ShowVersion();            // VER
void HighlightModeCommand();   // HIL
void MonsterWoundsCommand();   // MWS
void RecallMonsterCommand();   // RMM
void CorruptionsCommand();     // CHP

// Switches.
void ToggleMoreKey();          // CMK
void ToggleAutoPickup();       // CAP
void ToggleDynamicDisplay();   // STS
void TacticsMenu();            // TAC

// Small actions.
void LookCommand();            // LOK
void CleanEarsCommand();       // CLE
void WipeFaceCommand();        // WIF
void ActivateTrapCommand();    // ACT
void NameMonsterCommand();     // BAP
void GiveItemCommand();        // GIV
void SwapPlacesCommand();      // SWA

// The rows of the experience screen's columns on a screen of this height:
// they end above the status rows.
int ExperienceColumnRows(int screenHeight);

}  // namespace varn
