/*
 * Carries out the Use command: the hero picks one carried item, its power is worked, and the item
 * is then used up or put back. UseCommand makes a copy with a quantity of 1 and hands it to
 * ApplyItem, which chooses the effect by item id and returns nonzero when the item is spent. On
 * that answer UseCommand either deletes the copy or returns it to the backpack or body slot, since
 * the effect may have changed it. Effects act on the shared Player state and the current level,
 * and several behave differently on the overland map. A refused question sets
 * Player.ActionTookTime to 0, so that a change of mind costs no turn.
 */
#include "magic/use_command.h"

#include <vector>

#include "core/helpers.h"
#include "core/print.h"
#include "core/random.h"
#include "core/status_flags.h"
#include "dungeon/chaos_gate.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/rooms.h"
#include "dungeon/square_marks.h"
#include "dungeon/traps.h"
#include "dungeon/visibility.h"
#include "items/descriptions.h"
#include "items/equipment.h"
#include "items/identification.h"
#include "items/inventory.h"
#include "items/item_menus.h"
#include "items/item_types.h"
#include "items/items.h"
#include "magic/bolts.h"
#include "magic/digging.h"
#include "magic/keys.h"
#include "magic/scrolls.h"
#include "magic/tools.h"
#include "magic/wands.h"
#include "monsters/monster_damage.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/alignment.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/corruptions.h"
#include "player/crafting.h"
#include "player/player.h"
#include "player/skills.h"
#include "world/quests.h"
#include "world/shops.h"

namespace varn {

namespace {

// Playing an instrument well enough to be heard as music.
constexpr int kMusicDifficulty = 100;
// Above and below these the hero's god is pleased or displeased with a prayer.
constexpr int kPleasedPiety = 500;
// Both bounds are exclusive: a piety of exactly 500 or exactly -100 brings no message.
constexpr int kDispleasedPiety = -100;
// A blessed water bottle emptied on bare ground raises a bush one time in this many.
constexpr int kBushChance = 3;
// How hard a cry of pain is to hear through the level.
constexpr int kCryOfPainDifficulty = 700;
// What opening an orb's power or its seal does to the hero's body and soul.
constexpr int kManaOrbCorruption = 5000;
constexpr int kEarthOrbCorruption = 300;
constexpr int kAirOrbCorruption = 500;
constexpr int kFireOrbCorruption = 300;
constexpr int kWaterOrbCorruption = 600;
// The power adds this bonus and the rift takes the same amount away. Using the power once and then
// filling the rift therefore leaves the bonus where it was, while Mana changes by +3 and then -2.
constexpr int kManaOrbPowerBonus = 10;
constexpr int kManaOrbManaGain = 3;
constexpr int kManaSealManaLoss = 2;

bool OnOverlandMap() { return CurrentLevelType() == kLevelTypeWilderness; }

bool IsHandOrToolSlot(int slot) { return slot == kSlotRightHand || slot == kSlotLeftHand || slot == kSlotTool; }

// Accepts null, so the result of ItemAtBodyPart can be passed straight in for an empty slot.
bool IsBurningTorch(const Item* item) {
    return item != nullptr && (item->id == kItemTorch || item->id == kItemEverburningTorch) && item->lit;
}

// Flint or tinder spends a charge on each fire; the last charge takes it away.
void SpendFireCharge(Item* tool, int slot) {
    // The charges belong to the top item of the stack. With 2 flints and 1 charge left, the charge
    // drops to 0, the quantity to 1, and the charges start again at the full number from
    // ItemTypes.
    --tool->charges;
    if (tool->charges > 0) return;
    // The message comes before the removal because DescribeItem still needs the tool, which may be
    // deleted below.
    PrintMessage("Your %s is used up.", DescribeItem(tool));
    if (slot == kSlotBackpack) {
        TakeFromBackpackEntry(tool, 1);
    } else if (tool->quantity > 1) {
        --tool->quantity;
        tool->charges = ItemTypes[tool->id].charges;
    } else {
        DeleteItemAtBodyPart(slot);
    }
}

// Works on the copy made by UseCommand, while the original still lies in its slot. Setting the lit
// flag or the special value makes the copy differ from the original, and ReturnToSlot then puts
// the burning torch in place of the unlit one.
void LightTorch(Item* torch, int slot) {
    if (torch->lit) {
        PrintMessage("Your torch is already burning.");
        return;
    }
    if (!IsHandOrToolSlot(slot)) {
        PrintYouMessage("must take the torch in hand to light it.");
        return;
    }
    // For a torch in the tool slot this gives the right hand, but the value is not used then,
    // because the next condition tests the slot first.
    const int otherHand = slot == kSlotRightHand ? kSlotLeftHand : kSlotRightHand;
    // A torch held in one hand takes fire from a burning one in the other hand or the tool slot,
    // which saves the flint and tinder charges. A torch in the tool slot needs flint and tinder.
    if (slot != kSlotTool && (IsBurningTorch(ItemAtBodyPart(otherHand)) || IsBurningTorch(ItemAtBodyPart(kSlotTool)))) {
        PrintYouMessage("light the torch with the burning one.");
    } else {
        // Both the flint and the tinder must be found before either loses a charge, so a hero who
        // lacks one of them does not waste the other.
        int flintSlot = -1;
        int tinderSlot = -1;
        Item* flint = FindBestWornItemOfType(kItemFlint, flintSlot);
        Item* tinder = FindBestWornItemOfType(kItemTinderbox, tinderSlot);
        if (flint == nullptr) {
            PrintYouMessage("cannot light a fire without a flint.");
            return;
        }
        if (tinder == nullptr) {
            PrintYouMessage("need some tinder to light a fire.");
            return;
        }
        SpendFireCharge(flint, flintSlot);
        SpendFireCharge(tinder, tinderSlot);
        PrintYouMessage("light the torch.");
    }
    // The value is rolled only when it is 0, so a torch put out earlier and lit again keeps what
    // it has left. The rolls give 120 to 300 for a cursed torch, 1020 to 1200 for an uncursed one
    // and 3050 to 5500 for a blessed one.
    if (torch->special == 0) {
        switch (torch->status) {
            case kStatusCursed: torch->special = RollDice("20d10+100"); break;
            case kStatusBlessed: torch->special = RollDice("50d50+3000"); break;
            default: torch->special = RollDice("20d10+1000"); break;
        }
    }
    torch->lit = 1;
}

// Corruption from an orb's power, halved by the elemental gauntlets.
void OrbCorruption(int points) {
    // The division drops any remainder. The orb of mana's 5000 points become 2500 with the
    // gauntlets on, and the orb of earth's 300 become 150.
    AddCorruptionPoints(TypeAtBodyPart(kSlotGauntlets) == kItemElementalGauntlets ? points / 2 : points);
}

// Ties an orb to the feature that accepts it and to the feature left in its place once the orb is
// in.
struct OrbSeal {
    int32_t orb;
    int seal;
    int spent;
};
// UseOrb searches this table. The switches in OpenSeal and UseOrbPower each leave one orb to their
// default branch, mana in the first and water in the second, so a new row here would fall into
// those branches unless it gets cases of its own.
constexpr OrbSeal kOrbSeals[] = {
    {kItemOrbOfWater, kFeatureSparklingPool, kFeatureSpentPlace4},
    {kItemOrbOfAir, kFeatureWhirlwind, kFeatureSpentPlace3},
    {kItemOrbOfFire, kFeatureClotOfFire, kFeatureSpentPlace2},
    {kItemOrbOfEarth, kFeatureStoneColumn, kFeatureSpentPlace1},
    {kItemOrbOfMana, kFeatureSpatialRift, kFeatureSpentPlace5},
};

// The flames of the opened fire seal reach every monster of the level; the
// kills are the hero's. Each monster is looked up by its id when its turn in
// the flames comes, since the flames before may have killed it.
void BurnEveryMonster(int damage) {
    // Ids are gathered first and the damage is done afterwards, so that deaths cannot disturb the
    // speed list while it is being walked.
    std::vector<int32_t> ids;
    ids.reserve(static_cast<size_t>(SpeedListLength()));
    ForEachInSpeedList([&ids](Monster* m) {
        // Monsters with a negative x have no place on the map and are left out.
        if (m->x >= 0) ids.push_back(m->id);
    });
    for (const int32_t id : ids) {
        const Monster* m = FindMonsterById(id);
        if (m == nullptr || !IsOnMap(m->x, m->y)) continue;
        // The copy is taken before the damage because a killed monster may be gone afterwards,
        // while the kill and the message still need its data. Visibility is asked beforehand for
        // the same reason.
        const Monster before = *m;
        const bool seen = IsMonsterVisible(m);
        // A zero result means that the monster lived, and the loop goes on without a message.
        if (!ElementalDamageMonsterIgnoringPV(before.x, before.y, Element::Fire, damage, Source::Hero())) continue;
        PlayerKillsMonster(&before);
        if (seen) {
            // A death in sight is named. One out of sight is only heard, and only by a hero who is
            // not deaf and passes the Listening check.
            PrintMessage("%s is killed by the flames.", MonsterNameCapitalised(&before));
        } else if (!IsDeaf() && SkillCheckAgainst(kSkillListening, kCryOfPainDifficulty)) {
            PrintYouMessage("hear a cry of pain.");
        }
    }
}

// Runs after the hero has agreed in UseOrb, which then reports the orb as spent. The place changes
// first, then the effect of the element follows, and the tremor of the stairs ends it for each of
// the orbs.
void OpenSeal(const OrbSeal& seal) {
    const int x = Player.pcx, y = Player.pcy;
    PrintYouMessage("put the orb into its place.");
    MorePrompt();
    // The spent feature no longer matches the seal in kOrbSeals, so another orb of the same kind
    // used here would work its own power instead.
    PlaceFeature(x, y, seal.spent);
    switch (seal.orb) {
        case kItemOrbOfWater:
            PrintMessage("The air suddenly grows damp and heavy.");
            MorePrompt();
            DamageCarriedItems(Element::Water, -1);
            break;
        case kItemOrbOfAir:
            PrintMessage("A fierce storm howls through the halls.");
            MorePrompt();
            break;
        case kItemOrbOfFire: {
            PrintMessage("Flames of elemental fire burst out of the seal!");
            MorePrompt();
            // One roll of 10 to 60 serves both the hero and the monsters. The cause of death is
            // set before the hero is hurt, so that it is in place if the flames kill him.
            const int damage = RollDice("10d6");
            SetDeathCause("roasted opening the seal of elemental fire");
            HurtPlayerByElement(damage, Element::Fire);
            BurnEveryMonster(damage);
            break;
        }
        case kItemOrbOfEarth:
            PrintMessage("A tremor runs through the ground.");
            MorePrompt();
            break;
        default:
            PrintMessage("The raw energy of the rift is drawn out of you.");
            MorePrompt();
            SetPowerPoints(0);
            AddMaxPowerPointsBonus(-kManaOrbPowerBonus);
            ChangeAttribute(kMana, -kManaSealManaLoss);
            break;
    }
    ChaosTremorStairs();
}

// The orb of air enslaves an air elemental on the first free square around the hero.
void EnslaveAirElemental() {
    for (int x = Player.pcx - 1; x <= Player.pcx + 1; ++x) {
        for (int y = Player.pcy - 1; y <= Player.pcy + 1; ++y) {
            // The map test stands before the floor test, so squares beyond the edge are not looked
            // up. The scan goes column by column from the lowest x and stops at the first square
            // that will do.
            if ((x == Player.pcx && y == Player.pcy) || !IsOnMap(x, y) || IsNotFreeFloorAt(x, y)) continue;
            Monster* m = CreateMonster(kMonsterAirElemental);
            m->attitude = kAttitudeCompanion;
            m->replan = 1;
            // The monster's attitude is set before it is placed. PutMonsterAt receives the address
            // of the pointer and may change it, so m should not be used after this call.
            PutMonsterAt(x, y, &m);
            PrintMessage("The forces of chaos enslave an air elemental for you.");
            MarkSquare(x, y);
            return;
        }
    }
    // Reached only when none of the squares around the hero is free. The caller adds the
    // corruption in either case, so the power has its price even when no elemental comes.
    PrintYouMessage("feel the corruption growing in you.");
}

// The orb's own power, which never uses the orb up.
void UseOrbPower(Item* orb) {
    const bool overland = OnOverlandMap();
    switch (orb->id) {
        case kItemOrbOfMana:
            if (!ConfirmUsePower(orb)) return;
            PrintMessage("Chaos energy fills you.");
            OrbCorruption(kManaOrbCorruption);
            AddMaxPowerPointsBonus(kManaOrbPowerBonus);
            // The bonus must be added before this line, since the refill goes up to the maximum
            // that MaxPowerPoints returns at this moment.
            SetPowerPoints(MaxPowerPoints());
            ChangeAttribute(kMana, kManaOrbManaGain);
            break;
        case kItemOrbOfEarth:
            if (!ConfirmUsePower(orb)) return;
            PrintMessage("The forces of chaos try to shake the world.");
            CauseEarthquake(nullptr);
            OrbCorruption(kEarthOrbCorruption);
            break;
        case kItemOrbOfAir:
            // On the overland map the question is skipped and only the harmless message appears,
            // without corruption. The orb of fire follows the same pattern.
            if (overland || !ConfirmUsePower(orb)) {
                PrintYouMessage("call up a small thunderstorm.");
                return;
            }
            EnslaveAirElemental();
            OrbCorruption(kAirOrbCorruption);
            break;
        case kItemOrbOfFire:
            if (overland || !ConfirmUsePower(orb)) {
                PrintYouMessage("make a big bonfire.");
                return;
            }
            PrintMessage("The forces of chaos call up the primal fire!");
            FireBallAroundPc(0);
            OrbCorruption(kFireOrbCorruption);
            break;
        default:
            if (!ConfirmUsePower(orb)) return;
            // The message has to be chosen before the cure, because the lines below remove the
            // wounds, the poison and the illness that it asks about.
            if (Player.PlayerHitPoints < MaxHitPoints() || IsIll() || IsPoisoned()) {
                PrintYouMessage("are healed.");
            } else {
                PrintMessage("The forces of chaos invade your mind.");
            }
            SetHitPoints(MaxHitPoints());
            Player.PoisonInterval = 0;
            Player.PoisonStrength = 0;
            Player.ConditionTimers[kTimerIll] = 0;
            // Poison and illness are cleared by writing the fields directly, so the status
            // conditions must be marked as changed by hand.
            StatusConditionsDirty = 1;
            OrbCorruption(kWaterOrbCorruption);
            break;
    }
}

// 1 when the orb went into its seal.
int UseOrb(Item* orb) {
    const int x = Player.pcx, y = Player.pcy;
    for (const OrbSeal& seal : kOrbSeals) {
        // The orb must match, the hero must stand on its own seal, and that square must be in
        // view. If the seal is not in view, the search fails and the orb's power is offered
        // instead.
        if (seal.orb != orb->id || FeatureAt(x, y) != seal.seal || !IsInView(x, y)) continue;
        if (!AskYesNo("put the orb into the %s", 0, seal.orb == kItemOrbOfMana ? "rift" : "seal")) {
            // Refusing the seal ends the command here rather than going on to the orb's power, and
            // the orb is kept.
            Player.ActionTookTime = 0;
            return 0;
        }
        OpenSeal(seal);
        return 1;
    }
    UseOrbPower(orb);
    return 0;
}

// The Music check comes first, so a failed try has no effect on animals. Deafness changes only the
// message: the music still reaches TameWithMusic.
void PlayInstrument(Item* instrument) {
    if (!SkillCheckAgainst(kSkillMusic, kMusicDifficulty)) {
        PrintYouMessage("fail to play the %s.", DescribeItem(instrument));
        return;
    }
    PrintYouMessage("play the %s%s.", DescribeItem(instrument), IsDeaf() ? " (at least it seems so)" : "");
    TameWithMusic(instrument);
}

// Piety is changed before it is read, so the answer already counts this prayer. The change is the
// remainder of pcmov by 2: 1 at move 101, 0 at move 102. On the overland map neither the change
// nor the answer takes place.
void Pray() {
    PrintYouMessage("pray.");
    if (OnOverlandMap()) return;
    AdjustAllPiety(Player.pcmov % 2);
    const int piety = PietyOfCurrentBand();
    if (piety > kPleasedPiety) {
        PrintYouMessage("feel that your god is pleased with your prayer.");
    } else if (piety < kDispleasedPiety) {
        PrintYouMessage("feel that your god is displeased with your prayer.");
    }
}

// Water poured on a bush makes it grow; poured by a grave it blesses it.
void PourWater(const Item* water) {
    const int x = Player.pcx, y = Player.pcy;
    PrintYouMessage("pour the water out.");
    const int feature = FeatureAt(x, y);
    // A grave in the gnomish crypt is settled here whatever the water's status, but only blessed
    // water marks it as blessed. Other water does nothing.
    if (feature == kFeatureGrave && CurrentLevelType() == kLevelTypeGnomishCrypt) {
        if (water->status == kStatusBlessed) {
            PrintMessage("You feel a deep gratitude rising from the grave.");
            Player.GraveBlessed = 1;
            if (IsSpiritQuestFulfilled()) Player.SpiritQuestState = 2;
        } else {
            PrintMessage("Nothing happens.");
        }
        return;
    }
    // There are two chains of growth, each one step per bottle: dry to lush to flowering, and
    // Bush3 to Bush2 to Bush1. The last stage of each stays as it is, though the bottle is still
    // spent. Only the first chain prints messages.
    switch (feature) {
        case kFeatureDryBush:
        case kFeatureBush3:
            PlaceFeature(x, y, feature == kFeatureDryBush ? kFeatureLushBush : kFeatureBush2);
            if (feature == kFeatureDryBush && IsInView(x, y)) PrintMessage("The bush grows stronger.");
            return;
        case kFeatureLushBush:
        case kFeatureBush2:
            PlaceFeature(x, y, feature == kFeatureLushBush ? kFeatureFloweringBush : kFeatureBush1);
            if (feature == kFeatureLushBush && IsInView(x, y)) PrintMessage("The bush bursts into new flowers.");
            return;
        case kFeatureFloweringBush:
        case kFeatureBush1:
            return;
        default:
            break;
    }
    // A new bush starts at the middle stage of the second chain, so one more bottle brings it to
    // Bush1. The random roll comes last and is made only when the other conditions hold.
    if (!OnOverlandMap() && feature == kFeatureNone && water->status == kStatusBlessed && Random(kBushChance) == 0) {
        PlaceFeature(x, y, kFeatureBush2);
        if (IsInView(x, y)) {
            MarkSquare(x, y);
            PrintMessage("A bush grows out of the ground.");
        }
    }
}

// Returns 1 only when the wax goes into the ears. Ears that are already plugged and a refusal both
// leave the wax with the hero.
int PlugEars() {
    PrintMessage("Its only use is to plug your ears.");
    if (Player.EarsPlugged) {
        PrintYouMessage("have already plugged your ears.");
        return 0;
    }
    if (!AskYesNo("plug your ears", 0)) {
        Player.ActionTookTime = 0;
        return 0;
    }
    Player.EarsPlugged = 1;
    StatusConditionsDirty = 1;
    return 1;
}

// Even a cursed leaf heals, by 1 to 6 points. An uncursed one heals 6 to 21 and a blessed one 25
// to 40. The leaf is spent and identified even when the hero is unhurt.
void RubHealingLeaf(Item* leaf) {
    const bool hurt = Player.PlayerHitPoints < MaxHitPoints();
    PrintYouMessage("rub the herb on your %s.", hurt ? "wounds" : "skin");
    if (hurt) {
        PrintMessage("The pain lessens.");
        switch (leaf->status) {
            case kStatusCursed: ChangeHitPoints(RollDice("1d6")); break;
            case kStatusBlessed: ChangeHitPoints(RollDice("5d4+20")); break;
            default: ChangeHitPoints(RollDice("3d6+3")); break;
        }
    } else {
        PrintMessage("It feels refreshing.");
    }
    IdentifyItem(leaf);
}

// The moss's juice trains Dexterity, up to the point where training still helps.
constexpr int kMossDexterityLimit = 24;
// The limit is inclusive and tested before the training is added. A blessed moss at 4999 still
// gives its full roll of 90 to 1830.
constexpr int kMossTrainingLimit = 4999;

// A cursed moss takes away 10 to 1000 points of training without regard to the limits, which hold
// back gains only. An uncursed one gives the same range.
void SqueezeMoss(Item* moss) {
    PrintYouMessage("squeeze the juice out of the moss. A strange smell fills the air.");
    if (moss->status == kStatusCursed) {
        AddAttributeTrainingBy(kDexterity, -RollDice("10d100"));
    } else if (EffectiveAttribute(kDexterity) <= kMossDexterityLimit &&
               Player.AttributeTraining[kDexterity] <= kMossTrainingLimit) {
        AddAttributeTrainingBy(kDexterity, moss->status == kStatusBlessed ? RollDice("60d30+30") : RollDice("10d100"));
    }
    IdentifyItem(moss);
}

// The crystal is spent even at full health, when it has no effect and prints nothing. The healing
// is 3 to 9 points when cursed, 6 to 36 when uncursed and 12 to 144 when blessed.
void UseCrystalOfHealth(const Item* crystal) {
    int heal;
    switch (crystal->status) {
        case kStatusCursed: heal = RollDice("3d3"); break;
        case kStatusBlessed: heal = RollDice("12d12"); break;
        default: heal = RollDice("6d6"); break;
    }
    if (Player.PlayerHitPoints >= MaxHitPoints()) return;
    PrintMessage("A blue light pours out of the crystal.");
    PrintYouMessage("are healed.");
    ChangeHitPoints(heal);
}

int PlayWithGoldenBall() {
    // Skipping is switched off so that each prompt of the scene by the pool waits for the player.
    SkipMorePrompts = 0;
    PrintYouMessage("play with the golden ball.");
    // The ball is lost only at a pool and only when a roll of 1 to 100 exceeds Dexterity. With
    // Dexterity 20 the rolls 21 to 100 lose it, 80 times in 100; from Dexterity 100 up it cannot
    // slip.
    if (FeatureAt(Player.pcx, Player.pcy) != kFeaturePool || 1 + Random(100) <= EffectiveAttribute(kDexterity)) return 0;
    PrintMessage("The ball slips from your hands and falls into the pool.");
    MorePrompt();
    PrintMessage("It sinks out of sight.");
    MorePrompt();
    PrintYouMessage("hear a croaking from the depths.");
    MorePrompt();
    return 1;
}

void PourLampOil(Item* oil) {
    const int x = Player.pcx, y = Player.pcy;
    // Only an alarm trap the hero already knows of can be oiled. Removing the feature takes the
    // trap off the square.
    if (FeatureAt(x, y) == kFeatureKnownTrap && TrapTypeAt(x, y) == kTrapAlarm) {
        PrintYouMessage("oil the squeaky board.");
        IdentifyItem(oil);
        PlaceFeature(x, y, kFeatureNone);
        return;
    }
    const bool seen = IsInView(x, y);
    PrintYouMessage("pour the %s on the ground.", seen ? "oil" : "liquid");
    if (seen) IdentifyItem(oil);
}

void UsePhial() {
    if (CurrentPowerPoints() > 0) {
        PrintMessage("A bright light flares up from the phial.");
        // The light depends on the power left, so it must be made before the points are set to 0.
        // With 35 points the first argument is 35 / 10 + 1 = 4, and with a single point it is 1.
        ChangeAreaLight(CurrentPowerPoints() / 10 + 1, 1);
        SetPowerPoints(0);
    } else {
        PrintMessage("The phial vibrates, but nothing else happens.");
    }
}

// Returns 0 when the ring may not be rubbed here. Otherwise SummonDjinni decides whether the ring
// is gone.
int UseDjinniRing(Item* ring) {
    if (OnOverlandMap()) {
        PrintMessage("That cannot be done here.");
        return 0;
    }
    if (ring->unpaid && IsShopAt(Player.pcx, Player.pcy) && IsShopOpen() &&
        !(IsInvisible() && ShopkeeperOverlooksPlayer())) {
        PrintMessage("%s shouts: \"Pay for the ring before you rub it!\"", ShopkeeperName());
        return 0;
    }
    return SummonDjinni(ring);
}

// The hint for an item that another command uses.
void GiveClassHint(const Item* item, int slot) {
    const bool packed = slot == kSlotBackpack;
    switch (ItemClass(item)) {
        case kClassHelmet: case kClassBodyArmour: case kClassShield: case kClassGloves: case kClassCloak:
        case kClassGirdle: case kClassBoots: case kClassAmulet: case kClassBracers: case kClassRing:
            if (packed) PrintMessage("Try wearing it.");
            else PrintYouMessage("already wear it.");
            break;
        case kClassOneHanded:
        case kClassTwoHanded:
            if (packed) PrintMessage("Try taking it in hand.");
            else PrintYouMessage("already hold it.");
            break;
        case kClassMissileWeapon:
            PrintMessage("Shoot with it, using suitable ammunition.");
            break;
        case kClassMissile:
            PrintMessage("Shoot them with a suitable missile weapon.");
            break;
        case kClassWand:
            PrintMessage("Try zapping it.");
            break;
        case kClassPotion:
            PrintMessage("Try drinking it.");
            break;
        case kClassScroll:
        case kClassBook:
            PrintMessage("Try reading it.");
            break;
        case kClassFood:
            PrintMessage("Try eating it.");
            break;
        default:
            PrintYouMessage("do not know how to use it.");
            break;
    }
}

}  // namespace

// Shared by the powers that ask first. On 0 the caller should simply return, since the turn has
// already been given back here.
int ConfirmUsePower(Item* item) {
    if (AskYesNo("use the power of the %s", 0, DescribeItem(item))) return 1;
    Player.ActionTookTime = 0;
    return 0;
}

// Expects a single item that is not part of a stack, and neither deletes nor stores it. The caller
// must dispose of it by the result: nonzero means spent, 0 means that it goes back, perhaps
// changed. A new case that uses up its item has to set used.
int ApplyItem(Item* item, int slot) {
    int used = 0;
    const bool overland = OnOverlandMap();
    switch (item->id) {
        case kItemLockPicks:
        case kItemAnvil:
            PrintMessage("Use the appropriate skill instead.");
            break;
        case kItemGold:
            PrintMessage("Go to a shop to use your money.");
            break;
        case kItemEverburningTorch:
            PrintMessage("It already gives light.");
            break;
        case kItemStethoscope:
            UseStethoscope(item);
            break;
        case kItemIronIngot:
        case kItemMithrilIngot:
        case kItemAdamantiumIngot:
            PrintYouMessage("can use this at a forge.");
            break;
        case kItemLute: case kItemHarp: case kItemLyre: case kItemMandolin: case kItemFiddle: case kItemZither:
            PlayInstrument(item);
            break;
        case kItemFlute:
        case kItemWhistle:
            // The two wind instruments need air and so are refused in the underwater cave, unlike
            // the stringed ones above.
            if (CurrentLevelType() == kLevelTypeUnderwaterCave) {
                PrintMessage("That cannot be done without air.");
            } else if (item->id == kItemWhistle) {
                PrintYouMessage("blow the whistle.");
                BlowWhistle(item);
            } else {
                PlayInstrument(item);
            }
            break;
        case kItemHolySymbol:
            Pray();
            break;
        case kItemPotionOfWater:
            used = 1;
            PourWater(item);
            break;
        case kItemStrangeObject:
            PrintYouMessage("do not know how to use it.");
            break;
        case kItemWax:
            used = PlugEars();
            break;
        case kItemRingOfDjinniSummoning:
            used = UseDjinniRing(item);
            break;
        case kItemHealingLeaf:
            used = 1;
            RubHealingLeaf(item);
            break;
        case kItemMoss:
            used = 1;
            SqueezeMoss(item);
            break;
        case kItemPickAxe:
        case kItemDwarvenPick:
            if (!overland) {
                DigWithPickAxe(item);
            } else if (TileAt(Player.pcx, Player.pcy) == kTileWater) {
                PrintMessage("That cannot be done here.");
            } else {
                PrintYouMessage("make a small hole in the ground.");
            }
            break;
        case kItemTorch:
            LightTorch(item, slot);
            break;
        case kItemFlint:
        case kItemTinderbox:
            PrintMessage("Take a torch and use it instead.");
            break;
        case kItemOrbOfWater: case kItemOrbOfAir: case kItemOrbOfFire: case kItemOrbOfEarth: case kItemOrbOfMana:
            used = UseOrb(item);
            break;
        case kItemCrystalOfKnowledge:
            used = 1;
            UseCrystalOfKnowledge(item);
            break;
        case kItemCrystalOfLight:
            used = 1;
            if (overland) PrintMessage("It gets a little lighter.");
            else LightArea(item);
            break;
        case kItemCrystalOfDarkness:
            used = 1;
            if (overland) PrintMessage("It gets a little darker.");
            else DarkenArea(item);
            break;
        case kItemCrystalOfMagic:
            used = 1;
            RestorePowerByItem(item);
            break;
        case kItemCrystalOfFire:
            used = 1;
            PrintMessage("A ball of fire bursts from the crystal!");
            // The crystal is spent on the overland map too, but there only the message appears.
            if (!overland) FireBallAroundPc(0);
            break;
        case kItemCrystalOfHealth:
            used = 1;
            UseCrystalOfHealth(item);
            break;
        case kItemWoodcuttersAxe:
            ChopTreeOrBuildBridge(item, slot);
            break;
        case kItemLog:
            PrintMessage("What do you want to do with a log?");
            break;
        case kItemFryingPan:
            if (SkillValue(kSkillCooking) <= 0) PrintYouMessage("do not know how to cook.");
            else CookFood(item);
            break;
        case kItemFletcherySet:
            used = FletchMissiles(item);
            break;
        case kItemGoldenBall:
            used = PlayWithGoldenBall();
            break;
        case kItemLampOil:
            PourLampOil(item);
            break;
        case kItemPhial:
            UsePhial();
            break;
        case kItemWaterproofBlanket:
            PrintMessage("It keeps the things in your backpack dry.");
            break;
        case kItemWoollenBlanket:
            PrintMessage("It keeps you warm at night.");
            break;
        case kItemWhip: case kItemBullwhip: case kItemScourge: case kItemCatONineTails:
            FlogSelf(item);
            break;
        case kItemBandage:
            used = StopBleeding(item);
            break;
        case kItemStatuette:
            used = 1;
            AnimateFigurine(item);
            break;
        case kItemWritingKit:
            used = WriteScroll(item);
            break;
        default:
            // Keys are recognised by a range of ids, so the key ids must stay together between
            // these two, with no other item among them.
            if (item->id >= kItemHexagonalKey && item->id <= kItemMasterKey) {
                used = UseKey(item);
            } else {
                GiveClassHint(item, slot);
            }
            break;
    }
    return used;
}

namespace {

// The item chosen for the command, with the slot it came from; none when
// nothing was chosen (the command then takes no time).
Item* ChooseItemToUse(int fromEquipment, int& slot) {
    if (fromEquipment && slot == kSlotTool) {
        Item* tool = ItemAtBodyPart(kSlotTool);
        if (tool == nullptr) PrintYouMessage("have not chosen a tool.");
        return tool;
    }
    if (!fromEquipment) {
        if (BackpackIsEmpty()) {
            PrintMessage("There is nothing in your backpack to use.");
            return nullptr;
        }
        const int32_t n = ChooseItemFromBackpack("What do you want to use?", kFilterAll);
        RestoreScreenAfterMenu();
        slot = kSlotBackpack;
        return n < 0 ? nullptr : BackpackItem(n);
    }
    if (!CarriesAnyItem()) {
        PrintYouMessage("have nothing to use.");
        return nullptr;
    }
    Item* item = ChooseWornItem("What do you want to use?", slot);
    RestoreScreenAfterMenu();
    // ChooseWornItem reports a cancelled menu through a negative slot, so the slot is tested and
    // not the pointer.
    return slot < 0 ? nullptr : item;
}

// What is left of a worn item goes back: the copy replaces one of the stack
// when the use changed it, and the rest of the stack goes to the backpack.
void ReturnToSlot(Item* copy, int slot) {
    Item* worn = ItemAtBodyPart(slot);
    // The slot may have been emptied while the item was in use, and then the copy simply fills it.
    if (worn == nullptr) {
        PutItemAtBodyPart(slot, copy);
    } else if (ItemsAreIdentical(copy, worn)) {
        // The use changed nothing, so the original stays and the copy is dropped.
        DeleteItem(copy);
    } else {
        // With 3 torches in hand and one now lit, the slot is cleared, the 2 unlit ones go to the
        // backpack and the lit one takes the slot. The slot has to be free before the copy is put
        // there.
        if (worn->quantity > 1) {
            RemoveItemAtBodyPart(slot);
            --worn->quantity;
            AddItemToBackpack(worn);
        } else {
            DeleteItemAtBodyPart(slot);
        }
        PutItemAtBodyPart(slot, copy);
    }
}

// Takes one item from the original stack, which ApplyItem left in place while it worked on the
// copy. A slot emptied in the meantime needs nothing more.
void RemoveUsedFromSlot(int slot) {
    Item* worn = ItemAtBodyPart(slot);
    if (worn == nullptr) return;
    if (worn->quantity > 1) {
        --worn->quantity;
    } else {
        DeleteItemAtBodyPart(slot);
    }
}

}  // namespace

// The slot passed in matters only together with fromEquipment, where kSlotTool picks the tool
// without asking. In the other cases ChooseItemToUse overwrites it.
void UseCommand(int fromEquipment, int slot) {
    Item* chosen = ChooseItemToUse(fromEquipment, slot);
    if (chosen == nullptr) {
        Player.ActionTookTime = 0;
        return;
    }
    if (chosen->unpaid && IsShopOpen()) {
        PrintMessage("%s shouts%s: \"Do not play with my goods!\"", ShopkeeperName(), IsDeaf() ? " mentally" : "");
        return;
    }
    Item* copy = CopyItem(chosen);
    copy->quantity = 1;
    const bool packed = slot == kSlotBackpack;
    // A packed item leaves the backpack before its effect runs, so effects that reach the backpack
    // do not meet it there. A worn item stays in its slot meanwhile, which is why the two need
    // different endings below. The chosen pointer should not be used after this.
    if (packed) RemoveFromBackpack(copy);
    const int used = ApplyItem(copy, slot);
    if (used) {
        if (!packed) RemoveUsedFromSlot(slot);
        // Each path ends the ownership of the copy: it is deleted here, handed to the backpack, or
        // given to ReturnToSlot.
        DeleteItem(copy);
    } else if (packed) {
        AddItemToBackpack(copy);
    } else {
        ReturnToSlot(copy, slot);
    }
    StatusAllDirty = 1;
    // Many effects alter light or terrain, such as a lit torch, a light crystal or digging, so the
    // view is worked out again after each completed use.
    UpdateFieldOfView();
}

}  // namespace varn
