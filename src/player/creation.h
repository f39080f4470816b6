// Character creation and the start menu: StartGame decides which game is
// played, runs the creation steps for a new character and lays out the dungeon.
#pragma once

#include <cstdint>

#include "player/player.h"

namespace varn {

// Set by ListSavedGames when the save directory holds no saved game.
extern int32_t NoSavedGames;
// Set when the sex or the race was left to fate, so later menus can say what it gave.
extern int32_t SexChosenAtRandom;
extern int32_t RaceChosenAtRandom;
// Set while the starting kit is handed out: no negative and at most +3 enchantments.
extern int32_t StartingKitMode;

// Entries of GameMenuText (declared in player.h).
enum MenuText : int {
    kMenuWelcome, kMenuNewHero, kMenuLoadGame, kMenuManual, kMenuQuit, kMenuChoicePrompt,
    kMenuNoSavedGames, kMenuModeHeading, kMenuModeChoose, kMenuModeFate, kMenuSexHeading,
    kMenuSexMale, kMenuSexFemale, kMenuRandomChoice, kMenuRaceHeading, kMenuClassHeading,
    kMenuNamePrompt, kMenuNameTaken, kMenuNameNeeded, kMenuAttributeLabels,
    kMenuTextCount = kMenuAttributeLabels + 9
};

constexpr int kColourWordCount = 21;
constexpr int kColourBald = 11;
// The word of a hair, eye or skin colour number.
const char* ColourWord(int colour);

void StartGame();
void ChooseSex();
void ChooseRace();
void ChooseClass();
void RollAppearance();
void TellChildhood();
void TellYouth();
void TellProfessionChoice();
void RollAgeAndBody();
// InitializePlayerState is declared in player.h.
void RollStartingHitPoints();
// The name step: a new hero whose name must not belong to a saved game, or
// the choice of a saved game to load from the list.
enum class NameEntry { NewHero, LoadFromList };
void EnterName(NameEntry entry);
void ListSavedGamesToLoad();
void DefaultName();
const char* DefaultNameOf(int race, int sex);

// Option values: the first race or class whose name matches (ignoring case),
// or the sex 0 for "male" and 1 for "female"; anything else is fatal.
int RaceFromOption(const char* value);
int ClassFromOption(const char* value);
int SexFromOption(const char* value);

// The texts of the background events, by the character's class (a Barbarian's
// events are his own).
const char* BirthStoryText(int event);
const char* ChildhoodStoryText(int event);
const char* YouthStoryText(int event);
const char* ProfessionStoryText(int event);

// Puts this component's globals back to their start values (tests).
void ResetCreationState();

}  // namespace varn
