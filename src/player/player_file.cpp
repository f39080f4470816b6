// File form of the player record: every field in order, little-endian, at its
// fixed width; the spare areas travel unchanged.
#include <cstring>
#include <type_traits>
#include <vector>

#include "dungeon/level_map.h"
#include "player/player.h"
#include "items/item_menus.h"
#include "items/item_types.h"

namespace varn {

namespace {

// Walks the record in file order. Every top-level field names its offset so
// that the walk and the structure can be checked against each other.
template <class R, class V>
void VisitPlayerRecord(R& r, V& v) {
#define F(name) v.Field(offsetof(PlayerRecord, name), r.name)
    F(PlayerName); F(pcr); F(pcc); F(PlayerGender); F(mdl); F(sdl);
    F(Stairs.DownLevel); F(Stairs.DownBranch); F(Stairs.UpLevel); F(Stairs.UpBranch);
    F(LevelVisited); F(kol);
    F(LifeSavedCount); F(CompanionsLost); F(PlayerHitPoints); F(MaxHitPointsBonus);
    F(HitPointRolls); F(HitPointRollsSpare); F(HitPointDivisor); F(HitPointRegenInterval);
    F(PowerRegenInterval); F(ReservedB);
    F(pcl); F(pcmov); F(pcmovl); F(pcx); F(pcy); F(ArrivalX); F(ArrivalY); F(LastPlayerX);
    F(LastPlayerY);
    F(ExperiencePoints); F(ExperienceAfterMax); F(BonusPoints); F(SlotMachineTotal);
    F(ShopkeeperPayments); F(SlotMachineTotal2); F(BackgroundChoices);
    F(CurrentAttributes); F(MaxAttributes); F(AttributeChanges); F(TemporaryAttributeModifiers);
    F(AttributeTraining); F(ConditionTimers); F(InPit); F(InWeb); F(EarsPlugged);
    F(DarknessWarned); F(RedoView); F(PlayerEnergyCharged); F(PlayerEnergy);
    F(ExperienceThresholds); F(AttributeTrainingCountdown);
    F(LevelTable);
    F(GameEndCode); F(PlayerPowerPoints); F(PowerPointRolls); F(PowerPointRollsSpare);
    F(MaxPowerPointsBonus); F(AlcoholLevel); F(TacticSetting); F(PoisonInterval);
    F(PoisonStrength); F(pcst); F(IntrinsicBits); F(PrayerEffectTimer); F(ItemSpecialisation);
    F(BleedingAmount); F(LastDamage); F(BaseAge); F(AddedYears); F(MaximumAge); F(DepartureAge);
    F(EyeColour); F(HairColour); F(SkinColour); F(BodyHeight); F(BodyWeight);
    F(BodyWeightSpare); F(SightRedrawRadius); F(WorldSaved); F(UniqueGuardianPlaced);
    F(UniqueItemPlaced);
    F(pcms); F(Piety); F(PietyFloors); F(PietyReserve); F(FlaggedKills);
    F(WeatherValue); F(WeatherCountdown); F(RainExposure); F(RecallText); F(ActionTookTime);
    F(LivingForestLevel); F(LivingForestSpare); F(GameStatusFlags);
    F(ElderQuest); F(ElderQuestTarget); F(ElderQuestSpare); F(ElderQuestVariant);
    F(ElderQuestSolved); F(ElderQuestRewarded);
    F(MissileCodeFlag); F(DwarfElderTalkFlag); F(SageSaved); F(GhostPriestCursed);
    F(ShopkeeperNameSeed); F(GuildDebt); F(MentalPowerWords);
    F(WaterDragonWords); F(DragonGiftCountdown); F(DragonKillFlag);
    F(AssassinErrand); F(AssassinErrandSpare); F(OldWomanQuest); F(ArenaStage); F(ArenaFightOn);
    F(HeadmanQuest); F(HeadmanQuestMonster); F(DruidQuest); F(DruidQuestMonster);
    F(ShopPriceFlag); F(HeadmanRewardFlag); F(InventorQuest); F(InventorFlags);
    F(HealerTeachingFlag); F(HealsLeft); F(BarbarianQuestKind); F(BarbarianKillCount);
    F(BarbarianTargetKind); F(QuestSpare4); F(UnicornQuest); F(ThievesGuildState);
    F(ThievesGuildTest); F(ThievesGuildMember);
    F(DwarfDiggingFlag); F(SpiritQuestState); F(SpiritQuestLevel); F(GraveBlessed);
    F(QuestMonstersKilled); F(OgresLeft); F(PuppyQuest); F(GangQuest); F(MafiaQuests);
    F(SpecialEventFlag); F(SheriffSecondQuest);
    F(GiftItemGiven); F(GuardianKilled); F(EternalGuardianMet); F(LifeSummaryDeed);
    F(OverlandReturnX); F(OverlandReturnY); F(EncounterArea); F(EncounterAreaSpare);
    F(StairCommandFlag); F(KarmaWyrmQuest); F(KarmaWyrmSpare); F(TeleportAllowance);
    F(ArtifactsWanted);
    F(SaveCount); F(RewardArtifact); F(Crowned); F(FallenFromGrace); F(SacrificeFlag);
    F(SearchFlag); F(SageDeed);
    F(pcs); F(pcp); F(Scars); F(ChaosCounter); F(ChaosCounterSpare); F(SkillTrainingCountdown);
    F(RecipeState); F(SuperStrengthTimer); F(FarSightTimer); F(Birthday); F(BirthdaySpare);
    F(GameClock); F(PersonalNameIndex); F(BirthOmen); F(BirthOmenSpare); F(pcdv);
    F(LastSatiationState); F(LastTarget); F(pcil); F(pcmil); F(StairWord); F(PeaceOfferFlag);
    F(AttackFlag); F(BaseSpeed); F(BaseSpeedSpare); F(HeatCounter); F(SpeedBonusTimer);
    F(LastActionCost); F(PowerAttackRequest); F(NextBlowDouble); F(NextBlowTriple);
    F(ClassPowerCooldowns); F(StatusPage); F(StatusPageSpare);
    F(MoveFlag); F(BadDeedDone); F(StairDeedFlag); F(LibrarianWords); F(LibrarianByte);
    F(LibrarianSpare); F(SageFlags); F(GameNumber); F(SchedulerWords); F(DeedMessageShown);
    F(EndScreenFlag); F(InterruptActivity); F(UseStandardKeymap); F(ActivityEnded);
    F(ItemUpkeepSuspended); F(SacrificeVaultTrapFlags); F(FastMoreFlag);
    F(DamageSourceMonster); F(AutoPickupOn); F(LastingActivity); F(CommandRepeatActive);
    F(PreviousX); F(PreviousY); F(LastKey); F(KillBookkeeping); F(UncursedWord);
    F(FurtherFlags); F(SpareBlock);
#undef F
}

struct Encoder {
    uint8_t* out;
    size_t pos = 0;
    bool layoutOk = true;

    template <class T>
    void Field(size_t offset, const T& value) {
        if (offset != pos) layoutOk = false;
        Put(value);
    }
    template <class T, size_t N>
    void Put(const T (&values)[N]) {
        for (const T& v : values) Put(v);
    }
    void Put(const LevelRecord& record) {
        EncodeLevelRecord(record, out + pos);
        pos += kLevelRecordBytes;
    }
    template <class T>
        requires std::is_integral_v<T>
    void Put(T value) {
        auto u = static_cast<std::make_unsigned_t<T>>(value);
        for (size_t i = 0; i < sizeof(T); ++i) out[pos++] = static_cast<uint8_t>(u >> (8 * i));
    }
};

struct Decoder {
    const uint8_t* in;
    size_t pos = 0;

    template <class T>
    void Field(size_t, T& value) {
        Get(value);
    }
    template <class T, size_t N>
    void Get(T (&values)[N]) {
        for (T& v : values) Get(v);
    }
    void Get(LevelRecord& record) {
        DecodeLevelRecord(in + pos, record);
        pos += kLevelRecordBytes;
    }
    template <class T>
        requires std::is_integral_v<T>
    void Get(T& value) {
        std::make_unsigned_t<T> u = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            u = static_cast<std::make_unsigned_t<T>>(u | (static_cast<std::make_unsigned_t<T>>(in[pos++]) << (8 * i)));
        value = static_cast<T>(u);
    }
};

constexpr int32_t kItemClassCount = NUM_ITEM_CLASSES;

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Every value that later indexes a table, a map or a text list.
const char* CheckRecord(const PlayerRecord& r) {
    if (!IsSanitizedName(r.PlayerName) || r.PlayerName[0] == 0) return "PlayerName";
    if (!InRange(r.pcr, 0, kRaceCount - 1)) return "pcr";
    if (!InRange(r.pcc, 0, kClassCount - 1)) return "pcc";
    if (!InRange(r.PlayerGender, 0, 1)) return "PlayerGender";
    if (!InRange(r.mdl, 0, kDungeonLevels - 1)) return "mdl";
    if (!InRange(r.sdl, 0, kDungeonBranches - 1)) return "sdl";
    for (int l = 0; l < kDungeonLevels; ++l)
        for (int b = 0; b < kDungeonBranches; ++b) {
            for (int k = 0; k < kStairPairs; ++k) {
                if (!InRange(r.Stairs.DownLevel[l][b][k], -1, kDungeonLevels - 1) ||
                    !InRange(r.Stairs.UpLevel[l][b][k], -1, kDungeonLevels - 1) ||
                    !InRange(r.Stairs.DownBranch[l][b][k], -1, kDungeonBranches - 1) ||
                    !InRange(r.Stairs.UpBranch[l][b][k], -1, kDungeonBranches - 1))
                    return "StairLinks";
            }
            if (!InRange(r.LevelTable[l][b].linfo, kLevelTypeOrdinary, kLevelTypeCount - 1)) return "LevelTable";
            const LevelRecord& level = r.LevelTable[l][b];
            if (!InRange(level.ShopKind, 0, 20) || !InRange(level.ht, 0, 1) ||
                !(InRange(level.st, -1, kItemClassCount - 1) || level.st == kFilterAll))
                return "LevelTable";
            if (level.hthere != 0 && (!InRange(level.hx, 0, 126) || !InRange(level.hy, 0, 126)))
                return "LevelTable";
        }
    if (!InRange(r.pcl, 1, 50)) return "pcl";
    if (!InRange(r.pcx, 0, 126) || !InRange(r.pcy, 0, 126)) return "pcx";
    for (int32_t v : r.BackgroundChoices)
        if (!InRange(v, 0, 7)) return "BackgroundChoices";
    for (int i = 0; i < kAttributeCount; ++i)
        if (!InRange(r.CurrentAttributes[i], 0, 99) || !InRange(r.MaxAttributes[i], 0, 99))
            return "CurrentAttributes";
    if (!InRange(r.GameEndCode, 0, 12)) return "GameEndCode";
    if (!InRange(r.LastSatiationState, 0, 7)) return "LastSatiationState";
    if (!InRange(r.pcil, 0, INT32_MAX) || !InRange(r.pcmil, 0, INT32_MAX)) return "pcil";
    // The wilderness encounter's area picks its sight rule and its terrain.
    if (r.LevelTable[r.mdl][r.sdl].linfo == kLevelTypeEncounterArea) {
        switch (r.EncounterArea) {
            case kTileForest:
            case kTilePlain:
            case kTileRoad:
            case kTileMountains:
            case kTileHills:
            case kTileOverlandSwamp: break;
            default: return "EncounterArea";
        }
    }
    if (!InRange(r.TacticSetting, 0, 6)) return "TacticSetting";
    if (!InRange(r.EyeColour, 0, 20) || !InRange(r.HairColour, 0, 20) || !InRange(r.SkinColour, 0, 20))
        return "Colour";
    if (r.ItemSpecialisation != -1 && !InRange(r.ItemSpecialisation, 15, 18)) return "ItemSpecialisation";
    if (!InRange(r.LivingForestLevel, -1, kDungeonLevels - 1)) return "LivingForestLevel";
    if (!InRange(r.Birthday, 0, 359)) return "Birthday";
    if (!InRange(r.GameClock[0], 0, 59) || !InRange(r.GameClock[1], 0, 59) ||
        !InRange(r.GameClock[2], 0, 23) || !InRange(r.GameClock[3], 0, 359) || r.GameClock[4] < 0)
        return "GameClock";
    if (r.BirthOmen != 255 && r.BirthOmen > 3) return "BirthOmen";
    if (memchr(r.RecallText, 0, sizeof r.RecallText) == nullptr) return "RecallText";
    if (memchr(r.UncursedWord, 0, sizeof r.UncursedWord) == nullptr) return "UncursedWord";
    return nullptr;
}

}  // namespace

void EncodePlayerRecord(const PlayerRecord& record, uint8_t* out) {
    Encoder e{out};
    VisitPlayerRecord(record, e);
}

bool PlayerRecordLayoutMatches() {
    static uint8_t scratch[kPlayerRecordBytes];
    Encoder e{scratch};
    VisitPlayerRecord(Player, e);
    return e.layoutOk && e.pos == static_cast<size_t>(kPlayerRecordBytes);
}

const char* DecodePlayerRecord(const uint8_t* in, PlayerRecord& record) {
    static PlayerRecord scratch;
    std::memset(static_cast<void*>(&scratch), 0, sizeof scratch);
    Decoder d{in};
    VisitPlayerRecord(scratch, d);
    if (const char* bad = CheckRecord(scratch)) return bad;
    std::memcpy(static_cast<void*>(&record), &scratch, sizeof record);
    return nullptr;
}

}  // namespace varn

#include "core/checksum_io.h"
#include "core/fatal.h"

namespace varn {

void SavePlayerRecord(std::FILE* file) {
    static uint8_t block[kPlayerRecordBytes];
    EncodePlayerRecord(Player, block);
    const size_t result = WriteChecked(block, kPlayerRecordBytes, 1, file);
    if (result != 1) FatalError("Could not save player data (%d).", static_cast<int>(result));
}

void RestorePlayerRecord(std::FILE* file) {
    static uint8_t block[kPlayerRecordBytes];
    const size_t result = ReadChecked(block, kPlayerRecordBytes, 1, file);
    if (result != 1) FatalError("Could not restore player data (%d).", static_cast<int>(result));
    // A damaged block must not index a table; the saved game stays on disk.
    if (const char* bad = DecodePlayerRecord(block, Player))
        AbortExternalProblem("The player data of the saved game is damaged (%s is out of range).", bad);
}

}  // namespace varn
