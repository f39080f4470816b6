#include "magic/bolts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/curses_layer.h"
#include "core/fatal.h"
#include "core/format.h"
#include "core/helpers.h"
#include "core/print.h"
#include "dungeon/hives.h"
#include "dungeon/level_events.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/lines.h"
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
#include "player/conditions.h"
#include "player/player.h"
#include "world/shops.h"

namespace varn {

namespace {

// Rock and walls turn a bolt back; the other blocked tiles are doors, which
// swallow it, or let it pass.
bool IsWallTileCode(int tile) {
    return tile == kTileRock || tile == kTilePermanentRock || tile == kTileRoomWall || tile == kTilePermanentWall;
}
bool IsClosedDoorTileCode(int tile) {
    return tile == kTileLockedDoor || tile == kTileSecretDoor || tile == kTileClosedDoor || tile == kTileTrappedDoor ||
           tile == kTileFoundTrapDoor;
}

bool IsPlayerSquare(int x, int y) { return x == Player.pcx && y == Player.pcy; }

// The engines' dice texts come from the game's own callers and hold at most
// one %d, the remaining range. It is filled in here, so that the text itself
// never acts as a format.
int RollRangeDice(const char* dice, int remaining) {
    char text[80];
    size_t n = 0;
    bool filled = false;
    for (const char* p = dice; *p != '\0'; ++p) {
        if (n + 12 >= sizeof text) FatalError("The dice text of a bolt is too long (%s).", dice);
        if (p[0] == '%' && p[1] == 'd' && !filled) {
            n += FormatInto(text + n, sizeof text - n, "%d", remaining);
            filled = true;
            ++p;
        } else if (p[0] == '%') {
            FatalError("The dice text of a bolt holds a stray '%%' (%s).", dice);
        } else {
            text[n++] = *p;
        }
    }
    text[n] = '\0';
    return RollDice("%s", text);
}

bool HurtsThroughResistance(Element element) {
    return element == Element::Fire || element == Element::Shock || element == Element::Acid ||
           element == Element::Cold;
}

void Aggravate(Monster* m) {
    m->attitude = kAttitudeAggravated;
    m->replan = 1;
}

bool IsPeacefulShopkeeper(const Monster* m) {
    return m->type == kMonsterShopkeeper && m->attitude == kAttitudePeaceful;
}

// The keeper pays the hero back, unless he did not see who it was.
void KeeperTakesOffence() {
    ChangeAlignment(kHarmingShopkeeperAlignment);
    if (!(IsInvisible() && ShopkeeperOverlooksPlayer())) ShopkeeperTurnsHostile();
}

// A monster that shrugged off magic meant for it turns on the hero.
void ResistsAndTakesOffence(Monster* m, const char* subject, bool seen) {
    if (seen) {
        PrintMessage("%s ignores the %s.", MonsterNameCapitalised(m), subject);
        if (IsPeacefulShopkeeper(m)) {
            PrintMessage("%s says: \"I don't like that!\"", MonsterNameCapitalised(m));
            KeeperTakesOffence();
        } else if (m->attitude != kAttitudeAggravated) {
            if (IsDeaf())
                PrintMessage("%s gets angry.", MonsterNameCapitalised(m));
            else
                PrintMessage("%s %s in rage!", MonsterNameCapitalised(m), MonsterSoundVerb(m));
        }
    }
    Aggravate(m);
}

// A bolt or beam on a square it cannot fly through: a wall turns it (when it
// bounces) or ends it, a door swallows it, other blocked ground lets it pass.
// False when it ends there.
bool MeetsBlockedSquare(int& x, int& y, int& d, const char* subject, bool bounces) {
    const int tile = TileAt(x, y);
    if (IsWallTileCode(tile)) {
        if (!bounces) return false;
        if (IsInView(x, y))
            PrintMessage("The %s bounces!", subject);
        else if (!IsDeaf())
            PrintYouMessage("hear a strange buzzing sound.");
        int bx = x, by = y, bd = d;
        BounceBolt(x, y, d, bx, by, bd);
        x = bx;
        y = by;
        d = bd;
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
    const char* dice;
    const char* name;
    const char* subject;
    Element element;
    int remaining;
};

void BoltHitsPlayer(const BoltShot& bolt) {
    PrintMessage("The %s hits you!", bolt.name);
    SetDeathCause("killed %sself with %s %s", ObjectPronoun(), StartsWithVowel(bolt.name) ? "an" : "a", bolt.name);
    const int damage = RollRangeDice(bolt.dice, bolt.remaining);
    if (HurtsThroughResistance(bolt.element))
        HurtPlayerByElement(damage, bolt.element);
    else
        HurtPlayer(damage);
    if (bolt.element != Element::None) DamageCarriedItems(bolt.element, damage);
}

void BoltHitsMonster(Monster* m, int x, int y, const BoltShot& bolt) {
    const int32_t id = m->id;
    SetMonsterFlag2(m, kMonster2HarmedByPlayer);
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
        const int gain = RollRangeDice(bolt.dice, bolt.remaining);
        m->hitPoints = SaturatingAdd(m->hitPoints, gain);
        m->maxHitPoints = SaturatingAdd(m->maxHitPoints, gain);
        Aggravate(m);
        return;
    }
    if (MonsterResists(m, Player.pcl)) {
        ResistsAndTakesOffence(m, bolt.subject, visible);
        return;
    }
    Monster copy = *m;
    copy.isCopy = 1;
    const int damage = RollRangeDice(bolt.dice, bolt.remaining);
    if (ElementalDamageMonsterIgnoringPV(x, y, bolt.element, damage)) {
        if (IsMonsterVisible(&copy)) PrintMessage("%s is killed.", MonsterNameCapitalised(&copy));
        PlayerKillsMonster(&copy);
        AlarmHive(copy.type);
        return;
    }
    m = FindMonsterById(id);
    if (m == nullptr) return;
    // How it takes the blow depends on how it stood before it (the damage
    // itself may already have turned a keeper).
    if (IsMonsterVisible(m)) {
        if (IsPeacefulShopkeeper(&copy)) {
            if (IsInView(x, y)) PrintMessage("%s is caught by the blow!", MonsterNameCapitalised(m));
            KeeperTakesOffence();
        } else if (copy.attitude != kAttitudeAggravated && !IsDeaf()) {
            PrintMessage("%s %s in anger!", MonsterNameCapitalised(m), MonsterSoundVerb(m));
        }
    }
    // The survivor remembers who hurt it (the hero: it is his bolt).
    SetMonsterFlag2(m, kMonster2HarmedByPlayer);
    Aggravate(m);
}

// ---- Beams ----

void BeamHitsPlayer(BeamEffect effect, int value1, int value2, const char* name) {
    PrintMessage("The %s hits you!", name);
    switch (effect) {
        case BeamEffect::Poison:
            if (HasProperty(kResistPoison) || IsPoisonProofAssassin()) {
                PrintMessage("Your stomach burns for a moment.");
            } else {
                AddPoison(value1, value2);
                PrintYouMessage("are poisoned!");
            }
            break;
        case BeamEffect::Stun:
            if (HasProperty(kResistBlows) || (value2 >= 1 ? Random(value2) : 0) <= EffectiveAttribute(kWillpower)) {
                PrintYouMessage("feel a slight headache.");
            } else {
                AddStunTimer(value1);
                PrintYouMessage("are stunned!");
            }
            break;
        case BeamEffect::Death:
            SetDeathCause("killed %sself with a death ray", ObjectPronoun());
            if (HasProperty(kResistDeathRay)) {
                PrintYouMessage("get cold feet for a moment.");
            } else {
                SetDeathCause("had %s life drained by a death ray", PossessivePronoun());
                if (Player.PlayerHitPoints > 0) PrintYouMessage("die on the spot!");
                Player.PlayerHitPoints = 0;
            }
            break;
        case BeamEffect::Paralysis:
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
            FatalError("The pc can't be hit by wand effects of type '%c'.", static_cast<char>(effect));
    }
}

bool BeamResisted(const Monster* m, BeamEffect effect, int value1) {
    if (effect == BeamEffect::Web) return false;
    if (MonsterResists(m, Player.pcl)) return true;
    switch (effect) {
        case BeamEffect::Death:
            return MonsterIsOfKind(m, kKindLifelessMask) != 0 || MonsterSpecialDefense(m, kDefenseResistsDeathRay) != 0;
        case BeamEffect::Poison: return MonsterIsOfKind(m, kKindLifelessMask) != 0;
        case BeamEffect::Stun:
        case BeamEffect::Paralysis: return (value1 >= 1 ? Random(value1) : 0) <= MonsterLevel(m) + kBeamResistLevelBonus;
        default: return false;
    }
}

// The beam's effect on the monster at (x, y); true when the player saw it.
bool BeamHitsMonster(Monster* m, int x, int y, BeamEffect effect, int value1, int value2, const char* name) {
    SetMonsterFlag2(m, kMonster2HarmedByPlayer);
    const bool inView = IsInView(x, y);
    const bool seen = inView && !IsUnseenInvisibleMonsterAt(x, y);
    if (inView) {
        if (seen)
            PrintMessage("%s is hit by the %s.", MonsterNameCapitalised(m), name);
        else
            PrintMessage("The %s seems to hit something.", name);
    } else if (!IsDeaf()) {
        PrintMessage(effect == BeamEffect::Web ? "You hear a soft rustle." : "You hear a sharp crackle.");
    }

    if (BeamResisted(m, effect, value1)) {
        ResistsAndTakesOffence(m, name, seen);
        WakeMonstersNear(x, y);
        return false;
    }
    switch (effect) {
        case BeamEffect::Death: {
            if (inView) PrintMessage("%s dies at once!", MonsterNameCapitalised(m));
            WakeMonstersNear(x, y);
            Monster copy = *m;
            copy.isCopy = 1;
            PlayerKillsMonster(&copy);
            AlarmHive(copy.type);
            if (MonsterMapAt(x, y) != nullptr && MonsterMapAt(x, y)->id == copy.id) KillMonsterAt(x, y);
            return inView;
        }
        case BeamEffect::Poison:
            PoisonMonster(m, value1, value2);
            SetMonsterFlag(m, kMonsterHarmedByPlayer);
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
            const uint32_t free = MonsterSpecialDefense(m, kDefensePassesWalls | kDefenseWalksOnWebs);
            if (feature != kFeatureNone && feature != kFeatureWeb) {
                if (inView) PrintMessage("%s ignores the web.", MonsterNameCapitalised(m));
            } else if (free != 0) {
                if (inView) PrintMessage("%s ignores the web.", MonsterNameCapitalised(m));
                if (IsMonsterVisible(m))
                    RecordMonsterResistance(m, (free & kDefensePassesWalls) ? kDefensePassesWalls : kDefenseWalksOnWebs);
            } else {
                if (feature != kFeatureWeb) PlaceFeature(x, y, kFeatureWeb);
                m->webTimer = 1;
                if (inView) PrintMessage("%s is caught in the web.", MonsterNameCapitalised(m));
                WakeMonstersNear(x, y);
            }
            return false;
        }
    }
    return false;
}

// ---- The walk of a bolt's path, for the redraw and the harmless ray ----

// Steps from the hero like a bolt: `visit` gets every square on the map that
// the walk crosses; with bounce, walls turn it (by the bounce rule when
// `diagonalBounce`, else straight back) without a visit and doors end it.
template <class Visit>
void WalkBoltPath(int direction, int range, int bounce, bool diagonalBounce, Visit visit) {
    if (range <= 0) return;
    int x = Player.pcx, y = Player.pcy, d = direction;
    int remaining = range - 1;
    while (IsOnMap(x, y)) {
        int nx = x, ny = y;
        StepInDirection(x, y, nx, ny, d);
        x = nx;
        y = ny;
        if (IsOnMap(x, y)) {
            const int tile = TileAt(x, y);
            if (bounce && !IsPassable(x, y) && IsWallTileCode(tile)) {
                if (diagonalBounce) {
                    int bx = x, by = y, bd = d;
                    BounceBolt(x, y, d, bx, by, bd);
                    x = bx;
                    y = by;
                    d = bd;
                } else {
                    d = OppositeDirection(d);
                }
            } else if (bounce && IsClosedDoorTileCode(tile)) {
                break;
            } else {
                visit(x, y, d);
            }
        }
        if (direction == DirectionSelf || --remaining < 0) break;
    }
}

// ---- Balls ----

struct BallLook {
    int colours[3];
    const char* name;        // after "You are engulfed by"
    const char* deathCause;
};

BallLook BallLookOf(Element element) {
    switch (element) {
        case Element::Fire: return {{kColorYellow, kColorRed, kColorLightRed}, "a roaring fire", "burnt to ashes in an explosion"};
        case Element::Shock:
            return {{kColorYellow, kColorLightRed, kColorWhite}, "ball lightning", "killed by ball lightning"};
        case Element::Acid: return {{kColorLightGreen, kColorGreen, kColorBlue}, "streams of acid", "dissolved by acid rain"};
        case Element::Cold:
            return {{kColorWhite, kColorLightBlue, kColorBlue}, "an icy whirlwind", "frozen to death by an ice storm"};
        default: FatalError("Illegal ball damage type (%d).", static_cast<int>(element));
    }
}

bool InBall(int x, int y, int cx, int cy, int radius, int32_t casterId) {
    if (Distance(x, y, cx, cy) > radius) return false;
    return !(casterId == kBallByHero && IsPlayerSquare(x, y));
}

// The bounds of the ball's area on the map, for the loops over it.
struct Area {
    int x0, x1, y0, y1;
};
Area BallArea(int cx, int cy, int radius) {
    const int reach = std::max(0, radius / 2) + 1;
    return {std::max(0, cx - reach), std::min(MapWidth() - 1, cx + reach), std::max(0, cy - reach),
            std::min(MapHeight() - 1, cy + reach)};
}

void BallChangesTerrain(int x, int y, int cx, int cy, int radius, Element element) {
    const int feature = FeatureAt(x, y);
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
        ChangeTile(x, y, kTileIce);
        if (IsInView(x, y)) PrintMessage("The water freezes.");
    }
}

void BallCatchesMonster(Monster* m, int x, int y, int damage, int byHero, Element element) {
    const int32_t id = m->id;
    const int32_t hitPointsBefore = m->hitPoints;
    const int32_t source = DamageSourceMonster();
    if (!DamageSourceIsMonster()) SetMonsterFlag(m, kMonsterSeesInvisiblePlayer);
    Monster copy = *m;
    copy.isCopy = 1;
    if (DamageSourceIsMonster() && source != id) {
        // A monster's blast: the monster caught turns on the one who set it off.
        if (m->attitude == kAttitudeAmbushing || m->attitude == kAttitudeStandard ||
            m->attitude == kAttitudeSlightlyAggravated)
            m->attitude = kAttitudeAggravated;
        m->goal = kGoalAttack;
        m->goalTimer = -1;
        m->goalTarget = source;
        m->tactic = kTacticAttack;
        m->tacticTimer = -1;
        m->tacticTarget = source;
    } else {
        if (byHero) SetMonsterFlag2(m, kMonster2HarmedByPlayer);
        if (m->attitude == kAttitudeAmbushing || m->attitude == kAttitudePeaceful) {
            if (m->attitude == kAttitudePeaceful && byHero) ChangeAlignment(kCatchingPeacefulAlignment);
            if (IsInView(x, y)) PrintMessage("%s is caught in the blast!", MonsterNameCapitalised(m));
            if (m->type == kMonsterShopkeeper && !(IsInvisible() && CurrentDepth() <= kShopkeeperOverlooksBallDepth))
                ShopkeeperTurnsHostile();
            Aggravate(m);
        } else if (m->attitude == kAttitudeCompanion && byHero) {
            if (!IsDeaf()) PrintMessage("%s %s in rage!", MonsterNameCapitalised(m), MonsterSoundVerb(m));
            ChangeAlignment(kCatchingCompanionAlignment);
            m->attitude = kAttitudeSlightlyAggravated;
            m->replan = 1;
        }
    }
    if (ElementalDamageMonsterIgnoringPV(x, y, element, damage)) {
        if (IsInView(x, y)) {
            if (IsDeaf())
                PrintMessage("%s is engulfed by the blast.", MonsterNameCapitalised(&copy));
            else
                PrintMessage("%s %s one last time before the blast consumes %s.", MonsterNameCapitalised(&copy),
                             MonsterSoundVerb(&copy), MonsterObjectPronoun(&copy));
        }
        if (byHero) {
            PlayerKillsMonster(&copy);
            AlarmHive(copy.type);
        }
        return;
    }
    m = FindMonsterById(id);
    if (m != nullptr && IsMonsterVisible(m) && m->hitPoints < hitPointsBefore) {
        if (IsDeaf())
            PrintMessage("%s twitches in agony.", MonsterNameCapitalised(m));
        else
            PrintMessage("%s %s in agony.", MonsterNameCapitalised(m), MonsterSoundVerb(m));
    }
}

void BallAroundPc(Element element, int sides, int32_t spell, int useEffectivity) {
    const int level = Player.pcl;
    const int count = std::max(kMinBallDice, level / 4 + 2);
    const int radius = std::max(kMinBallRadius, EffectiveAttribute(kWillpower) / 8);
    const int bonus = level + (useEffectivity ? GetSpellEffectivity(spell) : 0);
    ExplodeBall(Player.pcx, Player.pcy, kBallByHero, radius, RollDice("%dd%d+%d", count, sides, bonus), 1, element);
}

}  // namespace

// ---- Bolt ----

void FireBolt(int direction, int range, const char* dice, const char* name, const char* subject, Element element,
              int bounce, int colour) {
    if (range <= 0) return;
    // The pause is read once: the option does not change while a bolt flies.
    const int pause = range <= kBoltPausedRange ? AnimationDelayHundredths() : 0;
    BoltShot bolt{dice, name, subject, element, range - 1};
    int x = Player.pcx, y = Player.pcy, d = direction;
    bool firstStep = true;
    while (IsOnMap(x, y)) {
        int nx = x, ny = y;
        StepInDirection(x, y, nx, ny, d);
        x = nx;
        y = ny;
        if (IsOnMap(x, y)) {
            WakeMonstersNear(x, y);
            if (element != Element::None && HasItemsAt(x, y))
                DamageItemsAt(x, y, element, RollRangeDice(dice, bolt.remaining));
            const bool passable = IsPassable(x, y);
            if (passable && ShowFlyingGlyph(x, y, BoltGlyph(d), colour)) Delay(pause);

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
            } else if (element == Element::Cold && firstStep && TileAt(x, y) == kTileWater) {
                ChangeTile(x, y, kTileIce);
                if (IsInView(x, y)) PrintMessage("The water freezes.");
            }

            if (IsPlayerSquare(x, y)) BoltHitsPlayer(bolt);

            if (!passable && !MeetsBlockedSquare(x, y, d, subject, bounce != 0)) break;

            if (Monster* m = MonsterMapAt(x, y)) BoltHitsMonster(m, x, y, bolt);
        }
        firstStep = false;
        if (direction == DirectionSelf || --bolt.remaining < 0) break;
    }
}

// ---- Beam ----

int FireEffectBeam(int direction, int range, int value1, int value2, BeamEffect effect, const char* name, int colour) {
    if (name == nullptr || *name == '\0') name = "ray";
    if (range <= 0) return 0;
    const int pause = range <= kBeamPausedRange ? AnimationDelayHundredths() : 0;
    int seen = 0;
    int x = Player.pcx, y = Player.pcy, d = direction;
    int remaining = range - 1;
    while (IsOnMap(x, y)) {
        int nx = x, ny = y;
        StepInDirection(x, y, nx, ny, d);
        x = nx;
        y = ny;
        if (IsOnMap(x, y)) {
            WakeMonstersNear(x, y);
            const int tile = TileAt(x, y);
            if (effect == BeamEffect::Web && FeatureAt(x, y) == kFeatureNone && IsPassable(x, y) &&
                (tile == kTileRoomFloor || tile == kTileCorridor))
                PlaceFeature(x, y, kFeatureWeb);
            const bool passable = IsPassable(x, y);
            if (passable && ShowFlyingGlyph(x, y, BoltGlyph(d), colour)) Delay(pause);

            if (IsPlayerSquare(x, y)) BeamHitsPlayer(effect, value1, value2, name);

            if (!passable && !MeetsBlockedSquare(x, y, d, name, effect != BeamEffect::Web)) break;

            if (Monster* m = MonsterMapAt(x, y))
                if (BeamHitsMonster(m, x, y, effect, value1, value2, name)) seen = 1;
        }
        if (direction == DirectionSelf || --remaining < 0) break;
    }
    return seen;
}

// ---- Bounce ----

bool IsBoltBlocked(int x, int y) { return !IsPassable(x, y); }

void BounceBolt(int x, int y, int direction, int& outX, int& outY, int& outDirection) {
    if (direction < 0 || direction > 7)
        FatalError("Illegal bounce direction requested (%d, %d -> %d)", x, y, direction);
    outX = x;
    outY = y;
    outDirection = OppositeDirection(direction);
    if (direction % 2 == 0) return;
    const int dx = DirectionDx[direction], dy = DirectionDy[direction];
    const bool sideBlocked = IsBoltBlocked(x - dx, y);   // the square beside it in its row
    const bool aboveBlocked = IsBoltBlocked(x, y - dy);  // and in its column
    if (sideBlocked == aboveBlocked) return;
    // A straight wall: the bolt glances off it, keeping the part of its
    // motion along the wall.
    const int ndx = sideBlocked ? dx : -dx;
    const int ndy = sideBlocked ? -dy : dy;
    if (sideBlocked)
        outX = x - dx;
    else
        outY = y - dy;
    for (int d = 0; d < 8; ++d)
        if (DirectionDx[d] == ndx && DirectionDy[d] == ndy) outDirection = d;
}

// ---- Path redraw and ray ----

void EraseBoltPath(int direction, int range, int bounce) {
    AnimationDelay();
    WalkBoltPath(direction, range, bounce, true, [](int x, int y, int) { MarkSquare(x, y); });
    RefreshScreen();
}

void AnimateRay(int direction, int range, int bounce, int colour) {
    const char glyph = BoltGlyph(direction);
    const int pause = AnimationDelayHundredths();
    WalkBoltPath(direction, range, bounce, false, [&](int x, int y, int) {
        if (ShowFlyingGlyph(x, y, glyph, colour)) Delay(pause);
    });
    RefreshScreen();
}

// ---- Ball ----

void ExplodeBall(int x, int y, int32_t casterId, int radius, int damage, int byHero, Element element) {
    const BallLook look = BallLookOf(element);
    const Area area = BallArea(x, y, radius);

    bool drawn = false;
    for (int i = area.x0; i <= area.x1; ++i)
        for (int j = area.y0; j <= area.y1; ++j) {
            if (!InBall(i, j, x, y, radius, casterId)) continue;
            const int colour = Random(3) == 0 ? look.colours[0] : look.colours[1 + Random(2)];
            if (ShowFlyingGlyph(i, j, '*', colour)) drawn = true;
        }
    if (drawn) Delay(kBallDrawnDelay);

    for (int i = area.x0; i <= area.x1; ++i)
        for (int j = area.y0; j <= area.y1; ++j) {
            if (!InBall(i, j, x, y, radius, casterId)) continue;
            BallChangesTerrain(i, j, x, y, radius, element);
            if (HasItemsAt(i, j)) DamageItemsAt(i, j, element, damage);
            if (casterId != kBallByHero && IsPlayerSquare(i, j)) {
                PrintYouMessage("are engulfed by %s!", look.name);
                SetDeathCause("%s", look.deathCause);
                HurtPlayerByElement(damage, element);
                if (Random(3) == 0) DamageCarriedItems(element, damage);
            }
            Monster* m = MonsterMapAt(i, j);
            if (m != nullptr && m->id != casterId) BallCatchesMonster(m, i, j, damage, byHero, element);
        }

    for (int i = area.x0; i <= area.x1; ++i)
        for (int j = area.y0; j <= area.y1; ++j)
            if (InBall(i, j, x, y, radius, casterId) && IsInView(i, j)) MarkSquare(i, j);
    RefreshScreen();
    if (casterId == kBallByHero && element == Element::Fire) AngerLivingTrees();
}

void FireBallAroundPc(int useEffectivity) { BallAroundPc(Element::Fire, 6, kFireBallSpell, useEffectivity); }
void AcidBallAroundPc(int useEffectivity) { BallAroundPc(Element::Acid, 9, kAcidBallSpell, useEffectivity); }
void IceBallAroundPc(int useEffectivity) { BallAroundPc(Element::Cold, 7, kIceBallSpell, useEffectivity); }
void LightningBallAroundPc(int useEffectivity) {
    BallAroundPc(Element::Shock, 8, kLightningBallSpell, useEffectivity);
}

void LaunchFireball(int targetX, int targetY, int useEffectivity) {
    int x = Player.pcx, y = Player.pcy;
    if (!IsPlayerSquare(targetX, targetY)) {
        // The line reaches its end within the map's longer side; the bound
        // only guards a target that lies off the map.
        for (int steps = 0; steps < kMaxMapWidth + kMaxMapHeight; ++steps) {
            int nx = x, ny = y;
            StepAlongLine(nx, ny, Player.pcx, Player.pcy, targetX, targetY);
            if (!IsOnMap(nx, ny)) break;
            x = nx;
            y = ny;
            if (ShowFlyingGlyph(x, y, '*', kColorRed)) {
                AnimationDelay();
                MarkSquare(x, y);
            }
            if ((x == targetX && y == targetY) || MonsterAt(x, y) || !IsPassable(x, y)) break;
        }
    }
    const int level = Player.pcl;
    const int effectivity = useEffectivity ? GetSpellEffectivity(kImprovedFireballSpell) : 0;
    const int radius = std::max(kMinBallRadius, EffectiveAttribute(kWillpower) / 8);
    const int damage = RollDice("%dd8+%d", std::max(0, (level + effectivity) / 5 + 2), level);
    // Nobody is named as its caster: the hero's own square lies within the
    // blast, and no monster is spared by sharing a caster's id.
    ExplodeBall(x, y, kBallByNobody, radius, damage, 1, Element::Fire);
}

}  // namespace varn
