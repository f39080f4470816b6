/*
 * Takes a zap from the player's command to its last consequence, and holds the digging, knocking,
 * earthquake and destruction works that other magic shares. ZapCommand takes one wand out of a
 * hand or the backpack, lets AbsorbWandMana drain it and hands it to ZapWand. That settles whether
 * there is a charge, bills an unpaid wand and finds the handler for the type in a table. The
 * handler picks its direction, acts through bolts, beams or effects and answers whether the charge
 * is still to be taken off. ZapWand's result then decides whether the wand is deleted or goes back
 * to its place.
 */
#include "magic/wands.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "core/config.h"
#include "core/curses_layer.h"
#include "core/fatal.h"
#include "core/format.h"
#include "core/game_colors.h"
#include "core/helpers.h"
#include "core/print.h"
#include "core/status_flags.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_events.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/line_walker.h"
#include "dungeon/rooms.h"
#include "dungeon/terrain.h"
#include "dungeon/traps.h"
#include "dungeon/visibility.h"
#include "items/equipment.h"
#include "items/identification.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "items/wishes.h"
#include "magic/bolts.h"
#include "magic/casting.h"
#include "magic/effects.h"
#include "magic/scrolls.h"
#include "magic/spells.h"
#include "monsters/monster_conditions.h"
#include "monsters/monster_damage.h"
#include "monsters/monster_generation.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/attributes.h"
#include "player/class_rules.h"
#include "player/conditions.h"
#include "player/corruptions.h"
#include "player/player.h"
#include "player/skills.h"
#include "world/shops.h"

namespace varn {

namespace {

// An empty wand gives a last charge when the hero's luck beats a roll of this.
constexpr int kWrestRoll = 25;
// A cursed wand of wishing does nothing one time in this many.
constexpr int kCursedWishFailure = 2;
// The earthquake: one square in this many collapses, by what shakes the
// level; each collapsed square gets a stone and, while a roll of this is not
// 0, another.
constexpr int kQuakeSpellOdds = 3;
constexpr int kQuakeBlessedOdds = 3;
constexpr int kQuakeUncursedOdds = 6;
constexpr int kQuakeCursedOdds = 9;
constexpr int kMoreStonesRoll = 3;
// The listening check against this is made only for a monster killed out of sight, and only when
// the hero is not deaf.
constexpr int kQuakeListeningDifficulty = 200;
// The destruction reaches this far (the doubled unit of Distance); a lever of
// the great vault it destroys weighs like this many squares, a monster like
// two.
constexpr int kDestructionRadius = 8;
constexpr int kDestroyedLeverWeight = 66;
constexpr int kDestroyedMonsterWeight = 2;
// Every this many points of the destruction's price cost a point of the
// maximum power points.
constexpr int kDestructionPowerShare = 20;
// The wand of wonder teaches up to this much memory of the spell it casts.
constexpr int kWonderMemory = 10;

// What one zap knows of its wand: the blessing and the hero's level, which
// most effects scale by.
struct Zap {
    Item* wand;
    // Copied once, together with the level, when ZapWand builds this record, so a handler scales
    // by the same two values from start to end. The charges are not copied and are read from the
    // wand itself.
    int32_t status;
    int level;

    // The value for an uncursed, a blessed and a cursed wand.
    int By(int uncursed, int blessed, int cursed) const {
        // Mind the order of the arguments: uncursed comes first, then blessed, then cursed. By(5,
        // 7, 3) gives 7 for a blessed wand and 3 for a cursed one; any other status falls through
        // to 5.
        return status == kStatusBlessed ? blessed : status == kStatusCursed ? cursed : uncursed;
    }
    void Identify() const { IdentifyItem(wand); }
    // Either this one wand or its whole type being known is enough. ZapBeam asks before it fires,
    // so the very zap that identifies a wand still sends out an unnamed beam.
    bool Known() const { return wand->known || IsTypeIdentified(wand->id); }
};

// Whether a zap spent the wand's charge: every zap does, unless the hero
// cancelled its direction, or it could not be made, or it spent the charge
// itself.
enum class Charge : uint8_t { Spent, Kept };

using ZapHandler = Charge (*)(Zap& zap);

// A direction for the wand (own square too when allowed); -1 when cancelled.
int AskDirection(bool ownSquare) { return GetDirection(ownSquare ? 1 : 0); }

bool IsHeroSquare(int x, int y) { return x == Player.pcx && y == Player.pcy; }

bool HeroSeesHimself() { return IsInView(Player.pcx, Player.pcy); }

// The square next to the hero in the direction.
void Adjacent(int direction, int& x, int& y) { StepInDirection(Player.pcx, Player.pcy, x, y, direction); }

// The wand turned on the hero himself hurts him by the dice; the cause is
// named before the damage can kill.
void HurtSelf(const char* cause, Dice dice, Element element = Element::None) {
    // The cause goes in as an argument and not as the format, so a percent sign inside it stays
    // plain text.
    SetDeathCause("%s", cause);
    ApplyEffect(Effect::Harm, {.source = Source::Hero(), .dice = dice, .element = element});
}

// A death cause that names the hero's own pronoun: "killed himself with ...".
const char* SelfCause(const char* before, const char* after) {
    return FormatText("%s %sself %s", before, ObjectPronoun(), after);
}

// A bolt whose damage falls with the remaining range: `dice` dice of
// `sides` plus what is left of its flight. The text is made from the game's
// own format, never from anything typed.
void ZapBolt(int direction, int range, int dice, int sides, const char* name, const char* subject, Element element,
             bool bounces, int colour) {
    // Two full-range ints of up to 11 characters each, the letter d, the plus sign, the %d and the
    // closing zero need 27 characters, so 32 hold any dice.
    char text[32];
    // The doubled percent sign comes out as a single one and leaves a %d in the text for the
    // remaining range. Seven dice of four sides give "7d4+%d", which with 5 squares of flight left
    // stands for 7d4+5.
    FormatInto(text, sizeof text, "%dd%d+%%d", dice, sides);
    FireBolt(Source::Hero(),
             {.direction = direction, .range = range, .dice = text, .name = name, .subject = subject,
              .element = element, .bounces = bounces, .colour = colour});
    // Direction, range and bounces must be the same as those of the bolt, or the erasing would
    // follow another path than the one drawn.
    EraseBoltPath(Source::Hero(), direction, range, bounces);
}

// The beams: fired in the direction, known by their name once the wand is;
// the wand is known when the hero saw what the beam did.
Charge ZapBeam(Zap& zap, int direction, int range, BeamEffect effect, int value1, int value2, const char* name,
               int colour) {
    // The meaning of the two values depends on the beam effect, so each handler works them out for
    // its own beam; the death ray passes 0 for both.
    const int seen = FireEffectBeam(Source::Hero(), {.direction = direction, .range = range, .effect = effect,
                                                     .value1 = value1, .value2 = value2,
                                                     .name = zap.Known() ? name : "", .colour = colour});
    if (seen) zap.Identify();
    // The path is erased as a bouncing one for each beam that comes through here. ZapWebs erases
    // its own as one that does not bounce, and so fires its beam itself.
    EraseBoltPath(Source::Hero(), direction, range, true);
    return Charge::Spent;
}

// A wand of a condition turned on the hero himself: he is spared with a
// word when he resists, else it says what it does to him, does it through
// the effect's row and is known. The texts follow "You".
struct SelfStrike {
    // Settled by the handler, with any roll it needs, before StrikeSelf is called.
    bool resisted;
    const char* spared;
    const char* struck;
    Effect effect;
    // Carries the source and the dice of the effect, and for poison an interval as well.
    EffectContext context;
};

// The charge is spent whether he resists or not, but only a hero who is struck learns what the
// wand is. The message comes before the effect, so the player reads what happened before anything
// the effect may print.
Charge StrikeSelf(Zap& zap, const SelfStrike& strike) {
    if (strike.resisted) {
        PrintYouMessage("%s", strike.spared);
        return Charge::Spent;
    }
    PrintYouMessage("%s", strike.struck);
    ApplyEffect(strike.effect, strike.context);
    zap.Identify();
    return Charge::Spent;
}

// ---- The wands ----

Charge ZapDigging(Zap& zap) {
    const int d = AskDirection(true);
    // The cancel is tested before a word is printed or a square changed. The handlers that ask for
    // a direction keep to this, so that a kept charge means that nothing has happened yet.
    if (d == DirectionCancelled) return Charge::Kept;
    if (!IsDeaf()) PrintYouMessage("hear a rumble.");
    const int x = Player.pcx, y = Player.pcy;
    if (d == DirectionSelf) {
        const int feature = FeatureAt(x, y);
        // A grave is opened and becomes a pit without hurting the hero. Any other feature, or
        // ground that is not plain floor, refuses the digging but still costs the charge.
        if (feature == kFeatureGrave) {
            DigUpGrave(x, y);
            PlaceFeature(x, y, kFeaturePit);
            zap.Identify();
        } else if (feature != kFeatureNone || !IsPlainFloor(x, y)) {
            PrintMessage("Nothing happens.");
        } else {
            PrintMessage("The ground opens beneath you and you fall into a pit!");
            HurtSelf(FormatText("broke %s neck falling into a pit", PossessivePronoun()), {3, 6, 0});
            Player.InPit = 1;
            PlaceFeature(x, y, kFeaturePit);
            zap.Identify();
        }
        return Charge::Spent;
    }
    // At level 25 a blessed wand digs 25 / 10 + 7 = 9 squares, a cursed one 2 + 3 = 5. The
    // division drops the remainder, so the reach grows by one square every ten levels.
    const int range = zap.level / 10 + zap.By(5, 7, 3);
    AnimateRay(Source::Hero(), d, range, false, kColorDarkGrey);
    // DigThroughRock reports only what was dug in view. Rock opened out of sight stays open, yet
    // the hero is told that nothing happens and the wand stays unknown.
    if (DigThroughRock(d, range))
        zap.Identify();
    else
        PrintMessage("Nothing happens.");
    EraseBoltPath(Source::Hero(), d, range, false);
    return Charge::Spent;
}

Charge ZapKnocking(Zap& zap) {
    const int d = AskDirection(true);
    if (d == DirectionCancelled) return Charge::Kept;
    if (d == DirectionSelf) {
        PrintMessage("Your head is buzzing.");
        return Charge::Spent;
    }
    // Only a door that really changed makes the wand known; a rattling door or a knock on a
    // monster does not. An uncursed wand at level 30 reaches 30 / 10 + 2 = 5 squares.
    if (KnockDoorsInLine(d, zap.level / 10 + zap.By(2, 4, 1), zap.status)) zap.Identify();
    return Charge::Spent;
}

Charge ZapMagicMissiles(Zap& zap) {
    const int d = AskDirection(true);
    if (d == DirectionCancelled) return Charge::Kept;
    if (d == DirectionSelf) {
        PrintMessage("A glowing missile hits you!");
        // The level and the blessing go into the fixed bonus here, while in the bolt below the
        // level adds dice and the blessing only adds range. At level 15 an uncursed wand gives a
        // bonus of 5 + 6 = 11.
        HurtSelf(SelfCause("shot", "with a magic missile"), {2, 4, zap.level / 3 + zap.By(6, 10, 4)});
    } else {
        PrintMessage("Zap!");
        // At level 15 an uncursed wand has a range of 3 + 6 = 9 squares and rolls 5 + 2 = 7 dice
        // of four sides, plus what is left of the range where it hits.
        ZapBolt(d, zap.level / 5 + zap.By(6, 10, 4), zap.level / 3 + 2, 4, "magic missile", "missile", Element::None,
                true, kColorRed);
    }
    zap.Identify();
    return Charge::Spent;
}

Charge ZapLightning(Zap& zap) {
    // A rusty wand may send its lightning through the hand that holds it.
    if (zap.wand->rusty && Random(4) == 0) {
        PrintMessage("The wand gives you a high-voltage shock!");
        // This comes before the question for a direction, so the shock cannot be cancelled and the
        // charge is gone. The test for rust stands first in the condition, and a wand without rust
        // draws no roll.
        HurtSelf("was killed by a faulty wand of lightning", {zap.level / 3 + zap.By(4, 2, 6), 6, 0}, Element::Shock);
        zap.Identify();
        return Charge::Spent;
    }
    const int d = AskDirection(true);
    if (d == DirectionCancelled) return Charge::Kept;
    if (d == DirectionSelf) {
        PrintYouMessage("hit yourself with lightning!");
        // The better the wand, the milder the accident: at level 15 a blessed one rolls 5 + 2 = 7
        // dice, an uncursed one 9 and a cursed one 11.
        HurtSelf(SelfCause("electrocuted", "with a wand of lightning"), {zap.level / 3 + zap.By(4, 2, 6), 6, 0},
                 Element::Shock);
    } else {
        PrintMessage("Crackle!");
        ZapBolt(d, zap.level / 5 + zap.By(8, 16, 6), zap.level / 3 + 6, 6, "lightning bolt", "bolt", Element::Shock,
                true, kColorYellow);
        // Only lightning sent out over the level angers the trees; a hero who strikes himself
        // leaves them calm.
        AngerLivingTrees(Source::Hero());
    }
    zap.Identify();
    return Charge::Spent;
}

Charge ZapTrapCreation(Zap& zap) {
    const int d = AskDirection(true);
    if (d == DirectionCancelled) return Charge::Kept;
    if (d == DirectionSelf) {
        const int x = Player.pcx, y = Player.pcy;
        if (TileAt(x, y) == kTileCorridor && FeatureAt(x, y) == kFeatureNone) {
            // Read before the trap is set off, so that the answer is about the square as he stood
            // on it, whatever the trap then does to him.
            const bool seen = IsInView(x, y);
            PlaceFeature(x, y, kFeatureHiddenTrap);
            if (seen) zap.Identify();
            ExecuteTrap(x, y);
        } else {
            PrintMessage("The wand buzzes.");
        }
        return Charge::Spent;
    }
    PrintMessage("The wand buzzes.");
    int x = 0, y = 0;
    Adjacent(d, x, y);
    const int tile = TileAt(x, y);
    // A square that will not take a trap costs the charge all the same, and the buzz printed above
    // is all the hero gets.
    if (!IsOnMap(x, y) || (tile != kTileCorridor && tile != kTileRoomFloor) || FeatureAt(x, y) != kFeatureNone)
        return Charge::Spent;
    PlaceFeature(x, y, kFeatureHiddenTrap);
    // With nobody on the square the trap lies hidden and the wand stays unknown. A monster
    // standing there is put through the trap check at once, and the hero learns the wand if he has
    // the square in view.
    if (MonsterAt(x, y)) {
        if (IsInView(x, y)) zap.Identify();
        CheckMonsterTrapAt(x, y);
    }
    return Charge::Spent;
}

Charge ZapMonsterCreation(Zap& zap) {
    const int d = AskDirection(true);
    if (d == DirectionCancelled) return Charge::Kept;
    if (d == DirectionSelf || CurrentLevelType() == kLevelTypeIceCorridors) {
        PrintMessage("For a moment you feel like someone else.");
        return Charge::Spent;
    }
    int x = 0, y = 0;
    Adjacent(d, x, y);
    // The charge of this zap has not been taken off yet and still counts. A wand with 5 charges at
    // depth 10 asks for danger 15; a wrested one counts as 0 and leaves the depth alone.
    Monster* m = CreateMonsterForDanger(std::max(0, zap.wand->charges) + CurrentDepth());
    if (m == nullptr) return Charge::Spent;
    // The monster has to exist before this test, since whether it can enter depends on what it is.
    // If the square refuses it, the new monster must be deleted again before returning, as it
    // stands nowhere on the map.
    if (!IsOnMap(x, y) || MonsterAt(x, y) || !CanMonsterEnter(m, x, y)) {
        if (const Monster* other = MonsterMapAt(x, y)) {
            if (IsInView(x, y))
                PrintMessage("%s blurs for a moment.", MonsterNameCapitalised(other));
            else if (!IsDeaf())
                PrintYouMessage("hear a confused cry.");
        } else if (TileAt(x, y) == kTileRock) {
            PrintMessage("For a moment a face looks out of the rock at you.");
        } else if (TileAt(x, y) == kTileMapEdge) {
            PrintMessage("For a moment you see a figure standing at the edge of the world.");
        } else if (IsInView(x, y)) {
            PrintYouMessage("glimpse a ghostly figure.");
        }
        DeleteMonster(&m);
        return Charge::Spent;
    }
    // Attitude and mark are set while the monster is still in hand, so it is hostile from its
    // first moment on the map.
    m->attitude = kAttitudeAggravated;
    SetMonsterFlag(m, kMonsterWandMark);
    PutMonsterAt(x, y, &m);
    // PutMonsterAt gets the address of the pointer and may clear it, so the pointer is tested
    // again before the monster is named.
    if (m == nullptr) return Charge::Spent;
    if (IsInView(x, y)) {
        PrintMessage("%s appears!", MonsterNameIndefiniteCapitalised(m));
        zap.Identify();
    }
    // This stands last because a trap may be the end of the monster; nothing after it uses the
    // record.
    CheckMonsterTrapAt(x, y);
    return Charge::Spent;
}

Charge ZapWonder(Zap& zap) {
    PrintMessage("The wand forces you to cast a spell!");
    zap.Identify();
    // No direction is asked for by the wand itself, and the handler has no way to keep the charge:
    // whatever spell comes up, the zap is paid for.
    const int32_t spell = ChooseRandomSpell();
    // Paid at three times its cost, without a question and without loss of memory.
    PayAndCastSpell(spell, true, false);
    // The roll gives 0 to 9, so the hero gains between 1 and 10 points of memory, and only after
    // the spell has been cast.
    AddSpellMemory(spell, 1 + Random(kWonderMemory));
    return Charge::Spent;
}

Charge ZapTeleportation(Zap& zap) {
    if (TestLevelFlag(kLevelNoTeleport)) {
        PrintMessage("Nothing happens.");
        return Charge::Spent;
    }
    const int d = AskDirection(true);
    if (d == DirectionCancelled) return Charge::Kept;
    if (d == DirectionSelf) {
        const int x = Player.pcx, y = Player.pcy;
        // The old square has to be judged before the jump. Seeing either the old or the new place
        // is enough to understand what happened; a hero who sees neither only feels dizzy.
        const bool sawOld = IsVisible(x, y);
        ApplyEffect(Effect::Teleport, {.source = Source::Hero()});
        if (sawOld || IsVisible(Player.pcx, Player.pcy)) {
            PrintYouMessage("are somewhere else.");
            zap.Identify();
        } else {
            PrintYouMessage("feel dizzy.");
        }
        return Charge::Spent;
    }
    int x = 0, y = 0;
    Adjacent(d, x, y);
    const Monster* m = MonsterMapAt(x, y);
    // Only a monster on the neighbouring square can be sent away; this is no ray. An empty square,
    // a monster that resists at the hero's level and the three named types end alike, with the
    // charge spent.
    if (m == nullptr || MonsterResists(m, zap.level) || m->type == kMonsterVillageIdiot || m->type == kMonsterBard ||
        m->type == kMonsterOldWoman) {
        PrintMessage("Nothing happens.");
        return Charge::Spent;
    }
    // A global mark for the teleport effect, raised for just this one call. It must be lowered
    // again right after, or later teleports would still pass for the work of a wand or trap.
    TeleportByWandOrTrap = 1;
    ApplyEffect(Effect::Teleport, {.source = Source::Hero(), .target = EffectTarget::Monster(m->id)});
    TeleportByWandOrTrap = 0;
    // The square is looked at, not the monster, whose record may have changed by now. The wand is
    // known when the hero can see that the place has become empty.
    if (IsInView(x, y) && !MonsterAt(x, y)) zap.Identify();
    return Charge::Spent;
}

Charge ZapLight(Zap& zap) {
    // The light is made even for a blind hero; blindness only changes what he is told and keeps
    // the wand unknown. At level 20 a blessed wand gives 20 / 10 + 6 = 8.
    ApplyEffect(Effect::Light, {.source = Source::Hero(), .dice = Dice::Fixed(zap.level / 10 + zap.By(4, 6, 2))});
    if (IsBlind()) {
        PrintMessage("Nothing happens.");
    } else {
        PrintMessage("It grows lighter around you.");
        zap.Identify();
    }
    return Charge::Spent;
}

Charge ZapStunning(Zap& zap) {
    const int d = AskDirection(true);
    if (d == DirectionCancelled) return Charge::Kept;
    if (d == DirectionSelf)
        return StrikeSelf(zap, {.resisted = HasProperty(kResistBlows), .spared = "feel a slight headache.",
                                .struck = "are stunned!", .effect = Effect::Stun,
                                .context = {.source = Source::Hero(), .dice = {4, 4, 0}}});
    const int range = zap.level / 5 + zap.By(4, 8, 2);
    // At level 20 an uncursed wand has range 4 + 4 = 8, so the first value would be 32 and is cut
    // to 15, while the second is 24. The cap already bites at range 4; only shorter rays stay
    // below it.
    return ZapBeam(zap, d, range, BeamEffect::Stun, std::min(15, 4 * range), 3 * range, "stunning ray",
                   kColorLightBlue);
}

Charge ZapParalysis(Zap& zap) {
    const int d = AskDirection(true);
    if (d == DirectionCancelled) return Charge::Kept;
    if (d == DirectionSelf) {
        const int toughness = EffectiveAttribute(kToughness);
        // With toughness 15 the roll runs from 0 to 24 and 0 to 15 resist, which is 16 chances in
        // 25. The conditions are tried in order, so a hero with the property draws no roll.
        const bool resisted = HasProperty(kResistParalysis) || Random(toughness + 10) <= toughness ||
                              TypeAtBodyPart(kSlotNeck) == kItemAmuletOfFreeAction;
        return StrikeSelf(zap, {.resisted = resisted, .spared = "feel some stiffness in your limbs.",
                                .struck = "are paralysed!", .effect = Effect::Paralysis,
                                .context = {.source = Source::Hero(), .dice = {5, 3, 0}}});
    }
    const int range = zap.level / 10 + zap.By(2, 4, 1);
    // The first value is fixed at 25 and the second is rolled once for the whole beam: at level 15
    // it is 5d5+5.
    return ZapBeam(zap, d, range, BeamEffect::Paralysis, 25, RollDice("5d5+%d", zap.level / 3), "paralysis ray",
                   kColorLightGreen);
}

Charge ZapDeath(Zap& zap) {
    const int d = AskDirection(true);
    if (d == DirectionCancelled) return Charge::Kept;
    if (d == DirectionSelf) {
        if (HasProperty(kResistDeathRay)) {
            PrintYouMessage("feel a terrible cold for a moment.");
        } else {
            PrintYouMessage("die on the spot!");
            // No dice are rolled here: the hero is killed outright instead of going through
            // HurtSelf, and only the resistance tested above prevents it.
            KillHero("turned a death ray on %sself", ObjectPronoun());
            zap.Identify();
        }
        return Charge::Spent;
    }
    return ZapBeam(zap, d, zap.level / 10 + zap.By(3, 6, 1), BeamEffect::Death, 0, 0, "death ray", kColorDarkGrey);
}

Charge ZapPoison(Zap& zap) {
    const int d = AskDirection(true);
    if (d == DirectionCancelled) return Charge::Kept;
    if (d == DirectionSelf) {
        const int toughness = EffectiveAttribute(kToughness);
        // The wider roll makes this harder to resist than paralysis: toughness 15 gives 16 chances
        // in 35. The class rule is asked last, so such a hero may draw the roll without needing
        // it.
        const bool resisted = HasProperty(kResistPoison) || Random(toughness + 20) <= toughness ||
                              ClassRuleHolds(ClassRule::AssassinPoisonProof);
        return StrikeSelf(zap, {.resisted = resisted, .spared = "feel a burning in your stomach for a moment.",
                                .struck = "are poisoned!", .effect = Effect::Poison,
                                .context = {.source = Source::Hero(), .dice = {2, 3, 0}, .interval = {3, 6, 0}}});
    }
    const int range = zap.level / 5 + zap.By(6, 10, 3);
    // Interval and strength are rolled in statements of their own. As arguments of one call they
    // could be drawn in either order, and the same seed could then play differently.
    const int interval = RollDice("1d6");
    const int strength = RollDice("5d6+%d", zap.level / 3);
    return ZapBeam(zap, d, range, BeamEffect::Poison, interval, strength, "poison ray", kColorLightMagenta);
}

Charge ZapWebs(Zap& zap) {
    const int d = AskDirection(true);
    if (d == DirectionCancelled) return Charge::Kept;
    const bool self = d == DirectionSelf;
    if (HeroSeesHimself())
        PrintMessage("A web flies from the wand!");
    else if (!IsDeaf())
        PrintYouMessage("hear a rustle.");
    // Settled before the beam flies, from whether the hero sees his own square or is the target;
    // the answer of FireEffectBeam is therefore not used below.
    if (self || HeroSeesHimself()) zap.Identify();
    if (self) {
        if (IsBlind())
            PrintMessage("Something sticky covers you!");
        else
            PrintYouMessage("are covered in web!");
        // A square that already holds a feature keeps it, and then the hero is not caught either:
        // the mark on him and the web on the map are set together.
        if (FeatureAt(Player.pcx, Player.pcy) == kFeatureNone) {
            PlaceFeature(Player.pcx, Player.pcy, kFeatureWeb);
            Player.InWeb = 1;
        }
        return Charge::Spent;
    }
    const int range = zap.level / 5 + zap.By(4, 8, 2);
    FireEffectBeam(Source::Hero(), {.direction = d, .range = range, .effect = BeamEffect::Web, .name = "web",
                                    .colour = kColorGrey});
    EraseBoltPath(Source::Hero(), d, range, false);
    return Charge::Spent;
}

Charge ZapFireBalls(Zap& zap) {
    zap.Identify();
    PrintMessage("A fire ball bursts from the wand!");
    // Holds the game until the player has read the message, before the fire ball takes over the
    // screen.
    MorePrompt();
    FireBallAroundPc(0);
    return Charge::Spent;
}

Charge ZapEarthquakes(Zap& zap) {
    // The earthquake spends the charge itself, only where it shakes the level.
    CauseEarthquake(zap.wand);
    return Charge::Kept;
}

Charge ZapWishing(Zap& zap) {
    if (zap.status == kStatusCursed && Random(kCursedWishFailure) == 0) {
        PrintMessage("Nothing happens.");
        return Charge::Spent;
    }
    zap.Identify();
    // The wand is already known at this point, so even a wish that comes to nothing identifies it
    // and costs the charge.
    if (!MakeWish(1)) PrintMessage("Nothing happens.");
    return Charge::Spent;
}

Charge ZapDoorCreation(Zap& zap) {
    // The hero's own square is not offered, so this handler needs no case for it.
    const int d = AskDirection(false);
    if (d == DirectionCancelled) return Charge::Kept;
    int x = 0, y = 0;
    Adjacent(d, x, y);
    const int tile = TileAt(x, y);
    // A door can replace a broken door, a corridor or a room floor, but not a wall. The square
    // must also be free of monsters, items and features, or the charge is lost to a creak.
    const bool floor = tile == kTileBrokenDoor || tile == kTileCorridor || tile == kTileRoomFloor;
    if (!IsOnMap(x, y) || !floor || MonsterAt(x, y) || HasItemsAt(x, y) || FeatureAt(x, y) != kFeatureNone) {
        PrintMessage("The wand creaks.");
        return Charge::Spent;
    }
    zap.Identify();
    PrintMessage("A door materialises!");
    PlaceTile(x, y, RandomDoorKind());
    return Charge::Spent;
}

// The wands of acid, cold and fire: a bolt that does not bounce, or the
// element on the hero himself.
struct ElementWand {
    // The rows below fill these fields by position, and several neighbours share a type. Swapping
    // two texts or the two numbers of sides would still compile and give wrong messages or damage.
    Element element;
    const char* selfMessage;
    const char* selfCause;  // after the hero's "himself"
    // The dice for the hero and for the bolt have sides of their own: cold uses 8 against himself
    // and 6 in the bolt, acid 8 in both, fire 6 in both.
    int selfSides;
    int boltSides;
    const char* bolt;
    const char* subject;
    const char* sound;
    int colour;
};

Charge ZapElementBolt(Zap& zap, const ElementWand& e) {
    const int d = AskDirection(true);
    if (d == DirectionCancelled) return Charge::Kept;
    if (d == DirectionSelf) {
        PrintYouMessage("%s", e.selfMessage);
        // Here a blessed wand rolls the fewest dice and a cursed one the most, the reverse of the
        // range of the bolt below: at level 15 they are 7 and 11.
        HurtSelf(SelfCause("killed", e.selfCause), {zap.level / 3 + zap.By(4, 2, 6), e.selfSides, 0}, e.element);
    } else {
        PrintMessage("%s", e.sound);
        // An uncursed wand at level 15 flies 3 + 8 = 11 squares and rolls 5 + 6 = 11 dice. The
        // blessing changes only the range and, through what is left of it, the damage.
        ZapBolt(d, zap.level / 5 + zap.By(8, 16, 6), zap.level / 3 + 6, e.boltSides, e.bolt, e.subject, e.element,
                false, e.colour);
    }
    zap.Identify();
    return Charge::Spent;
}

Charge ZapAcid(Zap& zap) {
    return ZapElementBolt(zap, {Element::Acid, "spray yourself with acid!", "with a wand of acid", 8, 8,
                                "stream of acid", "acid", "Splash!", kColorGreen});
}
Charge ZapCold(Zap& zap) {
    return ZapElementBolt(zap, {Element::Cold, "freeze yourself!", "with a wand of cold", 8, 6, "frost bolt", "bolt",
                                "Whoosh!", kColorWhite});
}
Charge ZapFire(Zap& zap) {
    return ZapElementBolt(zap, {Element::Fire, "burn yourself!", "with a wand of fire", 6, 6, "fire bolt", "bolt",
                                "Fwoosh!", kColorRed});
}

Charge ZapTrapLocation(Zap& zap) {
    // The effect reports its count through this pointer. It starts at 0, so that finding no traps
    // leaves the wand unknown.
    int32_t found = 0;
    ApplyEffect(Effect::DetectTraps,
                {.source = Source::Hero(), .dice = Dice::Fixed(zap.level + zap.By(80, 100, 30)), .found = &found});
    if (found > 0) {
        PrintYouMessage("sense the presence of %d %s.", static_cast<int>(found), found == 1 ? "trap" : "traps");
        zap.Identify();
    } else {
        PrintYouMessage("feel nothing special.");
    }
    return Charge::Spent;
}

Charge ZapDestruction(Zap& zap) {
    // DestructionBlast identifies the wand but does not touch its charges, so the charge is
    // reported as spent here. CauseEarthquake takes its own off and is answered the other way
    // round.
    DestructionBlast(zap.wand);
    return Charge::Spent;
}

Charge ZapEnergy(Zap& zap) {
    const int power = CurrentPowerPoints();
    // Without power points there is nothing to offer, so the wand refuses before any question and
    // keeps its charge.
    if (power <= 0) {
        PrintYouMessage("cannot activate the wand.");
        return Charge::Kept;
    }
    PrintMessage("How much energy do you want to use (1-%d)? ", power);
    const int32_t n = ParseWandEnergy(ReadLine(40), power);
    ClearMessages();
    // Zero stands for any unusable answer, such as an empty line, letters or more than the hero
    // has. That costs the charge but no power points.
    if (n == 0) {
        PrintMessage("The wand does not work.");
        return Charge::Spent;
    }
    const int d = AskDirection(true);
    if (d == DirectionCancelled) return Charge::Kept;
    // Paid only after the direction is certain, so a cancel there costs neither power points nor
    // the charge.
    AddPowerPoints(-n);
    // The energy buys range and not dice: at level 10, 20 points through an uncursed wand give 10
    // + 30 + 60 = 100 squares, through a blessed one 120.
    const int range = zap.level + 30 + zap.By(3 * n, 4 * n, 2 * n);
    PrintMessage("Hummm!");
    FireBolt(Source::Hero(), {.direction = d, .range = range, .dice = "1d6", .name = "stream of energy",
                              .subject = "ray", .element = Element::None, .bounces = true, .colour = kColorRed});
    EraseBoltPath(Source::Hero(), d, range, true);
    zap.Identify();
    return Charge::Spent;
}

Charge ZapDischarge(Zap& zap) {
    // One of eight directions is drawn instead of asked for, so this zap cannot be cancelled or
    // kept back.
    const int d = Random(8);
    PrintMessage("The wand discharges wildly!");
    ZapBolt(d, zap.level / 10 + zap.By(8, 16, 6), zap.level / 3 + 6, 6, "lightning bolt", "bolt", Element::Shock,
            true, kColorYellow);
    zap.Identify();
    AngerLivingTrees(Source::Hero());
    return Charge::Spent;
}

// The location wands show what the detections show; a cursed wand of
// monster location senses only the living minds.
Charge ZapItemLocation(Zap& zap) {
    DetectItems();
    // Known whether or not anything turned up, unlike the wand of trap location, which must find a
    // trap first.
    zap.Identify();
    return Charge::Spent;
}
Charge ZapGoldLocation(Zap& zap) {
    DetectGold();
    zap.Identify();
    return Charge::Spent;
}
Charge ZapMonsterLocation(Zap& zap) {
    DetectMonsters(zap.status == kStatusCursed);
    zap.Identify();
    return Charge::Spent;
}

// The wands by type: a new wand is a row and its handler.
struct WandRow {
    int32_t type;
    ZapHandler zap;
};

// The search takes the first row that fits, so each type should stand here once. The order of the
// rows has no other meaning.
constexpr WandRow kWandRows[] = {
    {.type = kItemWandOfDigging, .zap = ZapDigging},
    {.type = kItemWandOfKnocking, .zap = ZapKnocking},
    {.type = kItemWandOfMagicMissiles, .zap = ZapMagicMissiles},
    {.type = kItemWandOfLightning, .zap = ZapLightning},
    {.type = kItemWandOfTrapCreation, .zap = ZapTrapCreation},
    {.type = kItemWandOfMonsterCreation, .zap = ZapMonsterCreation},
    {.type = kItemWandOfWonder, .zap = ZapWonder},
    {.type = kItemWandOfTeleportation, .zap = ZapTeleportation},
    {.type = kItemWandOfLight, .zap = ZapLight},
    {.type = kItemWandOfStunning, .zap = ZapStunning},
    {.type = kItemWandOfParalysis, .zap = ZapParalysis},
    {.type = kItemWandOfDeath, .zap = ZapDeath},
    {.type = kItemWandOfPoison, .zap = ZapPoison},
    {.type = kItemWandOfWebs, .zap = ZapWebs},
    {.type = kItemWandOfFireBalls, .zap = ZapFireBalls},
    {.type = kItemWandOfEarthquakes, .zap = ZapEarthquakes},
    {.type = kItemWandOfWishing, .zap = ZapWishing},
    {.type = kItemWandOfDoorCreation, .zap = ZapDoorCreation},
    {.type = kItemWandOfAcid, .zap = ZapAcid},
    {.type = kItemWandOfCold, .zap = ZapCold},
    {.type = kItemWandOfFire, .zap = ZapFire},
    {.type = kItemWandOfTrapLocation, .zap = ZapTrapLocation},
    {.type = kItemWandOfDestruction, .zap = ZapDestruction},
    {.type = kItemWandOfEnergy, .zap = ZapEnergy},
    {.type = kItemWandOfDischarge, .zap = ZapDischarge},
    {.type = kItemWandOfItemLocation, .zap = ZapItemLocation},
    {.type = kItemWandOfGoldLocation, .zap = ZapGoldLocation},
    {.type = kItemWandOfMonsterLocation, .zap = ZapMonsterLocation},
};

ZapHandler WandHandler(int32_t type) {
    for (const WandRow& row : kWandRows)
        if (row.type == type) return row.zap;
    // Reached when a wand type has no row. No value is returned after it, so FatalError must not
    // come back.
    FatalError("Trying to zap an unknown wand.");
}

// The keeper of the open shop, or someone out of sight, speaks up about his ware.
void KeeperSpeaks(const char* words) {
    // FindShopkeeper fills in the keeper's position, which is not needed here; only who he is and
    // whether he can be seen matters.
    int kx = -1, ky = -1;
    const Monster* keeper = FindShopkeeper(kx, ky);
    if (keeper != nullptr && IsMonsterVisible(keeper))
        PrintMessage("%s says: \"%s\"", ShopkeeperName(), words);
    else
        PrintMessage("Someone shouts: \"%s\"", words);
}

// What the guild charges for the ware's price falling from `before` to now.
void ChargeGuild(int32_t before, const Item* ware) {
    // Counted in 64 bits and cut at the largest 32-bit value, so a huge debt cannot wrap round to
    // a negative one. A ware that falls from 500 to 450 adds 50; one whose price rose adds
    // nothing.
    const int64_t debt = static_cast<int64_t>(Player.GuildDebt) + std::max<int64_t>(0, before - ItemPrice(ware));
    Player.GuildDebt = static_cast<int32_t>(std::min<int64_t>(debt, INT32_MAX));
}

// A zap of the shop's unpaid wand is charged to the hero.
void ChargeUnpaidZap(Item* wand) {
    // All three must hold: the wand is unpaid, the shop is open and the hero stands in it. ZapWand
    // calls this before the handler, so his place is the one he zapped from, even if the zap
    // carries him off.
    if (!wand->unpaid || !IsShopOpen() || !IsShopAt(Player.pcx, Player.pcy)) return;
    KeeperSpeaks(Random(2) == 0 ? "Testing wands is not free!" : "You will pay for this charge!");
    MorePrompt();
    // The price of the wand with the charge it is about to spend.
    const int32_t before = ItemPrice(wand);
    // The charge is taken off only to ask for the lower price and put back two lines below. The
    // real deduction belongs to ZapWand or to the earthquake, and without the restoring line the
    // zap would cost two charges.
    --wand->charges;
    ChargeGuild(before, wand);
    ++wand->charges;
}

// ---- Works shared with spells and tools ----

bool DigsThrough(int tile) { return tile == kTileRock || tile == kTileRoomWall; }
// A tile that is neither dug nor named here, such as open floor or an open door, lets the digging
// pass over it unchanged.
bool StopsDigging(int tile) {
    return tile == kTilePermanentRock || tile == kTilePermanentWall || IsClosedDoorTileCode(tile);
}

// The floor a destroyed or collapsed square becomes.
int FloorOf(int x, int y) { return GetMapFlag(x, y, kMapFlagRoom) ? kTileRoomFloor : kTileCorridor; }

// The ceiling of one square of the earthquake comes down; whoever stood there
// is hit. True when a monster stood there.
bool Collapse(int x, int y) {
    PlaceTile(x, y, FloorOf(x, y));
    // The square shows its heap once, when its last stone has fallen.
    Item* stone = CreateItem(kItemStone);
    // Each further stone has two chances in three, so a square gets at least one and on average
    // three. The stone in hand when the roll ends the loop is the one placed last.
    while (Random(kMoreStonesRoll) != 0) {
        AddItemToStackAt(x, y, stone);
        stone = CreateItem(kItemStone);
    }
    PlaceItemAt(x, y, stone);
    if (IsHeroSquare(x, y)) {
        PrintMessage("Falling rocks hit you!");
        // Named before the damage, which may kill him at once.
        SetDeathCause("was crushed by falling rocks in an earthquake");
        HurtPlayer(RollDice("4d8"));
    }
    Monster* m = MonsterMapAt(x, y);
    if (m == nullptr) return false;
    // The name is still needed after the damage, when the real record may be gone. The copy is
    // marked as one so that it is not taken for the monster on the map.
    Monster copy = *m;
    copy.isCopy = 1;
    // Visibility must also be asked beforehand, since a dead monster can no longer be looked for.
    const bool seen = IsMonsterVisible(m);
    DamageMonsterIgnoringPV(x, y, RollDice("4d8"), Source::Hero());
    // The damage may have ended the monster, or more than it: it is asked
    // for by its id, never through the record it had.
    if (FindMonsterById(copy.id) == nullptr) {
        if (seen)
            PrintMessage("%s is crushed by falling rocks.", MonsterNameCapitalised(&copy));
        else if (!IsDeaf() && SkillCheckAgainst(kSkillListening, kQuakeListeningDifficulty))
            PrintYouMessage("hear a scream.");
    }
    // True even for a monster that survived. The caller uses it only to decide whether its general
    // message about the ceiling is still needed.
    return true;
}

bool EarthquakeShakes(int levelType) {
    return levelType == kLevelTypeOrdinary || levelType == kLevelTypeTrappedArtifact ||
           levelType == kLevelTypeKingOfCats || levelType == kLevelTypeSmallVault;
}

}  // namespace

// ---- Charges and the zap ----

WandCharge WrestWandCharge(Item* wand) {
    if (wand->charges > 0) return WandCharge::Left;
    // Each roll draws in its own turn, so that a seed always plays alike.
    const int r = Random(kWrestRoll);
    const int64_t luck = LuckRoll();
    const int64_t badLuck = BadLuckRoll();
    // The charge comes when luck minus bad luck is at least r, which runs from 0 to 24. With both
    // rolls equal only r = 0 succeeds, one chance in 25; a lead of 4 makes it five in 25.
    if (luck - badLuck + 1 < r + 1) {
        PrintMessage("Nothing happens.");
        // The failed attempt has shown the hero that the wand is empty, so its count is marked as
        // known.
        SetItemFlag(wand, kItemFlagChargesKnown);
        return WandCharge::None;
    }
    PrintYouMessage("wrest a last charge from the wand!");
    return WandCharge::Wrested;
}

bool ZapWand(Item* wand) {
    if (wand->broken) {
        PrintMessage("The wand does not work now.");
        return false;
    }
    const WandCharge charge = WrestWandCharge(wand);
    // False means that the wand is not used up: a broken or empty one goes back to its place and
    // no shop asks for money.
    if (charge == WandCharge::None) return false;
    ChargeUnpaidZap(wand);
    SetItemFlag(wand, kItemFlagChargesKnown);
    Zap zap{.wand = wand, .status = wand->status, .level = Player.pcl};
    // The one place where charges are taken off for the handlers. Kept covers both a cancelled zap
    // and a charge that the handler has already deducted.
    if (WandHandler(wand->id)(zap) == Charge::Spent) --wand->charges;
    // A wrested charge ends the wand even if the handler kept it, so cancelling the direction does
    // not save it. An ordinary wand with 1 charge drops to 0 and stays, to be wrested later.
    return wand->charges < 0 || charge == WandCharge::Wrested;
}

void AbsorbWandMana(Item* wand) {
    // Anything but a charged wand in the hands of a hero with this corruption is left alone, so
    // callers may pass any item or a null pointer.
    if (wand == nullptr || ItemClass(wand) != kClassWand || !HasCorruption(kCorruptionManaBattery) ||
        wand->charges <= 0)
        return;
    const bool charged = wand->unpaid && IsShopOpen();
    // The price has to be taken while the charges are still there, since ChargeGuild compares it
    // with the price of the emptied wand.
    const int32_t before = wand->unpaid ? ItemPrice(wand) : 0;
    PrintYouMessage("absorb the mana of the wand.");
    // The wand is left empty but whole. When ZapCommand goes on to zap it, it therefore has to
    // wrest a charge.
    wand->charges = 0;
    if (charged) {
        int kx = -1, ky = -1;
        const Monster* keeper = FindShopkeeper(kx, ky);
        // An open shop is expected to have its keeper on the level, so a missing one stops the
        // game here instead of being read through a null pointer.
        if (keeper == nullptr) FatalError("The shopkeeper vanished while his wand was drained.");
        if (IsMonsterVisible(keeper))
            PrintMessage("%s says:", ShopkeeperName());
        else
            PrintMessage("Someone says:");
        PrintQuotedMessage("You will pay for this!");
        ChargeGuild(before, wand);
    }
    const int32_t quantity = std::max(0, wand->quantity);
    // The gain does not depend on how many charges were lost. A blessed wand gives 2 for each
    // piece in the stack, an uncursed one 1 and a cursed one nothing; the doubled sum stops at the
    // limit instead of overflowing.
    if (wand->status == kStatusBlessed)
        AddMaxPowerPointsBonus(SaturatingAdd(quantity, quantity));
    else if (wand->status == kStatusUncursed)
        AddMaxPowerPointsBonus(quantity);
}

void ZapCommand() {
    if (NoWandToZap()) {
        PrintYouMessage("have no wand to zap.");
        // The zap did not come about, so the turn is given back; the other early ends that set
        // this do the same.
        Player.ActionTookTime = 0;
        return;
    }
    if (IsConfused() || IsStunned()) {
        PrintYouMessage("cannot hold a wand steadily in your state.");
        Player.ActionTookTime = 0;
        return;
    }
    int slot = kSlotBackpack;
    Item* wand = nullptr;
    const bool right = ClassAtBodyPartOrNone(kSlotRightHand) == kClassWand;
    const bool left = ClassAtBodyPartOrNone(kSlotLeftHand) == kClassWand;
    // A no here is not the end of the command: it leads on to the backpack menu below.
    if (ConfigSwitchOn(ConfigSwitch::ZapWandsInHand) && (right || left) &&
        AskYesNo("use the wand in your hand", 1)) {
        // With a single wand this is already the answer; only with one in each hand is the player
        // asked, and the slot set anew.
        slot = right ? kSlotRightHand : kSlotLeftHand;
        if (right && left) {
            PrintMessage("Which hand? [L]eft, [R]ight (Z to cancel)");
            const int key = GetKeyFromSet("LRZ");
            ClearMessages();
            if (key == 'Z') {
                Player.ActionTookTime = 0;
                return;
            }
            slot = key == 'L' ? kSlotLeftHand : kSlotRightHand;
        }
        wand = ItemAtBodyPart(slot);
        // The wand is out of its slot while it works, so from here on this function owns it and
        // must either delete it or put it back at the end.
        RemoveItemAtBodyPart(slot);
    } else {
        const int32_t n = ChooseItemFromBackpack("Zap which wand?", kClassWand);
        RestoreScreenAfterMenu();
        // Leaving the menu without a choice gives a negative number, which must not reach
        // BackpackItem.
        if (n < 0) {
            Player.ActionTookTime = 0;
            return;
        }
        Item* stack = BackpackItem(n);
        // The menu lets the hero show other kinds of items and pick one.
        if (ItemClass(stack) != kClassWand) {
            PrintMessage("That is no wand.");
            return;
        }
        // Only one wand of the stack is zapped, so it needs a record of its own with its own
        // charges. The copy has to be made before the entry is reduced, which may delete it.
        wand = CopyItem(stack);
        wand->quantity = 1;
        TakeFromBackpackEntry(stack, 1);  // `stack` may be gone from here on
    }
    // Comes before the zap, so a hero with the corruption gains the mana first and finds the wand
    // empty when ZapWand looks at it.
    AbsorbWandMana(wand);
    if (ZapWand(wand)) {
        DeleteItem(wand);
        StatusAllDirty = 1;  // the load is lighter
        return;
    }
    // The type may have become known during this zap, so the wand carries the mark before it goes
    // back among the others.
    if (IsTypeIdentified(wand->id)) wand->known = 1;
    if (slot == kSlotBackpack)
        AddItemToBackpack(wand);
    else
        PutItemAtBodyPart(slot, wand);
}

// ---- Works shared with spells and tools ----

bool DigThroughRock(int direction, int squares) {
    const int x0 = Player.pcx, y0 = Player.pcy;
    if (direction == DirectionSelf) {
        const int feature = FeatureAt(x0, y0);
        // Only bare ground or a grave can be dug. A grave is opened first and the pit put in its
        // place after that.
        if (feature != kFeatureNone && feature != kFeatureGrave) {
            PrintMessage("The ground is too hard here.");
            return false;
        }
        PrintYouMessage("make a hole in the ground.");
        Player.InPit = 1;
        if (feature == kFeatureGrave) DigUpGrave(x0, y0);
        PlaceFeature(x0, y0, kFeaturePit);
        // Digging downwards always counts as success here, and the number of squares plays no part
        // in it.
        return true;
    }
    bool dugInView = false;
    // The walk ends at the first square for which the callback answers false. Open squares on the
    // way use up range as well, so with 5 squares and 3 of floor before the rock at most 2 are
    // dug.
    WalkLine(Line{.x = x0, .y = y0, .direction = direction, .range = squares}, [&](const LineStep& at) {
        const int tile = TileAt(at.x, at.y);
        if (StopsDigging(tile)) return false;
        if (DigsThrough(tile)) {
            // Asked before the tile changes, so it tells whether the hero saw the rock itself
            // open.
            if (IsInView(at.x, at.y)) dugInView = true;
            PlaceTile(at.x, at.y, kTileCorridor);
        }
        return true;
    });
    return dugInView;
}

bool KnockDoorsInLine(int direction, int squares, int32_t status) {
    if (!IsDeaf()) PrintYouMessage("hear a loud knock.");
    bool changed = false;
    const bool cursed = status == kStatusCursed;
    // A monster in the way gets a knock but does not stop it, nor does any door; only a wall ends
    // the walk before the range does.
    WalkLine(Line{.x = Player.pcx, .y = Player.pcy, .direction = direction, .range = squares},
             [&](const LineStep& at) {
                 const int x = at.x, y = at.y;
                 const bool inView = IsInView(x, y);
                 if (const Monster* m = MonsterMapAt(x, y); m != nullptr && inView)
                     PrintMessage("Something knocks on %s.", MonsterName(m));
                 const int tile = TileAt(x, y);
                 if (IsWallTileCode(tile)) return false;
                 // Locked and trapped doors count as shut, and an uncursed or blessed knock opens
                 // them without setting off the trap. A cursed knock leaves them as they are.
                 const bool shut = tile == kTileLockedDoor || tile == kTileTrappedDoor || tile == kTileFoundTrapDoor;
                 const bool swings = tile == kTileOpenDoor || tile == kTileClosedDoor;
                 if (!cursed && shut) {
                     if (!IsDeaf()) PrintYouMessage("hear a click.");
                     ChangeTile(x, y, kTileOpenDoor);
                     changed = true;
                 } else if (!cursed && swings) {
                     if (inView)
                         PrintMessage("The door rattles.");
                     else if (!IsDeaf())
                         PrintYouMessage("hear a rattle.");
                 } else if (cursed && swings) {
                     // A cursed knock locks open and closed doors alike, but a monster or an item
                     // on the square prevents it, and that does not count as a change.
                     if (MonsterAt(x, y) || HasItemsAt(x, y)) {
                         if (inView) PrintMessage("The door tries to swing shut, but something is in the way.");
                     } else {
                         if (!IsDeaf()) PrintYouMessage("hear a click.");
                         ChangeTile(x, y, kTileLockedDoor);
                         changed = true;
                     }
                 }
                 return true;
             });
    // Counts doors changed out of view too, so the wand may become known by the click alone.
    return changed;
}

void CauseEarthquake(Item* wand) {
    // On the other kinds of level the function ends before the wand is identified or charged, so
    // the zap costs nothing but the time.
    if (!EarthquakeShakes(CurrentLevelType())) {
        PrintMessage("The ground trembles slightly.");
        return;
    }
    int odds = kQuakeSpellOdds;
    // A null wand means the spell, which shakes as hard as a blessed wand. An uncursed wand brings
    // down about one square in 6 and a cursed one about one in 9.
    if (wand != nullptr) {
        IdentifyItem(wand);
        --wand->charges;
        odds = wand->status == kStatusBlessed   ? kQuakeBlessedOdds
               : wand->status == kStatusCursed  ? kQuakeCursedOdds
                                                : kQuakeUncursedOdds;
    }
    PrintMessage("A mighty earthquake shakes the level!");
    MorePrompt();
    bool seen = false;
    bool struck = false;
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y) {
            const int tile = TileAt(x, y);
            // Permanent rock and walls are skipped before the roll, so they neither collapse nor
            // draw a random number.
            if (tile == kTilePermanentRock || tile == kTilePermanentWall || Random(odds) != 0) continue;
            if (IsInView(x, y)) seen = true;
            if (Collapse(x, y)) struck = true;
        }
    // Said only when no monster stood under a falling square; otherwise the messages about the
    // monsters take its place.
    if (seen && !struck) PrintMessage("The ceiling caves in in several places.");
    // Done once after the whole map, since walls and doors may have turned into floor anywhere on
    // it.
    UpdateFieldOfView();
}

void DestructionBlast(Item* wand) {
    const int32_t status = wand != nullptr ? wand->status : kStatusUncursed;
    // Rolled once, so each monster in reach takes the same damage, and the roll also goes into the
    // hero's price. A blessed wand strikes most gently with 6 to 24, a cursed one hardest with 12
    // to 96.
    const int damage = status == kStatusBlessed  ? RollDice("6d4")
                       : status == kStatusCursed ? RollDice("12d8")
                                                 : RollDice("8d6");
    PrintMessage("An ominous power spreads from the wand!");
    int count = 0;
    bool seen = false;
    // The radius is in doubled units, so 8 means 4 squares each way. The loops cover a block of 9
    // by 9, from which the distance test then cuts the corners.
    const int reach = kDestructionRadius / 2;
    for (int x = Player.pcx - reach; x <= Player.pcx + reach; ++x)
        for (int y = Player.pcy - reach; y <= Player.pcy + reach; ++y) {
            if (!IsOnMap(x, y) || !WithinRangeOfPc(x, y, kDestructionRadius)) continue;
            // Asked before the square is changed, so that it is about what the hero could see
            // standing there.
            const bool inView = IsInView(x, y);
            const int tile = TileAt(x, y);
            // A door that is already broken is passed over and adds nothing to the price.
            if (IsDoorTile(x, y) && tile != kTileBrokenDoor) {
                PlaceTile(x, y, kTileBrokenDoor);
                ++count;
                seen = seen || inView;
            } else if (tile == kTileRoomWall || tile == kTilePermanentWall || tile == kTileRock) {
                PlaceTile(x, y, FloorOf(x, y));
                ++count;
                seen = seen || inView;
            }
            if (CurrentLevelType() == kLevelTypeGreatVault && FeatureAt(x, y) == kFeatureLeverUp) {
                PlaceFeature(x, y, kFeatureNone);
                if (inView) PrintMessage("The lever is torn away!");
                count += kDestroyedLeverWeight;
                seen = seen || inView;
            }
            Monster* m = MonsterMapAt(x, y);
            if (m == nullptr) continue;
            // Kept because the damage may delete the record; after it the monster may only be
            // found again by this number.
            const int32_t id = m->id;
            if (IsMonsterVisible(m)) {
                seen = true;
                // The outcome is foretold from the hit points before the damage is dealt, while
                // the monster can still be named. This fits because the damage is dealt without
                // regard to its protection.
                if (m->hitPoints <= damage)
                    PrintMessage("%s falls dead!", MonsterNameCapitalised(m));
                else
                    PrintMessage("%s is hit by the blast.", MonsterNameCapitalised(m));
            }
            DamageMonsterIgnoringPV(x, y, damage, Source::Hero());
            count += kDestroyedMonsterWeight;
            // Only a survivor found by its id turns on the hero.
            if (Monster* survivor = FindMonsterById(id)) {
                survivor->attitude = kAttitudeAggravated;
                survivor->replan = 1;
                MonsterAttackedAlarm(survivor, Source::Hero());
            }
        }
    if (seen) PrintMessage("The energy destroys everything around you!");
    // With a roll of 28, ten broken squares and two monsters the amount is 28 + 10 + 4 = 42. If
    // the hero has no power points it is tripled to 126.
    int amount = damage + count;
    if (MaxPowerPoints() == 0 || CurrentPowerPoints() == 0) amount *= 3;
    PrintYouMessage("feel weak in body and spirit.");
    // Set just before the hurt, so a hero who dies of it is recorded with the right cause and not
    // one left from earlier.
    SetDeathCause("died of exhaustion using a wand of destruction");
    HurtPlayer(amount);
    AddPowerPoints(amount);
    // An amount of 42 lowers the maximum by 42 / 20 = 2. Below 20 the division would give 0, so at
    // least one point is taken each time.
    AddMaxPowerPointsBonus(-std::max(1, amount / kDestructionPowerShare));
    if (wand != nullptr) IdentifyItem(wand);
}

int32_t ParseWandEnergy(const char* text, int32_t powerPoints) {
    if (text == nullptr) return 0;
    const char* end = text + std::strlen(text);
    if (text == end) return 0;
    // Digits alone are let through, so a sign, a blank or a letter makes the whole answer void.
    // The conversion by itself would accept a minus and would stop quietly at the first letter.
    for (const char* p = text; p != end; ++p)
        if (*p < '0' || *p > '9') return 0;
    int32_t value = 0;
    const auto [stop, error] = std::from_chars(text, end, value);
    // A number too large for 32 bits is reported as an error and counts as 0, instead of wrapping
    // to some small value.
    if (error != std::errc() || stop != end) return 0;
    // With 30 power points "12" and "012" both give 12, while "0" and "31" give 0. Too much is
    // refused, not cut down to what he has.
    return value >= 1 && value <= powerPoints ? value : 0;
}

}  // namespace varn
