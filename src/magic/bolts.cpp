/*
 * Sends magic out from the hero or a monster: bolts that do damage, beams with special effects and
 * balls that fill an area, along with the drawing and erasing of paths. FireBolt and
 * FireEffectBeam give WalkLine a step function that treats each square in a fixed order: ground
 * first, then the hero, then blocked ground, then a monster. A Source names a monster by id, and
 * pointers are looked up again after damage, since any hit may remove a monster. The ball spells
 * end in ExplodeBall, which draws, harms and redraws in separate passes.
 */
#include "magic/bolts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/core_services.h"
#include "core/curses_layer.h"
#include "core/fatal.h"
#include "core/format.h"
#include "core/helpers.h"
#include "core/print.h"
#include "dungeon/hives.h"
#include "dungeon/level_events.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/line_walker.h"
#include "dungeon/square_marks.h"
#include "dungeon/visibility.h"
#include "items/inventory.h"
#include "items/item_decay.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "magic/spells.h"
#include "monsters/monster_conditions.h"
#include "monsters/monster_damage.h"
#include "monsters/monster_list.h"
#include "monsters/monster_memory.h"
#include "monsters/monster_names.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_stats.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/alignment.h"
#include "player/attributes.h"
#include "player/class_rules.h"
#include "player/conditions.h"
#include "player/player.h"
#include "world/shops.h"

namespace varn {

namespace {

bool IsPlayerSquare(int x, int y) { return x == Player.pcx && y == Player.pcy; }

// The square the lines of the source start from; false for a monster that is
// gone.
bool SourceSquare(Source from, int& x, int& y) {
    if (from.IsHero()) {
        x = Player.pcx;
        y = Player.pcy;
        return true;
    }
    // Any other kind of source has no square, and asking for one is a caller's mistake that ends
    // the game. A monster that has died meanwhile is no mistake: the function returns false and no
    // line is walked.
    if (!from.IsMonster()) FatalError("A line needs the hero or a monster to start from (source kind %d).",
                                      static_cast<int>(from.kind));
    const Monster* m = FindMonsterById(from.monsterId);
    if (m == nullptr) return false;
    x = m->x;
    y = m->y;
    return true;
}

// The level a monster's resistance is rolled against: the hero's, or that of
// the monster that sent the magic (0 once it is gone).
int SenderLevel(Source from) {
    if (from.IsHero()) return Player.pcl;
    const Monster* sender = FindMonsterById(from.monsterId);
    return sender != nullptr ? MonsterLevel(sender) : 0;
}

// The engines' dice texts come from the game's own callers and hold at most
// one %d, the remaining range. It is filled in here, so that the text itself
// never acts as a format.
int RollRangeDice(const char* dice, int remaining) {
    // Turns a text such as "%dd6" with 5 squares remaining into "5d6" and rolls that. A text
    // without %d is rolled as it stands, whatever the distance.
    char text[80];
    size_t n = 0;
    bool filled = false;
    for (const char* p = dice; *p != '\0'; ++p) {
        // Tested before every character. Twelve bytes are the most one step can need: the longest
        // int, -2147483648, has 11 characters, and the terminator takes one more.
        if (n + 12 >= sizeof text) FatalError("The dice text of a bolt is too long (%s).", dice);
        if (p[0] == '%' && p[1] == 'd' && !filled) {
            n += FormatInto(text + n, sizeof text - n, "%d", remaining);
            filled = true;
            // Steps over the 'd' of %d; the loop itself steps over the '%'. Without this the
            // letter would be copied after the number, and "%dd6" would become "5dd6".
            ++p;
        } else if (p[0] == '%') {
            // Reached by a second %d as well, because `filled` is already set by then.
            FatalError("The dice text of a bolt holds a stray '%%' (%s).", dice);
        } else {
            text[n++] = *p;
        }
    }
    text[n] = '\0';
    return RollDice("%s", text);
}

// Picks the way a bolt hurts the hero: these four elements go through HurtPlayerByElement, and the
// rest, Element::None included, through HurtPlayer.
bool HurtsThroughResistance(Element element) {
    return element == Element::Fire || element == Element::Shock || element == Element::Acid ||
           element == Element::Cold;
}

// Overrides whatever attitude the monster had, peaceful ones and companions included. TurnsOn is
// more selective.
void Aggravate(Monster* m) {
    m->attitude = kAttitudeAggravated;
    m->replan = 1;
}

// A monster caught by another's blast turns on the one who set it off.
void TurnsOn(Monster* m, int32_t sourceId) {
    // Only these three attitudes become aggravated. A peaceful monster or a companion keeps its
    // attitude, yet it still gets the goal and the tactic of attacking the sender.
    if (m->attitude == kAttitudeAmbushing || m->attitude == kAttitudeStandard ||
        m->attitude == kAttitudeSlightlyAggravated)
        m->attitude = kAttitudeAggravated;
    m->goal = kGoalAttack;
    m->goalTimer = -1;
    m->goalTarget = sourceId;
    m->tactic = kTacticAttack;
    m->tacticTimer = -1;
    m->tacticTarget = sourceId;
}

// A monster the magic of the source hurt or angered: the hero's makes it his
// enemy; another monster's makes it that monster's (its own leaves it be).
void TakesOffence(Monster* m, Source from) {
    if (from.IsHero())
        Aggravate(m);
    else if (!from.IsMonster(m->id))
        TurnsOn(m, from.monsterId);
}

bool IsPeacefulShopkeeper(const Monster* m) {
    return m->type == kMonsterShopkeeper && m->attitude == kAttitudePeaceful;
}

// The keeper pays the hero back, unless he did not see who it was.
void KeeperTakesOffence() {
    // The alignment changes whether or not the keeper noticed who did it; being overlooked only
    // keeps him from turning hostile.
    ChangeAlignment(kHarmingShopkeeperAlignment);
    if (!(IsInvisible() && ShopkeeperOverlooksPlayer())) ShopkeeperTurnsHostile();
}

// A monster that shrugged off magic meant for it turns on the sender; the
// hero hears about it.
void ResistsAndTakesOffence(Monster* m, Source from, const char* subject, bool seen) {
    if (seen) {
        PrintMessage("%s ignores the %s.", MonsterNameCapitalised(m), subject);
        // The keeper is tested for peace before TakesOffence below, which would already have
        // changed his attitude. A monster that is aggravated already gets no second message of
        // anger.
        if (from.IsHero() && IsPeacefulShopkeeper(m)) {
            PrintMessage("%s says: \"I don't like that!\"", MonsterNameCapitalised(m));
            KeeperTakesOffence();
        } else if (from.IsHero() && m->attitude != kAttitudeAggravated) {
            if (IsDeaf())
                PrintMessage("%s gets angry.", MonsterNameCapitalised(m));
            else
                PrintMessage("%s %s in rage!", MonsterNameCapitalised(m), MonsterSoundVerb(m));
        }
    }
    // Runs for unseen monsters too: the hero is told nothing, but the monster takes offence all
    // the same.
    TakesOffence(m, from);
}

// A bolt or beam on a square it cannot fly through: a wall turns it (when it
// bounces) or ends it, a door swallows it, other blocked ground lets it pass.
// False when it ends there.
bool MeetsBlockedSquare(LineStep& at, const char* subject, bool bounces) {
    const int x = at.x, y = at.y;
    const int tile = TileAt(x, y);
    if (IsWallTileCode(tile)) {
        if (!bounces) return false;
        if (IsInView(x, y))
            PrintMessage("The %s bounces!", subject);
        else if (!IsDeaf())
            PrintYouMessage("hear a strange buzzing sound.");
        // Turning can change the step's position, which is why callers read at.x and at.y afresh
        // after this function instead of the x and y they saved before it.
        at.Turn();
    } else if (IsClosedDoorTileCode(tile)) {
        if (IsInView(x, y))
            PrintMessage("The %s vanishes with a hiss.", subject);
        else if (!IsDeaf())
            PrintYouMessage("hear a hiss.");
        return false;
    }
    return true;
}

// ---- Bolts ----

struct BoltShot {
    Source from;
    // Only a reference, so a shot must not outlive the Bolt handed to FireBolt.
    const Bolt& bolt;
    // Squares left to fly, set anew on every step. It fills the %d of the dice text, so a bolt
    // with such a text weakens with distance: "%dd6" rolls 5d6 with 5 squares left and 2d6 with 2.
    int remaining;
};

void BoltHitsPlayer(const BoltShot& shot) {
    const Bolt& bolt = shot.bolt;
    PrintMessage("The %s hits you!", bolt.name);
    const char* article = StartsWithVowel(bolt.name) ? "an" : "a";
    // The cause of death is set before the damage is dealt, since the damage may kill. A sender
    // that no longer exists is left out of the text instead of being looked up for a name.
    if (shot.from.IsHero()) {
        SetDeathCause("killed %sself with %s %s", ObjectPronoun(), article, bolt.name);
    } else if (const Monster* sender = FindMonsterById(shot.from.monsterId); sender != nullptr) {
        SetDeathCause("was killed by %s %s from %s", article, bolt.name, MonsterNameInDeathCause(sender));
    } else {
        SetDeathCause("was killed by %s %s", article, bolt.name);
    }
    const int damage = RollRangeDice(bolt.dice, shot.remaining);
    if (HurtsThroughResistance(bolt.element))
        HurtPlayerByElement(damage, bolt.element);
    else
        HurtPlayer(damage);
    // Carried items suffer the same amount that was rolled for the hero. A bolt without an element
    // leaves them alone.
    if (bolt.element != Element::None) DamageCarriedItems(bolt.element, damage);
}

void BoltHitsMonster(Monster* m, int x, int y, const BoltShot& shot) {
    const Bolt& bolt = shot.bolt;
    const bool byHero = shot.from.IsHero();
    // Saved because the damage below may remove the monster, after which `m` can be used only once
    // it has been found again by id.
    const int32_t id = m->id;
    // Set before the copy is made, so that the copy given to PlayerKillsMonster carries the mark
    // as well.
    if (byHero) SetMonsterFlag2(m, kMonster2HarmedByPlayer);
    const bool visible = IsMonsterVisible(m);
    if (visible)
        PrintMessage("%s is hit by the %s.", MonsterNameCapitalised(m), bolt.name);
    else if (IsInView(x, y))
        PrintMessage("The %s seems to hit something.", bolt.name);
    else if (!IsDeaf())
        PrintMessage("You hear a buzzing sound.");

    // Lightning feeds the walking plant instead of hurting it.
    if (m->type == kMonsterWalkingPlant && bolt.element == Element::Shock) {
        if (visible) PrintMessage("%s grows!", MonsterNameCapitalised(m));
        const int gain = RollRangeDice(bolt.dice, shot.remaining);
        // The maximum rises by the same gain, so none of it is lost to a cap: a plant at 20 of 30
        // that gains 12 stands at 32 of 42. It takes offence nevertheless.
        m->hitPoints = SaturatingAdd(m->hitPoints, gain);
        m->maxHitPoints = SaturatingAdd(m->maxHitPoints, gain);
        TakesOffence(m, shot.from);
        return;
    }
    // Resisting is all or nothing: a monster that resists takes no damage, and no dice are rolled
    // for it.
    if (MonsterResists(m, SenderLevel(shot.from))) {
        ResistsAndTakesOffence(m, shot.from, bolt.subject, visible);
        return;
    }
    // A snapshot from before the blow. After a death it supplies the name and type for the
    // messages, PlayerKillsMonster and the hive, and for a survivor it tells the attitude held
    // before.
    Monster copy = *m;
    copy.isCopy = 1;
    const int damage = RollRangeDice(bolt.dice, shot.remaining);
    // True means the monster died. The hero's kill is credited through the copy; a monster's kill
    // gets the message only.
    if (ElementalDamageMonsterIgnoringPV(x, y, bolt.element, damage, shot.from)) {
        if (IsMonsterVisible(&copy)) PrintMessage("%s is killed.", MonsterNameCapitalised(&copy));
        if (byHero) {
            PlayerKillsMonster(&copy);
            AlarmHive(copy.type, shot.from);
        }
        return;
    }
    m = FindMonsterById(id);
    // The monster may be gone although the damage did not report a death, and then nobody is left
    // to take offence.
    if (m == nullptr) return;
    // How it takes the blow depends on how it stood before it (the damage
    // itself may already have turned a keeper).
    if (IsMonsterVisible(m) && byHero) {
        if (IsPeacefulShopkeeper(&copy)) {
            if (IsInView(x, y)) PrintMessage("%s is caught by the blow!", MonsterNameCapitalised(m));
            KeeperTakesOffence();
        } else if (copy.attitude != kAttitudeAggravated && !IsDeaf()) {
            PrintMessage("%s %s in anger!", MonsterNameCapitalised(m), MonsterSoundVerb(m));
        }
    }
    // The survivor remembers who hurt it.
    if (byHero) SetMonsterFlag2(m, kMonster2HarmedByPlayer);
    TakesOffence(m, shot.from);
}

// ---- Beams ----

void BeamHitsPlayer(Source from, const Beam& beam, const char* name) {
    const int value1 = beam.value1, value2 = beam.value2;
    PrintMessage("The %s hits you!", name);
    switch (beam.effect) {
        case BeamEffect::Poison:
            // Resistance prevents the poison altogether; no roll is made for it.
            if (HasProperty(kResistPoison) || ClassRuleHolds(ClassRule::AssassinPoisonProof)) {
                PrintMessage("Your stomach burns for a moment.");
            } else {
                AddPoison(value1, value2);
                PrintYouMessage("are poisoned!");
            }
            break;
        case BeamEffect::Stun:
            // The roll goes from 0 to value2 - 1 and the hero resists when it does not exceed his
            // willpower. With a value2 of 20 and a willpower of 12, rolls 0 to 12 resist, which is
            // 13 in 20. A value2 below 1 counts as a roll of 0, so Random is not called with an
            // empty range. value1 is how much stun is added.
            if (HasProperty(kResistBlows) || (value2 >= 1 ? Random(value2) : 0) <= EffectiveAttribute(kWillpower)) {
                PrintYouMessage("feel a slight headache.");
            } else {
                AddStunTimer(value1);
                PrintYouMessage("are stunned!");
            }
            break;
        case BeamEffect::Death:
            if (from.IsHero()) SetDeathCause("killed %sself with a death ray", ObjectPronoun());
            if (HasProperty(kResistDeathRay)) {
                PrintYouMessage("get cold feet for a moment.");
            } else {
                // A ray that bounced can cross the hero's square again, and the message is not
                // repeated for a hero who is dead already.
                if (!HeroIsDead()) PrintYouMessage("die on the spot!");
                KillHero("had %s life drained by a death ray", PossessivePronoun());
            }
            break;
        case BeamEffect::Paralysis:
            // Here value1 is the range of the roll and value2 the paralysis added. A roll up to
            // the hero's toughness saves him, as does the property or the amulet, without regard
            // to the roll.
            if (HasProperty(kResistParalysis) ||
                (value1 >= 1 ? Random(value1) : 0) <= EffectiveAttribute(kToughness) ||
                TypeAtBodyPart(kSlotNeck) == kItemAmuletOfFreeAction) {
                PrintYouMessage("feel some stiffness in your limbs.");
            } else {
                PrintYouMessage("are paralysed!");
                AddParalysis(value2);
            }
            break;
        default:
            // Effects without a case above, Web among them, stop the game here, so a web beam must
            // not be sent across the hero's square.
            FatalError("The pc can't be hit by wand effects of type '%c'.", static_cast<char>(beam.effect));
    }
}

bool BeamResisted(const Monster* m, Source from, BeamEffect effect, int value1) {
    // Nothing shrugs off a web by resistance. The monsters and squares it cannot hold are sorted
    // out in BeamHitsMonster.
    if (effect == BeamEffect::Web) return false;
    // General resistance to magic comes first and holds for the remaining effects; only a monster
    // that fails it gets the test that belongs to the effect.
    if (MonsterResists(m, SenderLevel(from))) return true;
    switch (effect) {
        case BeamEffect::Death:
            return MonsterIsOfKind(m, kKindLifelessMask) != 0 || MonsterSpecialDefense(m, kDefenseResistsDeathRay) != 0;
        case BeamEffect::Poison: return MonsterIsOfKind(m, kKindLifelessMask) != 0;
        case BeamEffect::Stun:
        // If level and bonus add up to 10 and value1 is 20, rolls 0 to 10 of 0 to 19 resist, which
        // is 11 in 20. A value1 below 1 counts as a roll of 0.
        case BeamEffect::Paralysis: return (value1 >= 1 ? Random(value1) : 0) <= MonsterLevel(m) + kBeamResistLevelBonus;
        default: return false;
    }
}

// The beam's effect on the monster at (x, y); true when the player saw it.
bool BeamHitsMonster(Monster* m, int x, int y, Source from, const Beam& beam, const char* name) {
    const BeamEffect effect = beam.effect;
    const int value1 = beam.value1, value2 = beam.value2;
    const bool byHero = from.IsHero();
    if (byHero) SetMonsterFlag2(m, kMonster2HarmedByPlayer);
    const bool inView = IsInView(x, y);
    // inView speaks of the square and `seen` of the monster on it. An invisible monster on a
    // visible square is hit "something" in the message, and its poisoning, paralysis or stun goes
    // unreported.
    const bool seen = inView && !IsUnseenInvisibleMonsterAt(x, y);
    if (inView) {
        if (seen)
            PrintMessage("%s is hit by the %s.", MonsterNameCapitalised(m), name);
        else
            PrintMessage("The %s seems to hit something.", name);
    } else if (!IsDeaf()) {
        PrintMessage(effect == BeamEffect::Web ? "You hear a soft rustle." : "You hear a sharp crackle.");
    }

    if (BeamResisted(m, from, effect, value1)) {
        ResistsAndTakesOffence(m, from, name, seen);
        WakeMonstersNear(x, y);
        // A resisted beam showed no effect, so it returns false even when the hero watched the
        // monster shrug it off.
        return false;
    }
    switch (effect) {
        case BeamEffect::Death: {
            if (inView) PrintMessage("%s dies at once!", MonsterNameCapitalised(m));
            WakeMonstersNear(x, y);
            if (!byHero) {
                // The sender may be gone by now, in which case a null killer is passed on.
                KillMonsterByEffect(FindMonsterById(from.monsterId), x, y);
                return inView;
            }
            Monster copy = *m;
            copy.isCopy = 1;
            PlayerKillsMonster(&copy);
            AlarmHive(copy.type, from);
            // The calls above may have removed the monster already, or another may stand there, so
            // the square is checked for the same id before anything on it is killed.
            if (MonsterMapAt(x, y) != nullptr && MonsterMapAt(x, y)->id == copy.id) KillMonsterAt(x, y, from);
            return inView;
        }
        case BeamEffect::Poison:
            PoisonMonster(m, value1, value2);
            if (byHero) SetMonsterFlag(m, kMonsterHarmedByPlayer);
            WakeMonstersNear(x, y);
            if (seen) PrintMessage("%s is poisoned.", MonsterNameCapitalised(m));
            return seen;
        case BeamEffect::Paralysis:
            ParalyseMonster(m, value2);
            if (seen) PrintMessage("%s is paralysed.", MonsterNameCapitalised(m));
            return seen;
        case BeamEffect::Stun:
            WakeMonstersNear(x, y);
            StunMonster(m, value2);
            if (seen) PrintMessage("%s is stunned.", MonsterNameCapitalised(m));
            return seen;
        case BeamEffect::Web: {
            // The web beam leaves a monster free on a square that holds
            // anything but the web it spun there itself: stairs, an altar.
            const int feature = FeatureAt(x, y);
            // Either ability frees a monster from the web. The bits are kept, so that the monster
            // memory can record which one the hero has just witnessed.
            const uint32_t free = MonsterSpecialDefense(m, kDefensePassesWalls | kDefenseWalksOnWebs);
            if (feature != kFeatureNone && feature != kFeatureWeb) {
                if (inView) PrintMessage("%s ignores the web.", MonsterNameCapitalised(m));
            } else if (free != 0) {
                if (inView) PrintMessage("%s ignores the web.", MonsterNameCapitalised(m));
                // A monster with both abilities has only its passing through walls recorded.
                if (IsMonsterVisible(m))
                    RecordMonsterResistance(m, (free & kDefensePassesWalls) ? kDefensePassesWalls : kDefenseWalksOnWebs);
            } else {
                // A web that lies here already, perhaps spun by this very beam a moment ago, is
                // used as it is.
                if (feature != kFeatureWeb) PlaceFeature(x, y, kFeatureWeb);
                m->webTimer = 1;
                if (inView) PrintMessage("%s is caught in the web.", MonsterNameCapitalised(m));
                WakeMonstersNear(x, y);
            }
            // A web does not count as an effect seen, whether it held the monster or not.
            return false;
        }
    }
    return false;
}

// ---- Balls ----

struct BallLook {
    // The colours are mixed square by square: the first is drawn one time in three, and the other
    // two share the rest evenly.
    int colours[3];
    const char* name;        // after "You are engulfed by"
    // A complete clause that is passed to SetDeathCause as it stands.
    const char* deathCause;
};

BallLook BallLookOf(Element element) {
    switch (element) {
        case Element::Fire: return {{kColorYellow, kColorRed, kColorLightRed}, "a roaring fire", "was burnt to ashes in an explosion"};
        case Element::Shock:
            return {{kColorYellow, kColorLightRed, kColorWhite}, "ball lightning", "was killed by ball lightning"};
        case Element::Acid: return {{kColorLightGreen, kColorGreen, kColorBlue}, "streams of acid", "was dissolved by acid rain"};
        case Element::Cold:
            return {{kColorWhite, kColorLightBlue, kColorBlue}, "an icy whirlwind", "was frozen to death by an ice storm"};
        // Balls exist only for the four elements above. Any other one ends the game here, and
        // since ExplodeBall asks for the look first, nothing has been drawn or harmed by then.
        default: FatalError("Illegal ball damage type (%d).", static_cast<int>(element));
    }
}

// Squares at exactly the radius belong to the ball. The hero's own square is left out when he is
// the caster, which keeps him and the items under him unharmed.
bool InBall(int x, int y, int cx, int cy, int radius, int32_t casterId) {
    if (Distance(x, y, cx, cy) > radius) return false;
    return !(casterId == kBallByHero && IsPlayerSquare(x, y));
}

// The bounds of the ball's area on the map, for the loops over it.
struct Area {
    int x0, x1, y0, y1;
};
// A box clipped to the map. A ball of radius 5 at (1, 10) has a reach of 5 / 2 + 1 = 3, giving
// columns 0 to 4 and rows 7 to 13 on a map large enough. InBall decides within the box, and
// squares outside it are never tried, so a change to how Distance measures needs a change here
// too.
Area BallArea(int cx, int cy, int radius) {
    const int reach = std::max(0, radius / 2) + 1;
    return {std::max(0, cx - reach), std::min(MapWidth() - 1, cx + reach), std::max(0, cy - reach),
            std::min(MapHeight() - 1, cy + reach)};
}

void BallChangesTerrain(int x, int y, int cx, int cy, int radius, Element element) {
    const int feature = FeatureAt(x, y);
    // Every element but cold clears bushes and webs, whereas melting ice below takes fire.
    if (element != Element::Cold) {
        const bool bush = feature >= kFeatureFloweringBush && feature <= kFeatureBush3;
        if (bush || feature == kFeatureWeb) {
            PlaceFeature(x, y, kFeatureNone);
            if (IsInView(x, y)) PrintMessage(bush ? "The bush burns to ashes." : "The web burns to ashes.");
        }
    }
    if (element == Element::Fire && TileAt(x, y) == kTileIce) {
        PlaceTile(x, y, kTileWater);
        if (IsInView(x, y)) PrintMessage("The ice melts.");
    } else if (element == Element::Cold && TileAt(x, y) == kTileWater &&
               Distance(x, y, cx, cy) <= std::max(kBallFreezingRadius, radius / 3)) {
        // Only water near the centre freezes: the limit is kBallFreezingRadius or a third of the
        // radius, whichever is larger. A radius of 30 freezes out to a distance of at least 10.
        ChangeTile(x, y, kTileIce);
        if (IsInView(x, y)) PrintMessage("The water freezes.");
    }
}

void BallCatchesMonster(Monster* m, int x, int y, int damage, int byHero, Element element, Source source) {
    const int32_t id = m->id;
    // Compared after the damage, so that a survivor who lost nothing does not cry out in agony.
    const int32_t hitPointsBefore = m->hitPoints;
    if (!source.IsMonster()) SetMonsterFlag(m, kMonsterSeesInvisiblePlayer);
    // Taken before the attitude changes below, so PlayerKillsMonster sees how the monster stood
    // before the blast and not the anger it caused.
    Monster copy = *m;
    copy.isCopy = 1;
    if (source.IsMonster() && source.monsterId != id) {
        // A blast sent by another monster sets the two against each other and leaves the hero's
        // alignment alone. The other branch deals with blasts that have no other monster behind
        // them.
        TurnsOn(m, source.monsterId);
    } else {
        if (byHero) SetMonsterFlag2(m, kMonster2HarmedByPlayer);
        if (m->attitude == kAttitudeAmbushing || m->attitude == kAttitudePeaceful) {
            // The alignment is charged before Aggravate, which erases the peaceful attitude it
            // depends on.
            if (m->attitude == kAttitudePeaceful && byHero) ChangeAlignment(kCatchingPeacefulAlignment);
            if (IsInView(x, y)) PrintMessage("%s is caught in the blast!", MonsterNameCapitalised(m));
            if (m->type == kMonsterShopkeeper && !(IsInvisible() && CurrentDepth() <= kShopkeeperOverlooksBallDepth))
                ShopkeeperTurnsHostile();
            Aggravate(m);
        } else if (m->attitude == kAttitudeCompanion && byHero) {
            if (!IsDeaf()) PrintMessage("%s %s in rage!", MonsterNameCapitalised(m), MonsterSoundVerb(m));
            ChangeAlignment(kCatchingCompanionAlignment);
            // A companion becomes only slightly aggravated, not fully hostile like the peaceful
            // monsters above.
            m->attitude = kAttitudeSlightlyAggravated;
            m->replan = 1;
        }
    }
    if (ElementalDamageMonsterIgnoringPV(x, y, element, damage, source)) {
        if (IsInView(x, y)) {
            if (IsDeaf())
                PrintMessage("%s is engulfed by the blast.", MonsterNameCapitalised(&copy));
            else
                PrintMessage("%s %s one last time before the blast consumes %s.",
                             MonsterNameBesidePronounCapitalised(&copy), MonsterSoundVerb(&copy),
                             MonsterObjectPronoun(&copy));
        }
        if (byHero) {
            PlayerKillsMonster(&copy);
            AlarmHive(copy.type, source);
        }
        return;
    }
    // Looked up again, since `m` may no longer be valid after the damage.
    m = FindMonsterById(id);
    if (m != nullptr && IsMonsterVisible(m) && m->hitPoints < hitPointsBefore) {
        if (IsDeaf())
            PrintMessage("%s twitches in agony.", MonsterNameCapitalised(m));
        else
            PrintMessage("%s %s in agony.", MonsterNameCapitalised(m), MonsterSoundVerb(m));
    }
}

// Dice and radius grow with the hero. At level 10 there are 10 / 4 + 2 = 4 dice, so with 6 sides
// and no effectivity the damage is 4d6+10; a willpower of 24 gives a radius of 3. kMinBallDice and
// kMinBallRadius replace smaller results. Effectivity adds to the flat bonus only, not to the
// number of dice.
void BallAroundPc(Element element, int sides, int32_t spell, int useEffectivity) {
    const int level = Player.pcl;
    const int count = std::max(kMinBallDice, level / 4 + 2);
    const int radius = std::max(kMinBallRadius, EffectiveAttribute(kWillpower) / 8);
    const int bonus = level + (useEffectivity ? GetSpellEffectivity(spell) : 0);
    ExplodeBall(Player.pcx, Player.pcy, kBallByHero, radius, RollDice("%dd%d+%d", count, sides, bonus), 1, element,
                Source::Hero());
}

}  // namespace

// ---- Bolt ----

void FireBolt(Source from, const Bolt& bolt) {
    if (bolt.range <= 0) return;
    int x0 = 0, y0 = 0;
    if (!SourceSquare(from, x0, y0)) return;
    // The pause is read once: the option does not change while a bolt flies.
    const int pause = bolt.range <= kBoltPausedRange ? AnimationDelayHundredths() : 0;
    const Element element = bolt.element;
    BoltShot shot{from, bolt, 0};
    WalkLine(Line{.x = x0, .y = y0, .direction = bolt.direction, .range = bolt.range}, [&](LineStep& at) {
        // The square as it was entered. After a bounce the step may stand elsewhere, so the
        // monster lookup at the end uses at.x and at.y.
        const int x = at.x, y = at.y;
        // Updated first, because each roll on this square, for items, hero or monster, reads it.
        shot.remaining = at.left;
        WakeMonstersNear(x, y);
        if (element != Element::None && HasItemsAt(x, y))
            DamageItemsAt(x, y, element, RollRangeDice(bolt.dice, shot.remaining));
        const bool passable = IsPassable(x, y);
        if (passable && ShowFlyingGlyph(x, y, BoltGlyph(at.direction), bolt.colour)) Delay(pause);

        if (element == Element::Fire) {
            if (TileAt(x, y) == kTileIce) {
                PlaceTile(x, y, kTileWater);
                if (IsInView(x, y)) PrintMessage("The ice melts.");
            }
            if (FeatureAt(x, y) == kFeatureWeb) {
                PlaceFeature(x, y, kFeatureNone);
                MarkSquare(x, y);
                if (IsInView(x, y)) PrintMessage("The web burns up.");
            }
        } else if (element == Element::Cold && at.count == 1 && TileAt(x, y) == kTileWater) {
            // Only the first square of the flight can freeze, so a cold bolt does not lay a bridge
            // of ice across a lake.
            ChangeTile(x, y, kTileIce);
            if (IsInView(x, y)) PrintMessage("The water freezes.");
        }

        // The hero is dealt with before the blocked-ground test and the monster after it, so a
        // bolt that ends at a wall or door reaches no monster there.
        if (IsPlayerSquare(x, y)) BoltHitsPlayer(shot);

        if (!passable && !MeetsBlockedSquare(at, bolt.subject, bolt.bounces)) return false;

        if (Monster* m = MonsterMapAt(at.x, at.y)) BoltHitsMonster(m, at.x, at.y, shot);
        return true;
    });
}

// ---- Beam ----

int FireEffectBeam(Source from, const Beam& beam) {
    // A missing or empty name becomes "ray", so the messages below always have a word to print.
    const char* name = beam.name == nullptr || *beam.name == '\0' ? "ray" : beam.name;
    if (beam.range <= 0) return 0;
    int x0 = 0, y0 = 0;
    if (!SourceSquare(from, x0, y0)) return 0;
    const int pause = beam.range <= kBeamPausedRange ? AnimationDelayHundredths() : 0;
    int seen = 0;
    WalkLine(Line{.x = x0, .y = y0, .direction = beam.direction, .range = beam.range}, [&](LineStep& at) {
        const int x = at.x, y = at.y;
        WakeMonstersNear(x, y);
        const int tile = TileAt(x, y);
        // Webs are spun only on bare room or corridor floor, so stairs, altars, doors and other
        // features are not overwritten.
        if (beam.effect == BeamEffect::Web && FeatureAt(x, y) == kFeatureNone && IsPassable(x, y) &&
            (tile == kTileRoomFloor || tile == kTileCorridor))
            PlaceFeature(x, y, kFeatureWeb);
        const bool passable = IsPassable(x, y);
        if (passable && ShowFlyingGlyph(x, y, BoltGlyph(at.direction), beam.colour)) Delay(pause);

        if (IsPlayerSquare(x, y)) BeamHitsPlayer(from, beam, name);

        // A web beam ends at the first wall, while the other beams bounce.
        if (!passable && !MeetsBlockedSquare(at, name, beam.effect != BeamEffect::Web)) return false;

        if (Monster* m = MonsterMapAt(at.x, at.y))
            if (BeamHitsMonster(m, at.x, at.y, from, beam, name)) seen = 1;
        return true;
    });
    // Stays 1 once the effect on any monster along the way was seen, even if later ones resisted
    // or were out of sight.
    return seen;
}

// ---- Path redraw and ray ----

// With bounce a wall turns the path unseen (by the bolt's own rule for the
// redraw, straight back for the ray) and a closed door ends it; without,
// every square of the range is crossed.
void EraseBoltPath(Source from, int direction, int range, bool bounces) {
    // The wait comes first, so the drawn path stays on the screen for a moment before it is wiped.
    // The screen is refreshed even when the sender has gone and no path can be walked.
    AnimationDelay();
    int x0 = 0, y0 = 0;
    if (SourceSquare(from, x0, y0)) {
        const Line path{.x = x0, .y = y0, .direction = direction, .range = range,
                        .walls = bounces ? LineWalls::TurnOrEnd : LineWalls::Visit};
        // The direction, range and bounce must be those of the flight, or other squares are marked
        // and its glyphs stay behind.
        WalkLine(path, [](const LineStep& at) {
            MarkSquare(at.x, at.y);
            return true;
        });
    }
    RefreshScreen();
}

void AnimateRay(Source from, int direction, int range, bool bounces, int colour) {
    // One glyph serves the whole path, because LineTurn::Back only reverses the ray along the same
    // line. FireBolt has to ask for a new glyph on each step.
    const char glyph = BoltGlyph(direction);
    const int pause = AnimationDelayHundredths();
    int x0 = 0, y0 = 0;
    if (SourceSquare(from, x0, y0)) {
        const Line path{.x = x0, .y = y0, .direction = direction, .range = range,
                        .walls = bounces ? LineWalls::TurnOrEnd : LineWalls::Visit, .turn = LineTurn::Back};
        WalkLine(path, [&](const LineStep& at) {
            if (ShowFlyingGlyph(at.x, at.y, glyph, colour)) Delay(pause);
            return true;
        });
    }
    RefreshScreen();
}

// ---- Ball ----

void ExplodeBall(int x, int y, int32_t casterId, int radius, int damage, int byHero, Element element, Source source) {
    const BallLook look = BallLookOf(element);
    const Area area = BallArea(x, y, radius);

    bool drawn = false;
    for (int i = area.x0; i <= area.x1; ++i)
        for (int j = area.y0; j <= area.y1; ++j) {
            if (!InBall(i, j, x, y, radius, casterId)) continue;
            // Random(3) gives the first colour a third of the squares, and Random(2) splits the
            // rest between the other two.
            const int colour = Random(3) == 0 ? look.colours[0] : look.colours[1 + Random(2)];
            if (ShowFlyingGlyph(i, j, '*', colour)) drawn = true;
        }
    // One pause for the whole ball, and none when no square could be shown to the player.
    if (drawn) Delay(kBallDrawnDelay);

    // The harm is done in a second pass, after the complete ball has been shown. Every victim gets
    // the same damage, rolled once by the caller. On each square the terrain changes first, then
    // items, hero and monster follow.
    for (int i = area.x0; i <= area.x1; ++i)
        for (int j = area.y0; j <= area.y1; ++j) {
            if (!InBall(i, j, x, y, radius, casterId)) continue;
            BallChangesTerrain(i, j, x, y, radius, element);
            if (HasItemsAt(i, j)) DamageItemsAt(i, j, element, damage);
            // InBall already leaves out the hero's square for his own ball, so this is the case of
            // a ball cast by a monster or by nobody.
            if (casterId != kBallByHero && IsPlayerSquare(i, j)) {
                PrintYouMessage("are engulfed by %s!", look.name);
                SetDeathCause("%s", look.deathCause);
                HurtPlayerByElement(damage, element);
                // The carried items are at risk only one time in three, unlike those on the floor,
                // which are damaged on every square.
                if (Random(3) == 0) DamageCarriedItems(element, damage);
            }
            Monster* m = MonsterMapAt(i, j);
            // The monster that cast the ball is spared by its id; everyone else in reach is
            // caught.
            if (m != nullptr && m->id != casterId) BallCatchesMonster(m, i, j, damage, byHero, element, source);
        }

    // Marks the squares for redrawing, which removes the glyphs of the first pass and shows the
    // changed terrain.
    for (int i = area.x0; i <= area.x1; ++i)
        for (int j = area.y0; j <= area.y1; ++j)
            if (InBall(i, j, x, y, radius, casterId) && IsInView(i, j)) MarkSquare(i, j);
    RefreshScreen();
    if (casterId == kBallByHero && element == Element::Fire) AngerLivingTrees(source);
}

// The four spells differ in element, in the sides of their dice and in the spell whose effectivity
// may be added.
void FireBallAroundPc(int useEffectivity) { BallAroundPc(Element::Fire, 6, kFireBallSpell, useEffectivity); }
void AcidBallAroundPc(int useEffectivity) { BallAroundPc(Element::Acid, 9, kAcidBallSpell, useEffectivity); }
void IceBallAroundPc(int useEffectivity) { BallAroundPc(Element::Cold, 7, kIceBallSpell, useEffectivity); }
void LightningBallAroundPc(int useEffectivity) {
    BallAroundPc(Element::Shock, 8, kLightningBallSpell, useEffectivity);
}

// x and y follow the flight, and the ball goes off on the last square reached. That may be the
// square of the monster or obstacle that stopped it, and not the target.
void LaunchFireball(int targetX, int targetY, int useEffectivity) {
    int x = Player.pcx, y = Player.pcy;
    // The line reaches its end within the map's longer side; the range only
    // guards a target that lies off the map.
    const Line flight{.x = x, .y = y, .targetX = targetX, .targetY = targetY, .range = kMaxMapWidth + kMaxMapHeight,
                      .aim = LineAim::Line};
    WalkLine(flight, [&](const LineStep& at) {
        x = at.x;
        y = at.y;
        if (ShowFlyingGlyph(x, y, '*', kColorRed)) {
            AnimationDelay();
            // Marked right after the pause, so the flying glyph leaves no trail behind it.
            MarkSquare(x, y);
        }
        // Returning false ends the flight: at the target, at the first monster, or on the first
        // square that cannot be passed.
        return !((x == targetX && y == targetY) || MonsterAt(x, y) || !IsPassable(x, y));
    });
    const int level = Player.pcl;
    const int effectivity = useEffectivity ? GetSpellEffectivity(kImprovedFireballSpell) : 0;
    const int radius = std::max(kMinBallRadius, EffectiveAttribute(kWillpower) / 8);
    // At level 20 with an effectivity of 5 this is (20 + 5) / 5 + 2 = 7 dice, so 7d8+20. The lower
    // bound of 0 keeps a strongly negative effectivity from producing a negative number of dice.
    const int damage = RollDice("%dd8+%d", std::max(0, (level + effectivity) / 5 + 2), level);
    // Nobody is named as its caster: the hero's own square lies within the
    // blast, and no monster is spared by sharing a caster's id.
    ExplodeBall(x, y, kBallByNobody, radius, damage, 1, Element::Fire, Source::Hero());
}

}  // namespace varn
