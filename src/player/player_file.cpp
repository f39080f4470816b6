// File form of the player record: every field in order, little-endian, at its
// fixed width, with the range a restored value must lie in; the spare areas
// travel unchanged.
#include <climits>
#include <cstring>

#include "core/record_codec.h"
#include "dungeon/level_map.h"
#include "dungeon/weather.h"
#include "items/item_types.h"
#include "player/calendar.h"
#include "player/conditions.h"
#include "player/creation.h"
#include "player/player.h"
#include "player/tactics.h"

namespace varn {

namespace {

// The specialist's item class, or none.
bool IsSpecialisationOrNone(int64_t itemClass) {
    // The run from kClassRing to kClassScroll counts at both ends, and -1 is tested apart from it.
    // Should kClassRing lie above 0, a number between the two is refused, which a plain Range(-1,
    // kClassScroll) would let through. A class numbered outside the run fails on load until this
    // test is widened.
    return itemClass == -1 || (itemClass >= kClassRing && itemClass <= kClassScroll);
}

// kNoOmen is compared by itself, so its value need not adjoin the list. The upper bound is
// exclusive: kOmenCount - 1 passes and kOmenCount fails, as an index into a list of kOmenCount
// entries needs.
bool IsOmenOrNone(int64_t omen) { return omen == kNoOmen || (omen >= 0 && omen < kOmenCount); }

// Rules between fields: a name that is the saved game's file name, and the
// wilderness encounter's area, which picks its sight rule and its terrain.
const char* PlayerRecordRule(void* record) {
    // The pointer arrives untyped and the cast cannot notice a wrong structure, so this rule
    // belongs only to a layout made from PlayerRecord. It returns the name of the offending field,
    // or null when the fields agree with each other.
    const PlayerRecord& r = *static_cast<const PlayerRecord*>(record);
    // The empty name has its own test, so the result does not depend on how IsSanitizedName treats
    // it. Testing the first character is enough, since a zero there ends the text at once.
    if (!IsSanitizedName(r.PlayerName) || r.PlayerName[0] == 0) return "PlayerName";
    // This lookup is valid only when mdl and sdl already lie in their ranges from kPlayerFields,
    // so the rule must run after the single fields have been checked. EncounterArea has no range
    // in the table because it matters only while the current level is an encounter area; on
    // another level a leftover value passes.
    if (r.LevelTable[r.mdl][r.sdl].linfo == kLevelTypeEncounterArea) {
        // The accepted terrains are listed one by one, so their constants need not be neighbours.
        // A new encounter terrain must be added here as well, or a game saved while standing in it
        // would be refused on load.
        switch (r.EncounterArea) {
            case kTileForest:
            case kTilePlain:
            case kTileRoad:
            case kTileMountains:
            case kTileHills:
            case kTileOverlandSwamp: break;
            // The text is a literal, so the pointer stays valid after the rule returns.
            default: return "EncounterArea";
        }
    }
    return nullptr;
}

// Every value that later indexes a table, a map or a text list has its range.
constexpr FieldSpec kPlayerFields[] = {
    RECORD_FIELD(PlayerRecord, PlayerName),
    RECORD_FIELD(PlayerRecord, pcr).Range(0, kRaceCount - 1),
    RECORD_FIELD(PlayerRecord, pcc).Range(0, kClassCount - 1),
    RECORD_FIELD(PlayerRecord, PlayerGender).Range(kMale, kFemale),
    RECORD_FIELD(PlayerRecord, mdl).Range(0, kDungeonLevels - 1),
    RECORD_FIELD(PlayerRecord, sdl).Range(0, kDungeonBranches - 1),
    RECORD_FIELD(PlayerRecord, Stairs.DownLevel).Range(-1, kDungeonLevels - 1).Named("StairLinks"),
    RECORD_FIELD(PlayerRecord, Stairs.DownBranch).Range(-1, kDungeonBranches - 1).Named("StairLinks"),
    RECORD_FIELD(PlayerRecord, Stairs.UpLevel).Range(-1, kDungeonLevels - 1).Named("StairLinks"),
    RECORD_FIELD(PlayerRecord, Stairs.UpBranch).Range(-1, kDungeonBranches - 1).Named("StairLinks"),
    RECORD_FIELD(PlayerRecord, LevelVisited),
    RECORD_FIELD(PlayerRecord, kol),
    RECORD_FIELD(PlayerRecord, LifeSavedCount),
    RECORD_FIELD(PlayerRecord, CompanionsLost),
    RECORD_FIELD(PlayerRecord, PlayerHitPoints),
    RECORD_FIELD(PlayerRecord, MaxHitPointsBonus),
    RECORD_FIELD(PlayerRecord, HitPointRolls),
    RECORD_FIELD(PlayerRecord, HitPointRollsSpare),
    RECORD_FIELD(PlayerRecord, HitPointDivisor),
    RECORD_FIELD(PlayerRecord, HitPointRegenInterval),
    RECORD_FIELD(PlayerRecord, PowerRegenInterval),
    RECORD_FIELD(PlayerRecord, ReservedB),
    RECORD_FIELD(PlayerRecord, pcl).Range(1, kMaxPlayerLevel),
    RECORD_FIELD(PlayerRecord, pcmov),
    RECORD_FIELD(PlayerRecord, pcmovl),
    RECORD_FIELD(PlayerRecord, pcx).Range(0, kMaxMapWidth - 1),
    RECORD_FIELD(PlayerRecord, pcy).Range(0, kMaxMapHeight - 1),
    RECORD_FIELD(PlayerRecord, ArrivalX),
    RECORD_FIELD(PlayerRecord, ArrivalY),
    RECORD_FIELD(PlayerRecord, LastPlayerX),
    RECORD_FIELD(PlayerRecord, LastPlayerY),
    RECORD_FIELD(PlayerRecord, ExperiencePoints),
    RECORD_FIELD(PlayerRecord, ExperienceAfterMax),
    RECORD_FIELD(PlayerRecord, BonusPoints),
    RECORD_FIELD(PlayerRecord, CasinoWinnings),
    RECORD_FIELD(PlayerRecord, ShopPurchases),
    RECORD_FIELD(PlayerRecord, CasinoStakes),
    RECORD_FIELD(PlayerRecord, BackgroundChoices).Range(0, kBackgroundEventCount - 1),
    RECORD_FIELD(PlayerRecord, CurrentAttributes).Range(0, kMaxAttributeValue),
    // Both rows of attributes are reported under the current row's name.
    RECORD_FIELD(PlayerRecord, MaxAttributes).Range(0, kMaxAttributeValue).Named("CurrentAttributes"),
    RECORD_FIELD(PlayerRecord, AttributeChanges),
    RECORD_FIELD(PlayerRecord, TemporaryAttributeModifiers),
    RECORD_FIELD(PlayerRecord, AttributeTraining),
    RECORD_FIELD(PlayerRecord, ConditionTimers),
    RECORD_FIELD(PlayerRecord, InPit),
    RECORD_FIELD(PlayerRecord, InWeb),
    RECORD_FIELD(PlayerRecord, EarsPlugged),
    RECORD_FIELD(PlayerRecord, DarknessWarned),
    RECORD_FIELD(PlayerRecord, RedoView),
    RECORD_FIELD(PlayerRecord, PlayerEnergyCharged),
    RECORD_FIELD(PlayerRecord, PlayerEnergy),
    RECORD_FIELD(PlayerRecord, ExperienceThresholds),
    RECORD_FIELD(PlayerRecord, AttributeTrainingCountdown),
    RECORD_FIELD(PlayerRecord, LevelTable).Of(kLevelRecordLayout),
    RECORD_FIELD(PlayerRecord, GameEndCode).Range(kGameGoesOn, kGameEndAvatarOfOrder),
    RECORD_FIELD(PlayerRecord, PlayerPowerPoints),
    RECORD_FIELD(PlayerRecord, PowerPointRolls),
    RECORD_FIELD(PlayerRecord, PowerPointRollsSpare),
    RECORD_FIELD(PlayerRecord, MaxPowerPointsBonus),
    RECORD_FIELD(PlayerRecord, AlcoholLevel),
    RECORD_FIELD(PlayerRecord, TacticSetting).Range(0, kTacticCount - 1),
    RECORD_FIELD(PlayerRecord, PoisonInterval),
    RECORD_FIELD(PlayerRecord, PoisonStrength),
    RECORD_FIELD(PlayerRecord, pcst),
    RECORD_FIELD(PlayerRecord, IntrinsicBits),
    RECORD_FIELD(PlayerRecord, PrayerEffectTimer),
    RECORD_FIELD(PlayerRecord, ItemSpecialisation).Valid(IsSpecialisationOrNone),
    RECORD_FIELD(PlayerRecord, BleedingAmount),
    RECORD_FIELD(PlayerRecord, LastDamage),
    RECORD_FIELD(PlayerRecord, BaseAge),
    RECORD_FIELD(PlayerRecord, AddedYears),
    RECORD_FIELD(PlayerRecord, MaximumAge),
    RECORD_FIELD(PlayerRecord, DepartureAge),
    RECORD_FIELD(PlayerRecord, EyeColour).Range(0, kColourWordCount - 1),
    RECORD_FIELD(PlayerRecord, HairColour).Range(0, kColourWordCount - 1),
    RECORD_FIELD(PlayerRecord, SkinColour).Range(0, kColourWordCount - 1),
    RECORD_FIELD(PlayerRecord, BodyHeight),
    RECORD_FIELD(PlayerRecord, BodyWeight),
    RECORD_FIELD(PlayerRecord, BodyWeightSpare),
    RECORD_FIELD(PlayerRecord, SightRedrawRadius),
    RECORD_FIELD(PlayerRecord, WorldSaved),
    RECORD_FIELD(PlayerRecord, UniqueGuardianPlaced),
    RECORD_FIELD(PlayerRecord, UniqueItemPlaced),
    RECORD_FIELD(PlayerRecord, pcms),
    RECORD_FIELD(PlayerRecord, Piety),
    RECORD_FIELD(PlayerRecord, PietyFloors),
    RECORD_FIELD(PlayerRecord, PietyReserve),
    RECORD_FIELD(PlayerRecord, FlaggedKills),
    RECORD_FIELD(PlayerRecord, WeatherValue).Range(kWeatherLowest, kWeatherHighest),
    RECORD_FIELD(PlayerRecord, WeatherCountdown).Range(0, INT32_MAX),
    RECORD_FIELD(PlayerRecord, RainExposure).Range(0, INT32_MAX),
    RECORD_FIELD(PlayerRecord, RecallText).Text(),
    RECORD_FIELD(PlayerRecord, ActionTookTime),
    RECORD_FIELD(PlayerRecord, LivingForestLevel).Range(-1, kDungeonLevels - 1),
    RECORD_FIELD(PlayerRecord, LivingForestSpare),
    RECORD_FIELD(PlayerRecord, GameStatusFlags),
    RECORD_FIELD(PlayerRecord, ElderQuest),
    RECORD_FIELD(PlayerRecord, ElderQuestTarget),
    RECORD_FIELD(PlayerRecord, ElderQuestSpare),
    RECORD_FIELD(PlayerRecord, ElderQuestVariant),
    RECORD_FIELD(PlayerRecord, ElderQuestSolved),
    RECORD_FIELD(PlayerRecord, ElderQuestRewarded),
    RECORD_FIELD(PlayerRecord, MissileCodeFlag),
    RECORD_FIELD(PlayerRecord, DwarfElderTalkFlag),
    RECORD_FIELD(PlayerRecord, SageSaved),
    RECORD_FIELD(PlayerRecord, GhostPriestCursed),
    RECORD_FIELD(PlayerRecord, ShopkeeperNameSeed),
    RECORD_FIELD(PlayerRecord, GuildDebt),
    RECORD_FIELD(PlayerRecord, MentalPowerWords),
    RECORD_FIELD(PlayerRecord, WaterDragonWords),
    RECORD_FIELD(PlayerRecord, DragonGiftCountdown),
    RECORD_FIELD(PlayerRecord, DragonKillFlag),
    RECORD_FIELD(PlayerRecord, AssassinErrand),
    RECORD_FIELD(PlayerRecord, AssassinErrandSpare),
    RECORD_FIELD(PlayerRecord, OldWomanQuest),
    RECORD_FIELD(PlayerRecord, ArenaFightsWon),
    RECORD_FIELD(PlayerRecord, InArenaFight),
    RECORD_FIELD(PlayerRecord, HeadmanQuest),
    RECORD_FIELD(PlayerRecord, HeadmanQuestMonster),
    RECORD_FIELD(PlayerRecord, DruidQuest),
    RECORD_FIELD(PlayerRecord, DruidQuestMonster),
    RECORD_FIELD(PlayerRecord, ShopPriceFlag),
    RECORD_FIELD(PlayerRecord, HeadmanRewardFlag),
    RECORD_FIELD(PlayerRecord, InventorQuest),
    RECORD_FIELD(PlayerRecord, InventorFlags),
    RECORD_FIELD(PlayerRecord, HealerTeachingFlag),
    RECORD_FIELD(PlayerRecord, HealsLeft),
    RECORD_FIELD(PlayerRecord, BarbarianQuestKind),
    RECORD_FIELD(PlayerRecord, BarbarianKillCount),
    RECORD_FIELD(PlayerRecord, BarbarianTargetKind),
    RECORD_FIELD(PlayerRecord, PortalOpened),
    RECORD_FIELD(PlayerRecord, UnicornQuest),
    RECORD_FIELD(PlayerRecord, ThievesGuildState),
    RECORD_FIELD(PlayerRecord, ThievesGuildTest),
    RECORD_FIELD(PlayerRecord, ThievesGuildMember),
    RECORD_FIELD(PlayerRecord, DwarfDiggingFlag),
    RECORD_FIELD(PlayerRecord, SpiritQuestState),
    RECORD_FIELD(PlayerRecord, SpiritQuestLevel),
    RECORD_FIELD(PlayerRecord, GraveBlessed),
    RECORD_FIELD(PlayerRecord, QuestMonstersKilled),
    RECORD_FIELD(PlayerRecord, OgresLeft),
    RECORD_FIELD(PlayerRecord, PuppyQuest),
    RECORD_FIELD(PlayerRecord, GangQuest),
    RECORD_FIELD(PlayerRecord, MafiaQuests),
    RECORD_FIELD(PlayerRecord, SpecialEventFlag),
    RECORD_FIELD(PlayerRecord, SheriffSecondQuest),
    RECORD_FIELD(PlayerRecord, GiftItemGiven),
    RECORD_FIELD(PlayerRecord, GuardianKilled),
    RECORD_FIELD(PlayerRecord, EternalGuardianMet),
    RECORD_FIELD(PlayerRecord, LifeSummaryDeed),
    RECORD_FIELD(PlayerRecord, OverlandReturnX),
    RECORD_FIELD(PlayerRecord, OverlandReturnY),
    RECORD_FIELD(PlayerRecord, EncounterArea),
    RECORD_FIELD(PlayerRecord, EncounterAreaSpare),
    RECORD_FIELD(PlayerRecord, StairCommandFlag),
    RECORD_FIELD(PlayerRecord, KarmaWyrmQuest),
    RECORD_FIELD(PlayerRecord, KarmaWyrmSpare),
    RECORD_FIELD(PlayerRecord, TeleportAllowance),
    RECORD_FIELD(PlayerRecord, ArtifactsWanted),
    RECORD_FIELD(PlayerRecord, SaveCount),
    RECORD_FIELD(PlayerRecord, RewardArtifact),
    RECORD_FIELD(PlayerRecord, Crowned),
    RECORD_FIELD(PlayerRecord, FallenFromGrace),
    RECORD_FIELD(PlayerRecord, SacrificeFlag),
    RECORD_FIELD(PlayerRecord, SearchFlag),
    RECORD_FIELD(PlayerRecord, SageDeed),
    RECORD_FIELD(PlayerRecord, pcs),
    RECORD_FIELD(PlayerRecord, pcp),
    RECORD_FIELD(PlayerRecord, Scars),
    RECORD_FIELD(PlayerRecord, ChaosCounter),
    RECORD_FIELD(PlayerRecord, ChaosCounterSpare),
    RECORD_FIELD(PlayerRecord, SkillTrainingCountdown),
    RECORD_FIELD(PlayerRecord, RecipeState),
    RECORD_FIELD(PlayerRecord, SuperStrengthTimer),
    RECORD_FIELD(PlayerRecord, FarSightTimer),
    RECORD_FIELD(PlayerRecord, Birthday).Range(0, kDaysPerYear - 1),
    RECORD_FIELD(PlayerRecord, BirthdaySpare),
    RECORD_FIELD(PlayerRecord, GameClock[0]).Range(0, kSecondsPerMinute - 1).Named("GameClock"),
    RECORD_FIELD(PlayerRecord, GameClock[1]).Range(0, kMinutesPerHour - 1).Named("GameClock"),
    RECORD_FIELD(PlayerRecord, GameClock[2]).Range(0, kHoursPerDay - 1).Named("GameClock"),
    RECORD_FIELD(PlayerRecord, GameClock[3]).Range(0, kDaysPerYear - 1).Named("GameClock"),
    RECORD_FIELD(PlayerRecord, GameClock[4]).Range(0, INT32_MAX).Named("GameClock"),
    RECORD_FIELD(PlayerRecord, PersonalNameIndex),
    RECORD_FIELD(PlayerRecord, BirthOmen).Valid(IsOmenOrNone),
    RECORD_FIELD(PlayerRecord, BirthOmenSpare),
    RECORD_FIELD(PlayerRecord, pcdv),
    RECORD_FIELD(PlayerRecord, LastSatiationState).Range(0, kSatiationStateCount - 1),
    RECORD_FIELD(PlayerRecord, LastTarget),
    RECORD_FIELD(PlayerRecord, pcil).Range(-1, INT32_MAX),  // -1 until the endless dungeon is entered
    RECORD_FIELD(PlayerRecord, pcmil).Range(-1, INT32_MAX),
    RECORD_FIELD(PlayerRecord, StairWord),
    RECORD_FIELD(PlayerRecord, PeaceOfferFlag),
    RECORD_FIELD(PlayerRecord, AttackFlag),
    RECORD_FIELD(PlayerRecord, BaseSpeed),
    RECORD_FIELD(PlayerRecord, BaseSpeedSpare),
    RECORD_FIELD(PlayerRecord, HeatCounter),
    RECORD_FIELD(PlayerRecord, SpeedBonusTimer),
    RECORD_FIELD(PlayerRecord, LastActionCost),
    RECORD_FIELD(PlayerRecord, PowerAttackRequest),
    RECORD_FIELD(PlayerRecord, NextBlowDouble),
    RECORD_FIELD(PlayerRecord, NextBlowTriple),
    RECORD_FIELD(PlayerRecord, ClassPowerCooldowns),
    RECORD_FIELD(PlayerRecord, StatusPage),
    RECORD_FIELD(PlayerRecord, StatusPageSpare),
    RECORD_FIELD(PlayerRecord, MoveFlag),
    RECORD_FIELD(PlayerRecord, BadDeedDone),
    RECORD_FIELD(PlayerRecord, StairDeedFlag),
    RECORD_FIELD(PlayerRecord, LibrarianWords),
    RECORD_FIELD(PlayerRecord, LibrarianByte),
    RECORD_FIELD(PlayerRecord, LibrarianSpare),
    RECORD_FIELD(PlayerRecord, SageFlags),
    RECORD_FIELD(PlayerRecord, GameNumber),
    RECORD_FIELD(PlayerRecord, SchedulerWords),
    RECORD_FIELD(PlayerRecord, DeedMessageShown),
    RECORD_FIELD(PlayerRecord, EndScreenFlag),
    RECORD_FIELD(PlayerRecord, InterruptActivity),
    RECORD_FIELD(PlayerRecord, UseStandardKeymap),
    RECORD_FIELD(PlayerRecord, ActivityEnded),
    RECORD_FIELD(PlayerRecord, ItemUpkeepSuspended),
    RECORD_FIELD(PlayerRecord, SacrificeVaultTrapFlags),
    RECORD_FIELD(PlayerRecord, FastMoreFlag),
    RECORD_FIELD(PlayerRecord, ReservedDamageSource),
    RECORD_FIELD(PlayerRecord, AutoPickupOn),
    RECORD_FIELD(PlayerRecord, LastingActivity),
    RECORD_FIELD(PlayerRecord, CommandRepeatActive),
    RECORD_FIELD(PlayerRecord, PreviousX),
    RECORD_FIELD(PlayerRecord, PreviousY),
    RECORD_FIELD(PlayerRecord, LastKey),
    RECORD_FIELD(PlayerRecord, KillBookkeeping),
    RECORD_FIELD(PlayerRecord, UncursedWord).Text(),
    RECORD_FIELD(PlayerRecord, FurtherFlags),
    RECORD_FIELD(PlayerRecord, SpareBlock),
};
// The order of the entries is the order of the bytes in the file. Inserting, removing or widening
// one moves all that follow it: a new four-byte field after mdl would shift sdl and everything
// behind it by four bytes, and records written before would be read wrongly. Being constexpr, the
// layout is built during compilation, which lets the two checks below stop the build.
constexpr RecordLayout kPlayerRecord = MakeLayout("player data", kPlayerFields, PlayerRecordRule);
// A changed entry alters the sum of the widths, so kPlayerRecordBytes has to be changed on purpose
// along with it. This keeps a slip in the table from silently changing the size of the record in
// the file.
static_assert(kPlayerRecord.bytes == kPlayerRecordBytes);
// The byte total alone cannot notice every slip: two swapped entries of equal width, or one
// four-byte field left out and another listed twice, give the same sum. This second test takes the
// whole layout rather than its size.
static_assert(LayoutMirrorsStructure(kPlayerRecord));

}  // namespace

// The caller provides the buffer, which needs room for kPlayerRecordBytes bytes. The ranges and
// the rule between fields are applied on the way back, in DecodePlayerRecord.
void EncodePlayerRecord(const PlayerRecord& record, uint8_t* out) { EncodeRecord(kPlayerRecord, &record, out); }

// This is the same test as the static_assert above, offered to callers at run time. A build in
// which it failed would not have compiled, so the answer is true for the table as it stands.
bool PlayerRecordLayoutMatches() { return LayoutMirrorsStructure(kPlayerRecord); }

// Returns null on success, otherwise the name of the field that failed, and in that case the
// caller's record is left as it was. The input must hold kPlayerRecordBytes bytes, as no length is
// passed. Fields sharing a Named text cannot be told apart by the result: seconds equal to
// kSecondsPerMinute and hours equal to kHoursPerDay both come back as GameClock.
const char* DecodePlayerRecord(const uint8_t* in, PlayerRecord& record) {
    // The scratch record is static, so it takes no stack space but is shared by successive calls,
    // which must not overlap. It also keeps the values of the previous call; a field missing from
    // the table would carry them into the next record, one reason why the spare fields are listed
    // too.
    static PlayerRecord scratch;
    // The whole record is decoded before anything is checked, because the rule between fields
    // looks at several of them together: the level indices, the level table and the encounter
    // area.
    DecodeRecord(kPlayerRecord, in, &scratch);
    RecordError error;
    // The error is filled in by the failing check and read only on this path. Returning here,
    // before the copy, is what keeps refused values out of the caller's record.
    if (!CheckRecord(kPlayerRecord, &scratch, error)) return error.field;
    // The name record is a reference, so sizeof gives the size of the whole structure and not of a
    // pointer. The copy is byte by byte and runs no assignment operator, so PlayerRecord must not
    // gain members that own memory, such as a std::string.
    std::memcpy(static_cast<void*>(&record), &scratch, sizeof record);
    return nullptr;
}

// Writes the record in play directly, without a scratch copy, since saving does not change it. The
// stream's position matters: the restoring side must reach this record at the same place in the
// sequence.
void SavePlayerRecord(RecordStream& out) { WriteRecord(out, kPlayerRecord, &Player); }

// A damaged record must not index a table, and it leaves the record in play alone.
void RestorePlayerRecord(RecordStream& in) {
    // This scratch is separate from the one in DecodePlayerRecord, so the two functions do not
    // disturb each other. It is static for the same reason, and calls to this function must
    // likewise not overlap.
    static PlayerRecord scratch;
    // Reading goes to the scratch because it can fail after some fields have already been filled.
    // Player is overwritten in one step, and only after ReadRecord has reported success, so it
    // never holds a mixture of old and restored fields.
    if (ReadRecord(in, kPlayerRecord, &scratch)) std::memcpy(static_cast<void*>(&Player), &scratch, sizeof Player);
}

// The function passed on is the RecordStream overload above, picked by the parameter type of
// WithRecordStream; this FILE overload only wraps the file in a stream. The file must already be
// open for writing.
void SavePlayerRecord(std::FILE* file) { WithRecordStream(file, SavePlayerRecord, RecordSource::SavedGame); }
// The record source must be the same as in the saving overload, so that both directions treat the
// file as the same kind. A failed read leaves Player as it was, just as with the stream overload.
void RestorePlayerRecord(std::FILE* file) { WithRecordStream(file, RestorePlayerRecord, RecordSource::SavedGame); }

}  // namespace varn
