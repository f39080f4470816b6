// The player record: the one block that holds the whole character together with
// the dungeon level table, the stair links, the game clock and the quest words.
// Everything here is saved as one 36,632-byte record in the saved game; the
// layout below mirrors the file form field for field (checked by static_asserts
// in player.cpp), but the file is always written and read field by field.
//
// The record is the only home of every value in it: no component keeps a copy
// or an alias of a field. Character creation gives every field its start value;
// the note under each section names the components that change it in play, and
// everything else only reads it.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "dungeon/level_table.h"
#include "core/format.h"

namespace varn {

constexpr int kRaceCount = 10;
constexpr int kClassCount = 20;
constexpr int kAttributeCount = 9;
constexpr int kConditionTimerCount = 12;
constexpr int kMaxPlayerLevel = 50;
constexpr int kLevelRollCount = kMaxPlayerLevel - 1;  // levels 2..50
constexpr int kPlayerRecordBytes = 36632;
constexpr int kMaxNameLength = 12;
constexpr int32_t kMaxAttributeValue = 99;
constexpr int kBackgroundEventCount = 8;  // events of each stage of the background story
// Satiation state 3, neither hungry nor full.
constexpr int32_t kNormalSatiationState = 3;
// More experience than a hero can hold.
constexpr uint32_t kUnreachableExperience = 1000000000u;

enum Race : int32_t {
    kHuman, kTroll, kHighElf, kGrayElf, kDarkElf, kDwarf, kGnome, kHurthling, kOrc, kDrakeling
};
enum PlayerClass : int32_t {
    kFighter, kPaladin, kRanger, kThief, kAssassin, kWizard, kPriest, kBard, kMonk, kHealer,
    kWeaponsmith, kArcher, kMerchant, kFarmer, kMindcrafter, kBarbarian, kDruid, kNecromancer,
    kElementalist, kBeastfighter
};
enum PlayerSex : int32_t { kMale = 0, kFemale = 1 };
enum Attribute : int32_t {
    kStrength, kLearning, kWillpower, kDexterity, kToughness, kCharisma, kAppearance, kMana,
    kPerception
};
enum ConditionTimer : int32_t {
    kTimerBlind, kTimerStunned, kTimerConfused, kTimerSlowed, kTimerParalysed, kTimerIll,
    kTimerDeaf, kTimerMute, kTimerAsleep, kTimerElated, kTimerInvisible, kTimerVisibilityOverride
};

// How the game ended (the GameEndCode of the record); 0 while it goes on.
enum GameEnd : int32_t {
    kGameGoesOn = 0,
    kGameEndWayHome = 1,
    kGameEndDeath = 2,
    kGameEndQuit = 3,
    kGameEndSaved = 4,
    kGameEndOldAge = 5,
    kGameEndGodOfChaos = 6,
    kGameEndSacrificed = 7,
    kGameEndGodOfChaosArmed = 8,    // with the special weapon
    kGameEndWorldSavedNeutral = 9,  // a doomed servant of chaos who saved the world
    kGameEndWorldSavedLawful = 10,
    kGameEndAvatarOfBalance = 11,
    kGameEndAvatarOfOrder = 12,
};

struct PlayerRecord {
    // A. Identity and position
    // Written by: the name functions of player.cpp (PlayerName); the stairs
    // (mdl, sdl, LevelVisited, with the command loop at the start of a game);
    // the level table (Stairs).
    char PlayerName[16];
    int32_t pcr;           // race 0..9
    int32_t pcc;           // class 0..19
    int32_t PlayerGender;  // kMale, kFemale
    int32_t mdl;           // current level 0..50
    int32_t sdl;           // current branch 0..3
    StairLinkTable Stairs;
    int32_t LevelVisited[kDungeonLevels][kDungeonBranches];
    int32_t kol[kDungeonLevels][kDungeonBranches];  // kills per level

    // B. Hit points and regeneration
    // Written by: attributes and conditions (hit points and their bonus); the
    // hero's turn (life saving, HitPointDivisor); the status rows hold hit
    // points to their maximum.
    int32_t LifeSavedCount;
    int32_t CompanionsLost;
    int32_t PlayerHitPoints;
    int32_t MaxHitPointsBonus;
    int8_t HitPointRolls[kLevelRollCount];  // entry L-2 for level L
    uint8_t HitPointRollsSpare[3];
    int32_t HitPointDivisor;
    int32_t HitPointRegenInterval;
    int32_t PowerRegenInterval;
    int32_t ReservedB[2];

    // C. Level, turns and squares
    // Written by: experience and attributes (pcl); upkeep and the hero's turn
    // (pcmov, pcmovl); the hero's moves, running, the stairs and the map
    // display (the squares).
    int32_t pcl;
    int32_t pcmov;
    int32_t pcmovl;
    int32_t pcx, pcy;
    int32_t ArrivalX, ArrivalY;
    int32_t LastPlayerX, LastPlayerY;

    // D. Experience and background
    // Written by: attributes (experience and bonus points).
    uint32_t ExperiencePoints;
    uint32_t ExperienceAfterMax;
    uint32_t BonusPoints;
    int32_t CasinoWinnings;
    int32_t ShopPurchases;
    int32_t CasinoStakes;
    int32_t BackgroundChoices[4];  // birth, childhood, youth, profession

    // E. Attributes, conditions and square states
    // Written by: attributes and derived values (the attribute words);
    // conditions, attributes and the hero's turn (timers, ears); the hero's
    // moves and the game clock (pit, web); the game clock (energy); sight and
    // conditions (RedoView).
    int32_t CurrentAttributes[kAttributeCount];
    int32_t MaxAttributes[kAttributeCount];
    int32_t AttributeChanges[kAttributeCount];
    int32_t TemporaryAttributeModifiers[kAttributeCount];
    int32_t AttributeTraining[kAttributeCount];
    int32_t ConditionTimers[kConditionTimerCount];
    int32_t InPit;
    int32_t InWeb;
    int32_t EarsPlugged;
    int32_t DarknessWarned;
    int32_t RedoView;
    int32_t PlayerEnergyCharged;
    int32_t PlayerEnergy;
    uint32_t ExperienceThresholds[kLevelRollCount];  // entry k: level k+2
    int32_t AttributeTrainingCountdown;

    // F. The dungeon level table
    // Written by: the level table (dungeon/level_table) only.
    LevelRecord LevelTable[kDungeonLevels][kDungeonBranches];

    // G. End code, power points and bodily state
    // Written by: the command loop, the hero's turn, conditions and the stairs
    // (GameEndCode); attributes, the calendar and the status rows (power
    // points); conditions and the hero's turn (poison, bleeding, drink, age,
    // intrinsics, satiation); tactics (TacticSetting); sight
    // (SightRedrawRadius); the stairs (WorldSaved).
    int32_t GameEndCode;
    int32_t PlayerPowerPoints;
    int8_t PowerPointRolls[kLevelRollCount];
    uint8_t PowerPointRollsSpare[3];
    int32_t MaxPowerPointsBonus;
    int32_t AlcoholLevel;
    int32_t TacticSetting;
    int32_t PoisonInterval;
    int32_t PoisonStrength;
    int32_t pcst;  // satiation
    uint32_t IntrinsicBits;
    int32_t PrayerEffectTimer;
    int32_t ItemSpecialisation;
    int32_t BleedingAmount;
    int32_t LastDamage;
    int32_t BaseAge;
    int32_t AddedYears;
    int32_t MaximumAge;
    int32_t DepartureAge;
    int32_t EyeColour, HairColour, SkinColour;
    int32_t BodyHeight;
    uint16_t BodyWeight;
    uint8_t BodyWeightSpare[2];
    int32_t SightRedrawRadius;
    int32_t WorldSaved;
    int32_t UniqueGuardianPlaced;
    int32_t UniqueItemPlaced;

    // H. Alignment and piety
    // Written by: alignment (with the calendar's birth omen and the command
    // loop's start of a game).
    int32_t pcms;
    int32_t Piety[3];  // pcpc, pcpn, pcpl: by alignment band
    int32_t PietyFloors[3];
    int32_t PietyReserve;  // 300 after every piety gain; nothing reads it
    int32_t FlaggedKills;

    // I. Weather, texts and game flags
    // Written by: the command loop and the commands that take no time
    // (ActionTookTime); the level table (LivingForestLevel); the command loop
    // after a saved game failed its checksum (GameStatusFlags).
    int32_t WeatherValue;
    int32_t WeatherCountdown;
    int32_t RainExposure;
    char RecallText[52];
    int32_t ActionTookTime;
    int8_t LivingForestLevel;  // the quest offer byte: -1 until the dungeon is laid out
    uint8_t LivingForestSpare[3];
    int32_t GameStatusFlags;

    // J. Quest and deed words
    // Written by: the quests (world/quests) for the stages of the quests; the
    // stairs for their deeds (EternalGuardianMet, StairCommandFlag); alignment
    // (Crowned, FallenFromGrace); picking up (GuildDebt); item generation
    // (RewardArtifact); mindcraft (MentalPowerWords); doors (SearchFlag); the
    // hero's turn (InArenaFight).
    int32_t ElderQuest;
    int32_t ElderQuestTarget;
    int32_t ElderQuestSpare;
    int32_t ElderQuestVariant;
    int32_t ElderQuestSolved;
    int32_t ElderQuestRewarded;
    int32_t MissileCodeFlag;
    int32_t DwarfElderTalkFlag;
    int32_t SageSaved;
    int32_t GhostPriestCursed;
    int32_t ShopkeeperNameSeed;
    int32_t GuildDebt;
    int32_t MentalPowerWords[2];
    int32_t WaterDragonWords[5];
    int32_t DragonGiftCountdown;
    int32_t DragonKillFlag;
    int8_t AssassinErrand;
    uint8_t AssassinErrandSpare[3];
    int32_t OldWomanQuest;
    int32_t ArenaFightsWon;
    int32_t InArenaFight;
    int32_t HeadmanQuest;
    int32_t HeadmanQuestMonster;
    int32_t DruidQuest;
    int32_t DruidQuestMonster;
    int32_t ShopPriceFlag;
    int32_t HeadmanRewardFlag;
    int32_t InventorQuest;
    int32_t InventorFlags[2];
    int32_t HealerTeachingFlag;
    int32_t HealsLeft;
    int32_t BarbarianQuestKind;
    int32_t BarbarianKillCount;
    int32_t BarbarianTargetKind;
    int32_t PortalOpened;  // the dwarves' lever stands open (the spare word of this run)
    int32_t UnicornQuest;
    int32_t ThievesGuildState;
    int32_t ThievesGuildTest;
    int32_t ThievesGuildMember;
    int32_t DwarfDiggingFlag;
    int32_t SpiritQuestState;
    int32_t SpiritQuestLevel;
    int32_t GraveBlessed;
    int32_t QuestMonstersKilled[2];
    int32_t OgresLeft;
    int32_t PuppyQuest;
    int32_t GangQuest;
    int32_t MafiaQuests[2];
    int32_t SpecialEventFlag;
    int32_t SheriffSecondQuest;
    int32_t GiftItemGiven;
    int32_t GuardianKilled;
    int32_t EternalGuardianMet;
    int32_t LifeSummaryDeed;
    int32_t OverlandReturnX, OverlandReturnY;
    int8_t EncounterArea;
    uint8_t EncounterAreaSpare[3];
    int32_t StairCommandFlag;
    int8_t KarmaWyrmQuest;
    uint8_t KarmaWyrmSpare[3];
    int32_t TeleportAllowance;
    int32_t ArtifactsWanted;
    int32_t SaveCount;
    int32_t RewardArtifact;
    int32_t Crowned;
    int32_t FallenFromGrace;
    int32_t SacrificeFlag;
    int32_t SearchFlag;
    int32_t SageDeed;

    // K. Corruption, recipes, timers and calendar
    // Written by: corruptions and the command loop (pcs, pcp); the calendar
    // (Birthday, BirthOmen); conditions (GameClock, HeatCounter); targeting
    // (LastTarget); the stairs (pcil, pcmil, StairWord); the game clock
    // (LastActionCost).
    int32_t pcs;  // corruption points
    int32_t pcp;  // corruptions gained (bits)
    int32_t Scars;
    int8_t ChaosCounter;
    uint8_t ChaosCounterSpare[3];
    int32_t SkillTrainingCountdown;
    int32_t RecipeState[3][10];
    int32_t SuperStrengthTimer;
    int32_t FarSightTimer;
    int16_t Birthday;  // day of the year 0..359
    uint8_t BirthdaySpare[2];
    int32_t GameClock[5];  // seconds, minutes, hours, day of the year, year
    int32_t PersonalNameIndex;
    uint8_t BirthOmen;  // 255 none, else 0..3
    uint8_t BirthOmenSpare[3];
    int32_t pcdv;
    int32_t LastSatiationState;
    int32_t LastTarget;
    int32_t pcil, pcmil;  // current and deepest depth of the endless dungeon
    int32_t StairWord;
    int32_t PeaceOfferFlag;
    int32_t AttackFlag;
    int16_t BaseSpeed;
    uint8_t BaseSpeedSpare[2];
    int32_t HeatCounter;
    int32_t SpeedBonusTimer;
    int32_t LastActionCost;
    int32_t PowerAttackRequest;
    int32_t NextBlowDouble;
    int32_t NextBlowTriple;
    int16_t ClassPowerCooldowns[3];
    uint8_t StatusPage;
    uint8_t StatusPageSpare;

    // L. Run-time flags of other components, kept only here so that they
    // travel in the saved game.
    // Written by: alignment (BadDeedDone, DeedMessageShown); the stairs
    // (StairDeedFlag); process control (GameNumber); the game clock
    // (SchedulerWords, the tick counter in FurtherFlags); the command loop, the
    // hero's turn and the commands that repeat (InterruptActivity,
    // ActivityEnded, CommandRepeatActive, ItemUpkeepSuspended, PreviousX/Y);
    // equipment (LastingActivity); start-up for -k (UseStandardKeymap); the
    // command loop from the configuration (FastMoreFlag); the configuration
    // (UncursedWord).
    int32_t MoveFlag;
    int32_t BadDeedDone;
    int32_t StairDeedFlag;
    int32_t LibrarianWords[2];
    uint8_t LibrarianByte;
    uint8_t LibrarianSpare[3];
    int32_t SageFlags;
    int32_t GameNumber;
    int32_t SchedulerWords[15];
    int32_t DeedMessageShown;
    int32_t EndScreenFlag;
    int32_t InterruptActivity;
    int32_t UseStandardKeymap;
    int32_t ActivityEnded;
    int32_t ItemUpkeepSuspended;
    int32_t SacrificeVaultTrapFlags[3];
    int32_t FastMoreFlag;
    int32_t ReservedDamageSource;  // 0 in every saved game: a harm's source lives only while it is done
    int32_t AutoPickupOn;
    int32_t LastingActivity;
    int32_t CommandRepeatActive;
    int32_t PreviousX, PreviousY;
    int32_t LastKey;
    int32_t KillBookkeeping;
    char UncursedWord[304];
    int32_t FurtherFlags[13];  // [12-1] is TickCounter, see kTickCounterIndex
    char SpareBlock[2000];
};

constexpr int kTickCounterIndex = 11;
// Further slots of FurtherFlags and the words kept there.
constexpr int kUnderwaterCaveFoundIndex = 4;
constexpr int kWaterDragonAngeredIndex = 5;  // the dragon mother was met while not peaceful
constexpr int kFelinesKilledIndex = 6;
constexpr int kFelineWarningGivenIndex = 7;
constexpr int kMummyKingSlainIndex = 8;      // the final score gains its bonus
constexpr int kAggravationCounterIndex = 9;  // turns every new monster still comes aggravated

// The one player record of the game.
extern PlayerRecord Player;

// The character's name (also the saved game's base name).
const char* GetPlayerName();

// The name given with -l, before anything is looked up; empty when none.
extern char CommandLineName[13];

// Every way a name enters the game passes this one whitelist: letters, digits,
// blank, '-' and '_' stay; anything else becomes a blank; leading and trailing
// blanks go, the first letter is upper-cased and the name is cut to 12
// characters (or `length`, for the longer names of monsters). The result can
// never contain a path separator or a dot.
// A name that is only ever shown and never becomes part of a file name (what
// the player calls a monster) keeps every printable character as typed and
// its case; control bytes still become blanks. It is only ever a %s argument.
enum class NameUse { FileName, ShownOnly };
std::string SanitizeNameText(std::string_view name, size_t length = kMaxNameLength, NameUse use = NameUse::FileName);
void SanitizeName();  // applies SanitizeNameText to PlayerName in place
bool IsSanitizedName(const char* name);
// Stores a name into PlayerName through the sanitiser (cut to 12 first).
void SetPlayerName(std::string_view name);
// -l <name>: more than 254 characters aborts; else cut, sanitised and stored
// in CommandLineName and PlayerName.
void SetNameFromCommandLine(const char* text);

// The death-cause phrase quoted by the summary and the highscore entry. Call
// before anything that may kill the player. Names go in as %s arguments; the
// phrase is cut to this many bytes with its terminator.
constexpr int kDeathCauseSize = 160;
void SetDeathCause(const char* format, ...) VARN_PRINTF(1, 2);
void SetDeathCauseV(const char* format, va_list args) VARN_PRINTF(1, 0);
const char* DeathCause();

// The value every rule reads for attribute i (0..8), with all modifiers, 1..99.
int EffectiveAttribute(int i);

// Distances from the player's square, doubled as every range is (Distance).
int DistanceFromPc(int x, int y);
int WithinRangeOfPc(int x, int y, int r);

// Naming accessors.
const char* RaceName(int race);     // "Raceless" outside 0..9
const char* RacePlural(int race);
const char* RaceAdjectiveOf(int race);
const char* ClassName(int cls);     // "Unemployed" outside 0..19
const char* PlayerRaceName();
const char* PlayerClassName();
const char* RaceNameOfPlayer();     // plural of the player's race
const char* RaceAdjective();
const char* CapitalisedRaceName();  // static buffer
const char* CapitalisedClassName(); // static buffer
const char* SubjectPronoun();
const char* CapitalSubjectPronoun();
const char* ObjectPronoun();
const char* PossessivePronoun();
const char* CapitalPossessivePronoun();
const char* GameMenuText(int i);

// File form of the record: encode into / decode from exactly 36,632 bytes.
// Decode range-checks every value a table or map is indexed by; on failure it
// leaves Player untouched and returns the name of the bad field, else nullptr.
void EncodePlayerRecord(const PlayerRecord& record, uint8_t* out);
const char* DecodePlayerRecord(const uint8_t* in, PlayerRecord& record);
// The field walk of the file form agrees with the structure (offsets, size).
bool PlayerRecordLayoutMatches();

// One record of the saved game through the checksummed writer and reader.
// A restore that fails leaves the record in play untouched. The FILE forms run
// on a saved-game stream of their own.
void SavePlayerRecord(RecordStream& out);
void RestorePlayerRecord(RecordStream& in);
void SavePlayerRecord(std::FILE* file);
void RestorePlayerRecord(std::FILE* file);

// The defaults of a new character (called once by character creation).
void InitializePlayerState();
// Zeroes the whole block (program start, tests) into a record at rest: where
// a 0 would mean that something is due, the word says that nothing is: the
// water dragons' gift is not on its way, the hero was last of normal
// satiation, and no experience reaches a level of a table not made yet.
void ClearPlayerRecord();

}  // namespace varn
