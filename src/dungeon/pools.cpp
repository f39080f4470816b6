/*
 * Works out what happens when the hero drinks from a pool, and what colour a pool has.
 * DrinkFromPool draws one number, and ApplyPoolEffect turns it into an outcome: it first sorts out
 * the ranges for toggled intrinsics, hissing snakes and drying up, then handles the single rolls
 * in a switch. Many outcomes go through ApplyEffect with the pool as their source, while
 * intrinsics are granted and revoked directly. Drying up changes the map and, with the level's
 * last pool, the level flag. The colour is computed from the square and has no bearing on the
 * effect.
 */
#include "dungeon/pools.h"

#include <algorithm>

#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/square_marks.h"
#include "dungeon/visibility.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "items/wishes.h"
#include "magic/effects.h"
#include "monsters/monster_types.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/derived.h"
#include "player/player.h"
#include "core/helpers.h"
#include "core/print.h"
#include "core/status_flags.h"

namespace varn {

namespace {

// This table and the next share one index, so their order must stay in step: entry 0 is "green"
// with colour 2, entry 1 "red" with colour 4. Several names share a colour number, as "yellow" and
// "golden" do.
const char* const kPoolColourNames[kPoolColourCount] = {
    "green", "red",    "white", "silver", "black", "yellow", "lilac", "muddy",
    "grey",  "golden", "brown", "clear",  "bloody", "milky", "blue",
};
constexpr int kPoolColours[kPoolColourCount] = {2, 4, 15, 15, 8, 14, 5, 6, 7, 14, 6, 9, 4, 15, 1};

int PoolColourIndex(int x, int y) {
    // The colour depends on the position alone, so a pool keeps it without anything being stored.
    // With 15 colours, (3, 4) gives 21 + 52 = 73, and 73 % 15 = 13, "milky". In C++ a negative sum
    // leaves a negative remainder; adding the count and taking the remainder again brings it back
    // into the table.
    return ((7 * x + 13 * y) % kPoolColourCount + kPoolColourCount) % kPoolColourCount;
}

// The rolls of a drink, by what they do.
enum PoolEffect : int {
    // These values are the very numbers that DrinkFromPool draws, so the width of a range is its
    // weight: five rolls hiss, one grants a wish or dooms. Changing a value changes the odds or
    // the table row it leads to.
    kPoolStrength = 0,
    kPoolWeakness = 1,
    kPoolHealing = 2,
    kPoolSour = 3,
    kPoolVanish = 4,
    kPoolVisible = 5,
    kPoolEarsBleed = 6,
    kPoolBleedingStops = 7,
    kPoolAttributeLoss = 8,
    kPoolAttributeGain = 9,
    kPoolRisingCreature = 10,
    kPoolAgeing = 11,
    kPoolYouth = 12,
    kPoolBeer = 13,
    kPoolAle = 14,
    kPoolDriesUp = 15,
    kPoolWishOrDoom = 16,
    kPoolFirstIntrinsic = 17,
    // This value lies inside the intrinsic range, so ApplyPoolEffect has to leave it out of that
    // range by name.
    kPoolDriesUpToo = 28,
    kPoolParalysisResistance = 33,
    kPoolLastIntrinsic = 35,
    kPoolFirstHiss = 36,
    kPoolLastHiss = 40,
    kPoolSlip = 41,
    kPoolFrog = 42,
    kPoolChaos = 43,
    kPoolFirstDry = 44,
    kPoolLastDry = 49,
    kPoolRoadToNowhere = 50,
};

// The level below which a pool's creature is a water elemental, not vipers.
constexpr int kWaterElementalDepth = 8;
constexpr int kPoolCorruptionSides = 30;

constexpr Source kFromPool = Source::Of(SourceKind::Pool);

// The intrinsics that rolls 17-35 toggle (28 dries the pool; 33 is the
// paralysis resistance, toggled with the petrification resistance).
struct IntrinsicToggle {
    // A bit of 0 marks a row that toggles nothing and has no messages.
    uint32_t bit;
    const char* gained;
    const char* lost;
};

const IntrinsicToggle* IntrinsicOfRoll(int roll) {
    static const IntrinsicToggle kToggles[] = {
        {kResistFire, "You feel a pleasant coolness.", "You feel warm for a moment."},
        {kResistPoison, "You feel healthy.", "You feel a little sick."},
        {kResistCold, "You feel full of hot blood.", "You feel a chill."},
        {kResistAcid, "Your skin feels tough.", "Your skin feels tender."},
        {kLucky, "You feel lucky.", "You feel your luck run out."},
        {kFated, "You feel that fate smiles on you.", "You feel that fate has turned away from you."},
        {kCursed, "You feel a malignant aura settle on you.", "You feel a malignant aura lift from you."},
        {kResistSleep, "You feel wide awake.", "You feel a little sleepy."},
        {kResistPetrification, "Your limbs feel supple.", "Your limbs feel stiff."},
        {kDoomed, "You feel a dark shadow fall over your fate.", "You feel a dark shadow lift from your fate."},
        {kTeleportitis, "You feel very jumpy.", "You feel settled."},
        {0, nullptr, nullptr},  // 28 dries the pool up
        {kInvisibility, "", ""},  // told by SeeingYourself below
        {kTeleportControl, "You feel in control of yourself.", "You feel less in control of yourself."},
        {kResistBlows, "You feel hard to stun.", "You feel fragile."},
        {kResistDeathRay, "You feel your soul is firmly in place.", "You feel your soul loosen a little."},
        {kResistParalysis, "You feel nimble.", "You feel your limbs grow heavy."},
        {kResistShock, "Your hair stands on end.", "You feel conductive."},
        {kSeeInvisible, "Your eyes tingle.", "Your eyes feel dull."},
    };
    // The row is the roll less 17, so roll 24 finds row 7, sleep resistance. The empty row for 28
    // has to stay, or every later roll would find its neighbour's row. A roll outside the table
    // gives nullptr.
    const int i = roll - kPoolFirstIntrinsic;
    return i >= 0 && i < static_cast<int>(sizeof kToggles / sizeof kToggles[0]) ? &kToggles[i] : nullptr;
}

// Water over everything the hero carries.
void SoakPack() {
    ApplyEffect(Effect::DamagePack, {.source = kFromPool, .dice = Dice::Fixed(-1), .element = Element::Water});
}

bool SeesHimself() { return !IsBlind() && (!IsInvisible() || HasProperty(kSeeInvisible)); }

void ToggleInvisibility() {
    if (HasIntrinsic(kInvisibility)) {
        RevokeIntrinsic(kInvisibility);
        PrintMessage("%s", IsBlind() ? "You feel solid." : "Your body becomes visible again.");
    } else {
        // His sight of himself is noted before the grant so that the two states can be compared.
        // He fades only if he could see himself and now cannot; a blind hero, or one who sees the
        // invisible, just feels transparent.
        const bool sawHimself = SeesHimself();
        GrantIntrinsic(kInvisibility);
        if (sawHimself && !SeesHimself()) {
            PrintYouMessage("fade out of sight!");
        } else {
            PrintYouMessage("feel transparent.");
        }
    }
    MarkPlayerSquare();
}

void ToggleIntrinsic(int roll) {
    if (roll == kPoolParalysisResistance) {
        // Either of the two resistances is enough to lose both, but only paralysis resistance is
        // ever gained here. A hero with petrification resistance alone therefore loses it and gets
        // nothing in return.
        if (HasIntrinsic(kResistParalysis) || HasIntrinsic(kResistPetrification)) {
            RevokeIntrinsic(kResistParalysis | kResistPetrification);
            PrintMessage("Your limbs grow heavy and stiff.");
        } else {
            GrantIntrinsic(kResistParalysis);
            PrintMessage("You feel nimble.");
        }
        return;
    }
    const IntrinsicToggle* t = IntrinsicOfRoll(roll);
    if (t == nullptr || t->bit == 0) return;
    // Invisibility takes its own path because its message depends on what the hero can see; its
    // texts in the table are empty.
    if (t->bit == kInvisibility) {
        ToggleInvisibility();
        return;
    }
    if (HasIntrinsic(t->bit)) {
        RevokeIntrinsic(t->bit);
        PrintMessage("%s", t->lost);
    } else {
        GrantIntrinsic(t->bit);
        PrintMessage("%s", t->gained);
    }
}

bool AnyPoolLeft() {
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y)
            if (FeatureAt(x, y) == kFeaturePool) return true;
    return false;
}

void DryUp(int x, int y) {
    if (IsInView(x, y)) PrintMessage("The pool dries up!");
    // The pool has to be gone from the map before the search below, or AnyPoolLeft would find this
    // same pool and the level flag would never be cleared.
    PlaceFeature(x, y, kFeatureNone);
    // Other pools of the level still stand: the level keeps its pools then.
    if (!AnyPoolLeft()) ClearLevelFlag(kLevelHasPool);
}

void Vanish() {
    // The message is chosen before the effect is applied, since SeesHimself must still answer for
    // the old state. A hero who sees the invisible is told first, even if he is blind.
    if (HasProperty(kSeeInvisible)) {
        PrintYouMessage("become transparent.");
    } else if (!SeesHimself()) {
        PrintYouMessage("feel a tingling all over.");
    } else {
        PrintYouMessage("suddenly vanish!");
    }
    // This is invisibility for a time, 10d10, and not the lasting intrinsic that
    // ToggleInvisibility switches.
    ApplyEffect(Effect::Invisibility, {.source = kFromPool, .dice = {10, 10}});
    MarkPlayerSquare();
}

void BecomeVisible() {
    // Noted first, because the next two lines end both the timed and the intrinsic invisibility,
    // and the message depends on how he was before.
    const bool wasInvisible = IsInvisible();
    Player.ConditionTimers[kTimerInvisible] = 0;
    RevokeIntrinsic(kInvisibility);
    if (!wasInvisible) {
        PrintYouMessage("feel very solid.");
    } else if (IsBlind()) {
        PrintYouMessage("feel solid again.");
    } else if (HasProperty(kSeeInvisible)) {
        PrintYouMessage("become fully opaque again.");
    } else {
        PrintYouMessage("can see yourself again!");
    }
    MarkPlayerSquare();
}

void RisingCreature(int x, int y) {
    int fx = -1;
    int fy = -1;
    // FindFreeNeighbour fills in fx and fy. When no square is free the pool only boils: no
    // creature comes, and the pack stays dry.
    if (!FindFreeNeighbour(fx, fy)) {
        PrintMessage("The pool boils.");
        return;
    }
    // Depth 8 still brings vipers, 3d4 of them; depth 9 is the first with an elemental. The
    // elemental is put on the free square just found, while the vipers needed that square only as
    // proof that there is room.
    if (CurrentDepth() > kWaterElementalDepth) {
        ApplyEffect(Effect::RaiseMonster, {.source = kFromPool,
                                           .target = EffectTarget::Square(fx, fy),
                                           .monsterType = kMonsterWaterElemental});
        if (IsInView(fx, fy)) {
            PrintMessage("A water elemental rises from the pool!");
        } else if (!IsDeaf()) {
            PrintYouMessage("hear something huge rise from the water.");
        }
    } else {
        PrintMessage("Snakes jump out of the pool!");
        ApplyEffect(Effect::Summon, {.source = kFromPool, .dice = {3, 4}, .monsterType = kMonsterViper});
    }
    PrintMessage("A stream of water pours over you!");
    SoakPack();
    (void)x;
    (void)y;
}

// The snakes come in any case, 4d3 or 4 to 12 of them. A deaf hero who has no view of the pool
// gets no message about it.
void Hiss(int x, int y) {
    if (IsInView(x, y)) {
        PrintMessage("The pool hisses, and sea snakes slither out of it!");
    } else if (!IsDeaf()) {
        PrintYouMessage("hear a hissing sound.");
    }
    ApplyEffect(Effect::Summon, {.source = kFromPool, .dice = {4, 3}, .monsterType = kMonsterSeaSnake});
}

// The two chances of roll 16 are one draw: a wish only when the draw comes
// up even and the player is not doomed already; every other draw dooms him.
void WishOrDoom() {
    const bool wish = Random(2) == 0 && !HasProperty(kDoomed);
    if (wish) {
        PrintMessage("The water sparkles, and a voice asks for your wish.");
        // MakeWish returns false when no wish came of it, and the hero is told so.
        if (!MakeWish(0)) PrintMessage("Nothing happens.");
    } else {
        PrintMessage("The water tastes of ashes. You feel a dark shadow fall over your fate.");
        GrantIntrinsic(kDoomed);
    }
}

}  // namespace

// Name and colour use the same index, so a pool called "red" is also drawn from the entry for red.
const char* PoolColorName(int x, int y) { return kPoolColourNames[PoolColourIndex(x, y)]; }
int PoolColor(int x, int y) { return kPoolColours[PoolColourIndex(x, y)]; }

void DrinkFromPool(int x, int y) {
    // In this realm the corruption, 10d100 or 10 to 1000, comes on top of the drink: the ordinary
    // roll still follows.
    if (CurrentLevelType() == kLevelTypeChaosDragonRealm) {
        PrintYouMessage("change horribly!");
        MorePrompt();
        ApplyEffect(Effect::Corruption, {.source = kFromPool, .dice = {10, 100}});
    }
    ApplyPoolEffect(Random(kPoolEffectCount), x, y);
    // The status is marked here, after the effect, and not in ApplyPoolEffect itself.
    StatusAllDirty = 1;
}

// Applies a given roll without drawing one, so a caller can ask for a particular outcome. A roll
// that fits no range and no case does nothing.
void ApplyPoolEffect(int roll, int x, int y) {
    if (roll >= kPoolFirstIntrinsic && roll <= kPoolLastIntrinsic && roll != kPoolDriesUpToo) {
        ToggleIntrinsic(roll);
        return;
    }
    if (roll >= kPoolFirstHiss && roll <= kPoolLastHiss) {
        Hiss(x, y);
        return;
    }
    // Eight rolls dry the pool up: 15, 28 and 44 to 49.
    if (roll == kPoolDriesUp || roll == kPoolDriesUpToo || (roll >= kPoolFirstDry && roll <= kPoolLastDry)) {
        DryUp(x, y);
        return;
    }
    switch (roll) {
        case kPoolStrength:
            PrintYouMessage("feel a surge of strength.");
            ApplyEffect(Effect::TrainAttribute, {.source = kFromPool, .dice = {3, 400}, .attribute = kStrength});
            break;
        case kPoolWeakness:
            PrintYouMessage("feel a wave of weakness.");
            ApplyEffect(Effect::LoseTraining, {.source = kFromPool, .dice = {10, 1000}, .attribute = kStrength});
            break;
        case kPoolHealing:
            // At full hit points no healing is applied at all, so bleeding is not stopped by this
            // roll then.
            if (Player.PlayerHitPoints < MaxHitPoints()) {
                PrintYouMessage("feel much better.");
                // Healed whole, the hero stops bleeding as well.
                ApplyEffect(Effect::Heal, {.source = kFromPool, .dice = {6, 8}});
            } else {
                PrintMessage("The water is refreshing, but nothing happens.");
            }
            break;
        case kPoolSour:
            PrintMessage("The water tastes sour.");
            ApplyEffect(Effect::Poison, {.source = kFromPool, .dice = {1, 6}, .interval = {2, 10}});
            break;
        case kPoolVanish: Vanish(); break;
        case kPoolVisible: BecomeVisible(); break;
        case kPoolEarsBleed:
            PrintMessage("Blood runs from your ears!");
            ApplyEffect(Effect::Bleed, {.source = kFromPool, .dice = {1, 4}});
            break;
        case kPoolBleedingStops:
            // The amount is read before StopBleeding runs; afterwards the first message could no
            // longer be told from the second.
            PrintMessage("%s", Player.BleedingAmount > 0 ? "Your bleeding stops." : "You feel whole.");
            ApplyEffect(Effect::StopBleeding, {.source = kFromPool});
            break;
        case kPoolAttributeLoss: {
            // One draw picks the attribute for both the effect and the message, so the two agree.
            // The message text comes without its full stop, which the format adds.
            const int i = Random(kAttributeCount);
            ApplyEffect(Effect::LoseAttribute, {.source = kFromPool, .dice = Dice::Fixed(1), .attribute = i});
            PrintMessage("%s.", AttributeLossMessage(i));
            break;
        }
        case kPoolAttributeGain: {
            const int i = Random(kAttributeCount);
            ApplyEffect(Effect::GainAttribute, {.source = kFromPool, .dice = Dice::Fixed(1), .attribute = i});
            PrintMessage("%s.", AttributeGainMessage(i));
            break;
        }
        case kPoolRisingCreature: RisingCreature(x, y); break;
        case kPoolAgeing:
            PrintYouMessage("feel older.");
            ApplyEffect(Effect::Ageing, {.source = kFromPool, .dice = {4, 6}});
            break;
        case kPoolYouth:
            // Only years added to the hero can be taken off; without them he just remembers his
            // childhood.
            if (Player.AddedYears > 0) {
                PrintYouMessage("feel younger.");
                ApplyEffect(Effect::Youth, {.source = kFromPool, .dice = {4, 6}});
            } else {
                PrintYouMessage("remember your childhood.");
            }
            break;
        case kPoolBeer:
            PrintMessage("This is good beer!");
            ApplyEffect(Effect::Drunkenness, {.source = kFromPool, .dice = {3, 3}});
            break;
        case kPoolAle:
            PrintMessage("This is strong ale!");
            ApplyEffect(Effect::Drunkenness, {.source = kFromPool, .dice = {3, 5}});
            break;
        case kPoolWishOrDoom: WishOrDoom(); break;
        case kPoolSlip:
            PrintYouMessage("slip and fall into the pool!");
            SoakPack();
            break;
        case kPoolFrog: PoolFrog(); break;
        case kPoolChaos:
            PrintMessage("The water tastes of chaos.");
            ApplyEffect(Effect::Corruption,
                        {.source = kFromPool, .dice = {std::max(0, CurrentDepth()), kPoolCorruptionSides}});
            break;
        case kPoolRoadToNowhere:
            // The road has two steps: the first such drink curses the hero, and one taken while he
            // is cursed dooms him. The curse may also come from elsewhere, such as roll 23, and
            // then the first drink here already dooms.
            if (HasProperty(kCursed)) {
                PrintYouMessage("continue on the road to nowhere.");
                GrantIntrinsic(kDoomed);
            } else {
                PrintYouMessage("start on the road to nowhere.");
                GrantIntrinsic(kCursed);
            }
            break;
        default:
            break;
    }
}

void PoolFrog() {
    // If the hero's own square is not in view there is no frog to be seen, and he gets only the
    // splash and a soaked pack.
    if (!IsInView(Player.pcx, Player.pcy)) {
        PrintYouMessage("hear a splashing sound.");
        MorePrompt();
        PrintMessage("A gush of water hits you!");
        SoakPack();
        return;
    }
    PrintMessage("A small frog pops up.");
    if (IsDeaf()) {
        PrintMessage("The frog regards you with curiosity.");
    } else {
        PrintQuotedMessage("*CROAK*");
    }
    if (Player.PlayerGender == kFemale) {
        // The golden ball comes with the speech, so a deaf heroine, who cannot hear it, leaves
        // without one.
        if (IsDeaf()) {
            PrintMessage("The frog longingly watches you.");
            PrintMessage("Then it jumps back into the pool.");
            return;
        }
        static const char* const kSpeech[] = {
            "Well met, beautiful princess.",
            "Ye shouldst look for me big brother!",
            "He's an enchanted frog.",
            "Wuz a prince before an' is looking for a fair maiden willing to kiss him",
            "Ye might be the right one.",
            "To keep your interest alive, I've got a small trinket for you!",
        };
        PrintMessage("The frog suddenly talks to you.");
        MorePrompt();
        for (const char* line : kSpeech) {
            PrintQuotedMessage("%s", line);
            MorePrompt();
        }
        PrintMessage("The frog drops a golden ball.");
        MorePrompt();
        PlaceItemAt(Player.pcx, Player.pcy, CreateItem(kItemGoldenBall));
        PrintMessage("Then it disappears into the pool.");
        return;
    }
    if (IsDeaf()) {
        PrintMessage("The frog explodes in a small fireball!");
        // The cause is set before the damage, because 10d6, 10 to 60, may kill him and the cause
        // must be known by then.
        SetDeathCause("was killed by an exploding frog");
        HurtPlayerByElement(RollDice("10d6"), Element::Fire);
        return;
    }
    PrintMessage("Suddenly the frog talks to you...");
    PrintQuotedMessage("Ye are the boring kind, aren't ye?");
    PrintMessage("The frog disappears into the pool.");
}

}  // namespace varn
