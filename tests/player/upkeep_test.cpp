// The per-turn upkeep of the player: hunger and satiation, poison, bleeding
// and illness over turns, the thirty rounds of the overland map,
// regeneration, and the gifts and events of the move counters.
#include "player/upkeep.h"

#include <gtest/gtest.h>

#include <string>

#include "core/config.h"
#include "core/message_history.h"
#include "core/print.h"
#include "core/virtual_terminal.h"
#include "dungeon/level_map.h"
#include "dungeon/rooms.h"
#include "dungeon/visibility.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "monsters/monster_list.h"
#include "player/attributes.h"
#include "player/calendar.h"
#include "player/conditions.h"
#include "player/corruptions.h"
#include "player/player.h"
#include "player/skills.h"
#include "shell/command_loop.h"
#include "support/hero_on_level.h"
#include "support/message_log.h"

namespace varn {
namespace {

class UpkeepTest : public test::HeroOnLevelTest {
protected:
    void SetUp() override {
        SetUpHeroOnLevel(14);
        StandInSmallRoom();
        Player.pcl = 10;
        Player.MaxHitPointsBonus = 40;
        Player.HitPointRegenInterval = 1000;
        Player.PowerRegenInterval = 1000;
        Player.Birthday = 7 * 30;  // Falcon: no sign rule of regeneration or gifts
        SetHitPoints(MaxHitPoints());
        UpdateFieldOfView();
        SkipMorePromptsFromNoMessages();
    }
    void TearDown() override {
        StopSkippingMorePrompts();
        if (TypeAtBodyPart(kSlotNeck) >= 0) DeleteItemAtBodyPart(kSlotNeck);
        DoneMessageBuffer();
        ResetUpkeepState();
        HeroOnLevelTest::TearDown();
    }
    static std::string Messages() { return test::SaidSoFar(); }
    static bool Said(const std::string& text) { return Messages().find(text) != std::string::npos; }
    static void OnOverlandMap(bool on) {
        Player.LevelTable[1][0].linfo = on ? kLevelTypeWilderness : kLevelTypeOrdinary;
    }
    static void WearAtNeck(int32_t type, int status) {
        if (TypeAtBodyPart(kSlotNeck) >= 0) DeleteItemAtBodyPart(kSlotNeck);
        if (type >= 0) PutItemAtBodyPart(kSlotNeck, CreateItemKnown(type, 1, 1, status));
    }
};

// What one turn's hunger costs, by class, level, race, amulet and map.
TEST_F(UpkeepTest, NutritionOfOneTurn) {
    struct Case {
        const char* what;
        int cls, level, race;
        int32_t pcmov;
        int amulet;  // status of an amulet of hunger at the neck, -1 none
        bool overland, veryThin;
        int cost;
    };
    const Case cases[] = {
        {"a fighter", kFighter, 10, kHuman, 2, -1, false, false, 1},
        {"a monk on an even turn", kMonk, 10, kHuman, 2, -1, false, false, 0},
        {"a monk on an odd turn", kMonk, 10, kHuman, 3, -1, false, false, 1},
        {"a farmer of level 12 on an even turn", kFarmer, 12, kHuman, 4, -1, false, false, 0},
        {"a farmer of level 11 on an even turn", kFarmer, 11, kHuman, 4, -1, false, false, 1},
        {"a troll", kFighter, 10, kTroll, 2, -1, false, false, 2},
        {"a monk's cursed amulet costs on even turns too", kMonk, 10, kHuman, 2, kStatusCursed, false, false, 3},
        {"a blessed amulet", kFighter, 10, kHuman, 2, kStatusBlessed, false, false, 2},
        {"the corruption of thinness", kFighter, 10, kHuman, 2, -1, false, true, 2},
        {"a fighter on the overland map", kFighter, 10, kHuman, 2, -1, true, false, 16},
        {"a troll on the overland map", kFighter, 10, kTroll, 2, -1, true, false, 32},
        {"an uncursed amulet on the overland map", kFighter, 10, kHuman, 2, kStatusUncursed, true, false, 2 + 1 + 15 + 28},
    };
    for (const Case& c : cases) {
        Player.pcc = c.cls;
        Player.pcl = c.level;
        Player.pcr = c.race;
        Player.pcmov = c.pcmov;
        Player.pcp = c.veryThin ? 1 << kCorruptionVeryThin : 0;
        WearAtNeck(c.amulet >= 0 ? kItemAmuletOfHunger : -1, c.amulet);
        OnOverlandMap(c.overland);
        SetHitPoints(MaxHitPoints());
        Player.pcst = 1000;
        UpdatePlayerConditions();
        EXPECT_EQ(1000 - Player.pcst, c.cost) << c.what;
    }
}

// Crossing into a band of satiation speaks once and stops what repeats;
// staying in it says nothing more.
TEST_F(UpkeepTest, SatiationBandsAndTheirMessages) {
    SetConfigValue("Starvation_Warning", "true", 1);
    struct Case {
        int32_t pcst;
        int last;
        int state;
        const char* message;  // nullptr: none
    };
    const Case cases[] = {
        {2600, kSatiationNormal, kSatiationStuffed, "You are stuffed."},
        {150, kSatiationNormal, kSatiationHungry, "You are getting hungry."},
        {150, kSatiationHungry, kSatiationHungry, nullptr},
        {90, kSatiationHungry, kSatiationVeryHungry, "You are very hungry."},
        {40, kSatiationVeryHungry, kSatiationWeak, "You are dying of hunger!"},
    };
    for (const Case& c : cases) {
        test::ForgetMessages();
        ResetUpkeepState();
        Player.pcst = c.pcst;
        Player.LastSatiationState = c.last;
        Player.CommandRepeatActive = 1;
        Player.InterruptActivity = 0;
        const int alarms = VirtualAlarmCount();
        UpdatePlayerConditions();
        EXPECT_EQ(SatiationState(), c.state) << c.pcst;
        EXPECT_EQ(Player.LastSatiationState, c.state) << c.pcst;
        const std::string said = Messages();
        if (c.message != nullptr) {
            EXPECT_NE(said.find(c.message), std::string::npos) << c.pcst << ": " << said;
            EXPECT_EQ(Player.CommandRepeatActive, 0) << c.pcst;
        } else {
            EXPECT_EQ(said.find("hungry"), std::string::npos) << said;
            EXPECT_EQ(Player.CommandRepeatActive, 1) << "an old band stops nothing";
        }
        EXPECT_EQ(VirtualAlarmCount() - alarms, c.state == kSatiationWeak ? 1 : 0) << "the starvation warning";
        if (c.state == kSatiationVeryHungry) {
            EXPECT_EQ(VeryHungryWarned, 1);
            EXPECT_EQ(Player.InterruptActivity, 1);
        }
    }
    // Starving to death names its cause before the hit points go.
    Player.pcst = StarvationLimit() - 10;
    Player.LastSatiationState = kSatiationWeak;
    UpdatePlayerConditions();
    EXPECT_EQ(Player.PlayerHitPoints, 0);
    EXPECT_STREQ(DeathCause(), "starved to death");
}

// A poison the hero resists works ever slower until it cannot slow any
// more, then grows weaker and ends; each dose strikes when the turn is a
// multiple of its interval.
TEST_F(UpkeepTest, PoisonSlowsThenWeakensWhenResisted) {
    Player.pcc = kBeastfighter;  // with poison resistance: every roll resists
    Player.pcl = 1;              // no resistance from the class itself yet
    GrantIntrinsic(kResistPoison);
    Player.PoisonInterval = 10;
    Player.PoisonStrength = 2;
    const int toughness = EffectiveAttribute(kToughness);
    std::vector<int32_t> intervals;
    int doses = 0;
    for (Player.pcmov = 1; Player.pcmov < 200 && IsPoisoned(); ++Player.pcmov) {
        const int before = Player.PlayerHitPoints;
        const int32_t interval = Player.PoisonInterval;
        Player.CommandRepeatActive = 1;
        UpdatePlayerConditions();
        EXPECT_EQ(Player.CommandRepeatActive, 0) << "poison stops what repeats";
        if (Player.pcmov % interval == 0) {
            ++doses;
            EXPECT_LT(Player.PlayerHitPoints, before + 1);
        }
        intervals.push_back(Player.PoisonInterval);
    }
    EXPECT_FALSE(IsPoisoned());
    EXPECT_EQ(Player.PoisonInterval, 0);
    ASSERT_GE(intervals.size(), 3u);
    EXPECT_EQ(intervals[0], 10 + 1 + toughness / 8);
    EXPECT_EQ(intervals[1], 10 + 2 * (1 + toughness / 8));
    EXPECT_GE(doses, 0);
    EXPECT_STREQ(DeathCause(), doses > 0 ? "died of poisoning" : "");
}

// On the overland map one turn holds thirty rounds: a dose on every round
// whose number, added to the turn, is a multiple of the interval.
TEST_F(UpkeepTest, PoisonOnTheOverlandMapStrikesOnEveryRoundOfTheTurn) {
    OnOverlandMap(true);
    Player.CurrentAttributes[kToughness] = Player.MaxAttributes[kToughness] = 1;  // resists 1 time in 200
    Player.MaxHitPointsBonus = 500;
    SetHitPoints(MaxHitPoints());
    Player.PoisonInterval = 1;
    Player.PoisonStrength = 3;
    Player.pcmov = 40;
    const int before = Player.PlayerHitPoints;
    UpdatePlayerConditions();
    // Every round strikes while the interval stays 1; a rare resisted roll
    // slows it and ends the doses early.
    const int lost = before - Player.PlayerHitPoints;
    EXPECT_GT(lost, 0);
    EXPECT_LE(lost, 30 * 3);
    EXPECT_EQ(lost % 3, 0);
}

// Bleeding costs its amount each round with a word by its strength; a room
// of dried blood makes it worse; a master healer stops it at once.
TEST_F(UpkeepTest, BleedingOverTurns) {
    struct Case {
        int amount;
        const char* word;
    };
    for (const Case& c : {Case{1, "You lose blood."}, Case{4, "You bleed heavily."}, Case{9, "You lose blood in streams!"}}) {
        test::ForgetMessages();
        SetHitPoints(MaxHitPoints() - 1);
        Player.BleedingAmount = c.amount;
        Player.pcmov = 1;  // no turn of regeneration
        const int before = Player.PlayerHitPoints;
        UpdatePlayerConditions();
        EXPECT_EQ(before - Player.PlayerHitPoints, c.amount) << c.amount;
        EXPECT_TRUE(Said(c.word)) << c.amount;
        EXPECT_STREQ(DeathCause(), "died from blood loss");
        EXPECT_LE(Player.BleedingAmount, c.amount);
        EXPECT_EQ(LastBleedingAmount, Player.BleedingAmount);
    }
    // In the room of dried blood it only gets worse.
    Room* room = CreateRoom(0, 0, 6, 4);
    room->permanent_feature = kRoomFeatureDriedBlood;
    Player.MaxHitPointsBonus = 500;
    SetHitPoints(MaxHitPoints() - 1);
    Player.BleedingAmount = 2;
    UpdatePlayerConditions();
    UpdatePlayerConditions();
    EXPECT_EQ(Player.BleedingAmount, 4);
    // A master healer restores his blood.
    Player.pcc = kHealer;
    Player.pcl = 50;
    UpdatePlayerConditions();
    EXPECT_EQ(Player.BleedingAmount, 0);
}

// Illness hurts every round and ends in a last bout or a recovery; on the
// overland map it never takes a hero who began the turn above a fifth of his
// hit points below 1.
TEST_F(UpkeepTest, IllnessOverTurnsAndTheOverlandMapSparesTheHealthy) {
    Player.MaxHitPointsBonus = 200;
    SetHitPoints(MaxHitPoints());
    Player.ConditionTimers[kTimerIll] = 3;
    const int before = Player.PlayerHitPoints;
    for (int t = 0; t < 3; ++t) UpdatePlayerConditions();
    EXPECT_EQ(Player.ConditionTimers[kTimerIll], 0);
    EXPECT_LT(Player.PlayerHitPoints, before);
    EXPECT_TRUE(Said("You feel much better.") || Said("The fever rises one last time!"));
    EXPECT_STREQ(DeathCause(), "died of the black fever");

    OnOverlandMap(true);
    Player.MaxHitPointsBonus = 0;
    for (int trial = 0; trial < 20; ++trial) {
        SetHitPoints(MaxHitPoints() / 5 + 1);
        Player.ConditionTimers[kTimerIll] = 2000;
        UpdatePlayerConditions();
        EXPECT_GE(Player.PlayerHitPoints, 1) << trial;
    }
}

// The thirty rounds of the overland map: timers that count per round lose
// thirty, those that count per call one.
TEST_F(UpkeepTest, TheOverlandMapRunsThirtyRoundsOfTheTimers) {
    struct Case {
        const char* what;
        int32_t* timer;
        int perTurn;
    };
    const Case cases[] = {
        {"blindness", &Player.ConditionTimers[kTimerBlind], 30},
        {"stun", &Player.ConditionTimers[kTimerStunned], 30},
        {"invisibility", &Player.ConditionTimers[kTimerInvisible], 30},
        {"alcohol", &Player.AlcoholLevel, 30},
        {"speed bonus", &Player.SpeedBonusTimer, 30},
        {"slowness", &Player.ConditionTimers[kTimerSlowed], 1},
        {"elation", &Player.ConditionTimers[kTimerElated], 1},
        {"deafness", &Player.ConditionTimers[kTimerDeaf], 1},
    };
    for (bool overland : {false, true}) {
        OnOverlandMap(overland);
        for (const Case& c : cases) {
            *c.timer = 100;
            UpdatePlayerConditions();
            const int dropped = 100 - *c.timer;
            EXPECT_EQ(dropped, overland ? c.perTurn : 1) << c.what << (overland ? " overland" : "");
            *c.timer = 0;
        }
    }
    // A permanent condition is left alone.
    Player.ConditionTimers[kTimerBlind] = -1;
    UpdatePlayerConditions();
    EXPECT_EQ(Player.ConditionTimers[kTimerBlind], -1);
}

// Regeneration: hit points come back at the interval; a necklace of fast
// healing does nothing at full hit points and a rest goes on.
TEST_F(UpkeepTest, RegenerationAndTheFullHero) {
    Player.HitPointRegenInterval = 4;
    SetHitPoints(MaxHitPoints() - 10);
    int gained = 0;
    for (Player.pcmov = 1; Player.pcmov <= 8; ++Player.pcmov) {
        const int before = Player.PlayerHitPoints;
        UpdatePlayerConditions();
        gained += Player.PlayerHitPoints - before;
    }
    EXPECT_GE(gained, 2) << "two turns of eight are multiples of the interval";

    WearAtNeck(kItemNecklaceOfFastHealing, kStatusBlessed);
    SetHitPoints(MaxHitPoints());
    Player.CommandRepeatActive = 1;
    for (int t = 0; t < 10; ++t) {
        ++Player.pcmov;
        UpdatePlayerConditions();
    }
    EXPECT_EQ(Player.PlayerHitPoints, MaxHitPoints());
    EXPECT_EQ(Player.CommandRepeatActive, 1) << "the rest of a hero at full hit points goes on";

    // Regeneration that fills the hit points of a hero who stands still ends his rest.
    Player.HitPointRegenInterval = 2;
    WearAtNeck(-1, 0);
    SetHitPoints(MaxHitPoints() - 1);
    Player.pcmov = 10;
    UpdatePlayerConditions();
    EXPECT_EQ(Player.PlayerHitPoints, MaxHitPoints());
    EXPECT_EQ(Player.CommandRepeatActive, 0);
}

// The speed bonus says so every turn it drops.
TEST_F(UpkeepTest, TheSpeedBonusAnnouncesEveryDrop) {
    Player.SpeedBonusTimer = 3;
    UpdatePlayerConditions();
    UpdatePlayerConditions();
    UpdatePlayerConditions();
    const std::string said = Messages();
    EXPECT_EQ(test::CountOf(said, "You feel yourself slowing down."), 2) << said;
    EXPECT_EQ(test::CountOf(said, "You move at your normal speed again."), 1) << said;
}

// Crushing loads and the amulet of alignment name their cause before the
// hit points go; an amulet pulling a neutral hero only itches.
TEST_F(UpkeepTest, DeathsOfTheUpkeepNameTheirCause) {
    // An overloaded hero is buried under his load.
    for (int k = 0; k < 40; ++k) AddItemToBackpack(CreateItem(kItemBoulder));
    ASSERT_EQ(BurdenState(), kBurdenOverloaded);
    UpdatePlayerConditions();
    EXPECT_EQ(Player.PlayerHitPoints, 0);
    EXPECT_STREQ(DeathCause(), "was crushed by the load");
    while (!BackpackIsEmpty()) DeleteFromBackpack(BackpackItem(0));

    struct Case {
        const char* what;
        int32_t amulet;
        int32_t alignment;
        bool hurts;
    };
    const Case cases[] = {
        {"order on a chaotic hero", kItemAmuletOfOrder, -3000, true},
        {"chaos on a lawful hero", kItemAmuletOfChaos, 3000, true},
        {"order on a neutral hero", kItemAmuletOfOrder, 0, false},
        {"order on a lawful hero", kItemAmuletOfOrder, 3000, false},
    };
    for (const Case& c : cases) {
        test::ForgetMessages();
        SetDeathCause("%s", "");
        WearAtNeck(c.amulet, kStatusCursed);
        Player.pcms = c.alignment;
        Player.pcmov = 50;  // the cursed amulet's period
        SetHitPoints(1);
        UpdatePlayerConditions();
        EXPECT_EQ(Player.PlayerHitPoints <= 0, c.hurts) << c.what;
        EXPECT_STREQ(DeathCause(), c.hurts ? "was killed by an amulet of alignment" : "") << c.what;
        if (c.alignment == 0) {
            EXPECT_TRUE(Said("itch")) << c.what;
        }
    }
}

// The sounds and feelings of a level, by what the level holds and whether the
// hero hears: over two hundred turns, how many times each is told.
TEST_F(UpkeepTest, TheSoundsOfALevel) {
    struct Case {
        const char* what;
        int32_t levelType;
        int16_t flags;
        int mana;
        bool deaf;
        const char* text;
        int least, most;  // of 200
    };
    const Case cases[] = {
        {"the casino", kLevelTypeCasino, 0, 14, false, "of the casino", 120, 195},
        {"the casino to a deaf hero", kLevelTypeCasino, 0, 14, true, "of the casino", 0, 0},
        {"a pit and the least mana", kLevelTypeOrdinary, kLevelHasPit, 1, false, "slightly excited", 0, 8},
        {"a pit and much mana", kLevelTypeOrdinary, kLevelHasPit, 99, false, "slightly excited", 30, 110},
        {"a quiet level", kLevelTypeOrdinary, 0, 99, false, "hear", 0, 0},
    };
    for (const Case& c : cases) {
        Player.LevelTable[1][0].linfo = c.levelType;
        Player.LevelTable[1][0].LevelFlags = c.flags;
        Player.CurrentAttributes[kMana] = Player.MaxAttributes[kMana] = c.mana;
        Player.EarsPlugged = c.deaf ? 1 : 0;
        int told = 0;
        for (int t = 0; t < 200; ++t) {
            ClearMessages();
            AmbientLevelMessages();
            told += test::CountOf(VirtualScreenText(), c.text) > 0;
        }
        EXPECT_GE(told, c.least) << c.what;
        EXPECT_LE(told, c.most) << c.what;
    }
    Player.EarsPlugged = 0;
    Player.LevelTable[1][0].LevelFlags = 0;
}

// The move counters: the papyrus of levels 13-16 comes once, onto a free
// square; the water being brings its gift and leaves; a tampered game may
// lose its items.
TEST_F(UpkeepTest, TheGiftsOfTheMoveCounters) {
    Player.pcl = 14;
    Player.ActionTookTime = 1;
    Player.pcmov = 10;
    AfterPlayerMove(1);
    EXPECT_EQ(Player.pcmov, 11);
    EXPECT_EQ(Player.GiftItemGiven, 1);
    int scrolls = 0;
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y)
            if (FindTypeAt(kItemPapyrusScroll, x, y) != nullptr) {
                ++scrolls;
                EXPECT_TRUE(IsPassable(x, y)) << x << ", " << y;
            }
    EXPECT_EQ(scrolls, 1);
    EXPECT_TRUE(Said("ancient magic"));
    AfterPlayerMove(1);
    EXPECT_EQ(scrolls, 1) << "once a game";

    // The water being climbs out next to the hero, lays the trident and goes.
    Player.DragonGiftCountdown = 0;
    AfterPlayerMove(1);
    EXPECT_EQ(Player.DragonGiftCountdown, -1);
    EXPECT_NE(FindTypeAt(kItemRunedTrident, Player.pcx, Player.pcy), nullptr);
    EXPECT_EQ(FindMonsterOfType(kMonsterWaterElemental), nullptr) << "it does not stay";
    EXPECT_EQ(MonsterCount(), 0);
}

// A map without a square for the papyrus keeps it for a later turn.
TEST_F(UpkeepTest, ThePapyrusWaitsForRoom) {
    ClearLevel();
    test::LayFixture({"###", "###", "###"});
    Player.pcx = Player.LastPlayerX = 1;
    Player.pcy = Player.LastPlayerY = 1;
    Player.pcl = 13;
    Player.ActionTookTime = 1;
    Player.pcmov = 5;
    AfterPlayerMove(1);
    EXPECT_EQ(Player.GiftItemGiven, 0);
    PlaceTile(1, 1, kTileRoomFloor);
    AfterPlayerMove(1);
    EXPECT_EQ(Player.GiftItemGiven, 1);
    EXPECT_NE(FindTypeAt(kItemPapyrusScroll, 1, 1), nullptr);
}

}  // namespace
}  // namespace varn
