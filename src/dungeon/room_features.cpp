// The atmospheres of rooms and their one-shot events.
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/rooms.h"
#include "dungeon/visibility.h"
#include "items/fortune_cookies.h"
#include "magic/effects.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/player.h"
#include "core/helpers.h"
#include "core/print.h"
#include "core/status_flags.h"

namespace varn {

namespace {

// The room events, by their number.
enum RoomEvent : int {
    // AssignRoomFeatures draws these numbers with Random(kRoomEventCount), so they must run from 0
    // without gaps. A new event needs its number here, a case in RunEvent and a higher count in
    // rooms.h.
    kEventScream = 0,
    kEventGlowingBall = 1,
    kEventRat = 2,
    kEventBonesToDust = 3,
    kEventMagicalShock = 4,
    kEventDepravedRoom = 5,
    kEventStrangeSound = 6,
    kEventShadow = 7,
    kEventMouthOnTheWall = 8,
    kEventMirrors = 9,
    kEventPaintedBooks = 10,
    kEventHealingMud = 11,
};
// Appearance above this looks great in the crooked mirrors.
constexpr int kMirrorBeauty = 18;
// How far a step in a room of flickering light lights or darkens it.
constexpr int kFlickerRadius = 4;

// Goes with each ApplyEffect call here, so that the effect is put down to the room and not to a
// monster or an item.
constexpr Source kFromFeature = Source::Of(SourceKind::Feature);

// The room changes one attribute by one point.
void RaiseAttribute(int i) {
    ApplyEffect(Effect::GainAttribute, {.source = kFromFeature, .dice = Dice::Fixed(1), .attribute = i});
}
void LowerAttribute(int i) {
    ApplyEffect(Effect::LoseAttribute, {.source = kFromFeature, .dice = Dice::Fixed(1), .attribute = i});
}

// Tests the hero's own square. The messages about things seen depend on it, while smells, moods
// and the feel of the air are told without it.
bool Sees() { return IsInView(Player.pcx, Player.pcy); }

// Only prints. A number with no case, such as the -1 of a room without an atmosphere, falls to the
// default and prints nothing.
void Describe(int feature) {
    switch (feature) {
        case kRoomFeatureVeryOld: PrintMessage("This room seems very old."); break;
        case kRoomFeatureForceOfGood: PrintYouMessage("feel a supernatural force of good."); break;
        case kRoomFeatureForceOfEvil: PrintYouMessage("feel a supernatural force of evil."); break;
        case kRoomFeatureThickScent: PrintMessage("The air is full of a thick scent."); break;
        case kRoomFeatureTaintedByEvil: PrintMessage("This room seems tainted by evil."); break;
        case kRoomFeatureDevoidOfLife: PrintMessage("The aura of this room is utterly devoid of life."); break;
        case kRoomFeatureCracks: PrintMessage("The walls and the ceiling are full of cracks."); break;
        case kRoomFeatureDamp: PrintMessage("This room is very damp."); break;
        case kRoomFeatureItchingAir: PrintMessage("The air makes your skin itch."); break;
        case kRoomFeatureHeavyAir: PrintMessage("The air is unnaturally heavy."); break;
        case kRoomFeatureDeathlySilence:
            PrintMessage("A deathly silence lies over this room.");
            // A deaf hero still gets the first line but not this one, since muffled sounds mean
            // nothing to him.
            if (!IsDeaf()) PrintMessage("All sounds are muffled.");
            break;
        case kRoomFeatureBreathesLife:
            PrintMessage("This room breathes life.");
            if (Sees()) PrintMessage("Insects, mushrooms and moss are everywhere.");
            break;
        case kRoomFeatureObsidian:
            if (Sees()) PrintMessage("The walls of this room are of pure obsidian.");
            break;
        case kRoomFeatureDriedBlood:
            if (Sees()) PrintMessage("Stains of dried blood cover the floor.");
            break;
        case kRoomFeatureRunes:
            if (Sees()) PrintMessage("The walls are covered with ancient runes.");
            break;
        case kRoomFeatureBattlePictures:
            if (Sees()) PrintMessage("The walls are covered with pictures of battles.");
            break;
        case kRoomFeatureCarrotScent: PrintMessage("The air smells of carrots."); break;
        case kRoomFeatureDemonPictures:
            if (Sees()) PrintMessage("The walls are covered with pictures of demons.");
            break;
        case kRoomFeatureInvigorating: PrintMessage("The air invigorates you and sharpens your senses."); break;
        case kRoomFeatureBugs:
            // Sight is tried first and hearing stands in for it, so a hero who can neither see nor
            // hear gets no message at all.
            if (Sees()) {
                PrintMessage("Hundreds of tiny bugs and small white eggs cover the floor.");
            } else if (!IsDeaf()) {
                PrintYouMessage("hear something crunch under your feet.");
            }
            break;
        case kRoomFeatureStickyFloor: PrintMessage("The floor is very sticky."); break;
        case kRoomFeatureFlickeringLight: PrintMessage("A strange light flickers in this room."); break;
        case kRoomFeatureSkulls: PrintMessage("Animal skulls are set into the walls, as in a grave."); break;
        case kRoomFeatureBookshelves: PrintMessage("The walls are of equal stones that look like bookshelves."); break;
        case kRoomFeatureHerbs: PrintMessage("This room smells of herbs."); break;
        case kRoomFeatureMagicCharged: PrintMessage("The air is charged with magic."); break;
        case kRoomFeatureBoring: PrintMessage("What a boring room."); break;
        case kRoomFeatureStrongWind: PrintMessage("A strong wind blows through this room."); break;
        // DirectionsReversedHere tests for this same feature. The text hints that something is off
        // without naming it.
        case kRoomFeatureReversedSenses:
            PrintMessage("Something is wrong with your perception, but you cannot tell what.");
            break;
        default: break;
    }
}

// Takes the bare number and never touches the room, whose event RunOneShotRoomEvent has already
// used up. Each case checks for itself whether the hero can notice or suffer the event, and a case
// that finds nothing to do is not kept for later.
void RunEvent(int event) {
    switch (event) {
        case kEventScream:
            if (!IsDeaf()) PrintMessage("A horrible scream reaches your ears!");
            break;
        case kEventGlowingBall:
            if (Sees()) PrintYouMessage("notice a faintly glowing ball as you enter. It vanishes at once.");
            break;
        case kEventRat:
            if (Sees()) PrintMessage("A rat runs past your feet and into a small hole in the floor.");
            break;
        case kEventBonesToDust:
            if (Sees()) PrintMessage("A light breeze turns old bones on the floor to dust, and you feel relieved.");
            // Healing does not depend on seeing the dust. At 11 of 12 hit points one point is
            // healed; at 12 of 12 the effect is not applied.
            if (Player.PlayerHitPoints < MaxHitPoints()) {
                ApplyEffect(Effect::Heal, {.source = kFromFeature, .dice = Dice::Fixed(1)});
            }
            break;
        case kEventMagicalShock:
            // A hero with no power points gets neither message nor effect. Otherwise the dice are
            // fixed at the full current amount, so with 7 points the drain asked for is 7.
            if (CurrentPowerPoints() > 0) {
                PrintYouMessage("feel a strange magical shock as you enter!");
                ApplyEffect(Effect::DrainPower, {.source = kFromFeature, .dice = Dice::Fixed(CurrentPowerPoints())});
            }
            break;
        case kEventDepravedRoom:
            // The message appears only when there is elation to lose. Its timer is then set
            // straight to 0, and the dirty flag is needed because this change goes round
            // ApplyEffect and the status display must still catch up.
            if (IsElated()) {
                PrintMessage("This room seems depraved and unholy.");
                Player.ConditionTimers[kTimerElated] = 0;
                StatusConditionsDirty = 1;
            }
            break;
        case kEventStrangeSound:
            if (!IsDeaf()) PrintYouMessage("hear a strange sound nearby.");
            break;
        case kEventShadow:
            if (Sees()) PrintMessage("A vague shadow stands before you, reaches for you menacingly and vanishes.");
            break;
        case kEventMouthOnTheWall:
            // A deaf hero can only watch the mouth move, so he must see it. One who hears gets the
            // saying even when he sees nothing.
            if (IsDeaf()) {
                if (Sees()) PrintMessage("A huge mouth appears on the wall and says something, then it vanishes.");
            } else {
                PrintMessage("A huge mouth appears on the wall and speaks:");
                // The fortune goes in as an argument and not as the format, so a percent sign
                // inside it is printed as it stands.
                PrintQuotedMessage("%s", RandomFortune());
                PrintMessage("Then it vanishes.");
            }
            break;
        case kEventMirrors:
            // Blindness skips the whole event, the attribute change and the flying glass included.
            if (IsBlind()) break;
            PrintMessage("Crooked mirrors on the walls show you distorted.");
            // The comparison is strict: appearance 18 still brings disgust and costs a point of
            // perception, while 19 earns a point of charisma.
            if (EffectiveAttribute(kAppearance) > kMirrorBeauty) {
                PrintYouMessage("look great in each of them.");
                RaiseAttribute(kCharisma);
            } else {
                PrintYouMessage("look at your caricatures with disgust.");
                LowerAttribute(kPerception);
            }
            PrintMessage("All the mirrors shatter!");
            // The cause is set before the damage, because the hit below may kill and the death
            // must then name the mirror. Both outcomes above reach this point, so even a flattered
            // hero takes the 1d4 roll.
            SetDeathCause("was killed by a shattering mirror");
            HurtPlayerArmoured(RollDice("1d4"));
            break;
        case kEventPaintedBooks:
            if (IsBlind()) break;
            PrintMessage("The walls are painted with books and soft armchairs.");
            // The pictures trade one point of strength for one of learning; the two changes belong
            // together.
            LowerAttribute(kStrength);
            RaiseAttribute(kLearning);
            PrintMessage("The pictures fade.");
            break;
        case kEventHealingMud:
            if (IsBlind()) break;
            PrintMessage("A mineral spring of healing mud splashes hot slime into your face!");
            PrintMessage("Then everything vanishes.");
            StatusAllDirty = 1;
            break;
        default: break;
    }
}

}  // namespace

// Both cave tests are ranges from the first cave to the sixth, so they hold only while the six
// type numbers of each kind follow one another without a foreign type in between.
bool LevelTypeHasRoomFeatures(int t) {
    return t == kLevelTypeOrdinary || (t >= VillageCavesType(1) && t <= VillageCavesType(6)) ||
           t == kLevelTypeEndlessCaves || (t >= CreepyCaveType(1) && t <= CreepyCaveType(6));
}

// Run this after the rooms exist and their flags and pit types are set, since those decide which
// rooms are plain enough. On other level types it returns before any roll.
void AssignRoomFeatures() {
    if (!LevelTypeHasRoomFeatures(CurrentLevelType())) return;
    for (Room* r = FirstRoom(); r != nullptr; r = r->next) {
        // A room goes on only when the roll is 0, it has no flag at all and it is no pit. Shops,
        // temples and rooms already entered therefore never get an atmosphere here.
        if (Random(kRoomFeatureChance) != 0 || r->flags != 0 || r->pit_type != kPitNone) continue;
        // Each of the 29 features is equally likely on this draw. A silence is kept one time in
        // four and otherwise drawn again, where it may come up once more: 1/29 * (1/4 + 3/4 *
        // 1/29) is about 1 in 105, against about 1 in 28 for each other feature.
        r->permanent_feature = static_cast<int16_t>(Random(kRoomFeatureCount));
        // The deathly silence is rarer than the rest.
        if (r->permanent_feature == kRoomFeatureDeathlySilence && Random(kRoomFeatureRedraw) != 0)
            r->permanent_feature = static_cast<int16_t>(Random(kRoomFeatureCount));
        // Reached only by rooms that just got an atmosphere, so about one plain room in 20 * 10 =
        // 200 has an event.
        if (Random(kRoomEventChance) == 0) r->one_shot_type = static_cast<int16_t>(Random(kRoomEventCount));
    }
}

// Compares the room of the hero's square with that of his last square, so LastPlayerX and
// LastPlayerY must still hold the square he came from.
void EnterRoom() {
    const int x = Player.pcx;
    const int y = Player.pcy;
    const int px = Player.LastPlayerX;
    const int py = Player.LastPlayerY;
    // RoomAt ends the program on a square off the map, so both squares are checked first.
    if (!IsOnMap(x, y) || !IsOnMap(px, py)) return;
    Room* room = RoomAt(x, y);
    // Steps within one room and steps onto squares of no room stop here. Going out to a corridor
    // and back counts as entering again and repeats the description.
    if (room == nullptr || RoomAt(px, py) == room) return;
    const bool firstVisit = !HasRoomFlag(room, kRoomEntered);
    if (room->permanent_feature >= 0) {
        if (firstVisit) ResetSkipMore();
        DescribeRoomFeature(room);
    }
    if (room->one_shot_type >= 0) {
        if (firstVisit) ResetSkipMore();
        RunOneShotRoomEvent(room);
    }
    // Must stay last: DescribeRoomFeature reads this flag to decide on the (more), and setting it
    // earlier would lose the pause. Rooms without an atmosphere are marked too, after which
    // FindPlainRoom passes them over.
    SetRoomFlags(room, kRoomEntered);
}

void DescribeRoomFeature(Room* room) {
    if (room == nullptr) return;
    // Ends a repeated command, so that it does not carry the hero on past the text.
    Player.CommandRepeatActive = 0;
    Describe(room->permanent_feature);
    if (!HasRoomFlag(room, kRoomEntered)) MorePrompt();
}

void FlickerRoomLight() {
    const int x = Player.pcx;
    const int y = Player.pcy;
    // Either kind of light counts as lit. The choice rests only on the light at this moment and
    // nothing is remembered between steps.
    const bool lit = IsLit(x, y) || IsTorchLit(x, y);
    ApplyEffect(lit ? Effect::Darkness : Effect::Light, {.source = kFromFeature, .dice = Dice::Fixed(kFlickerRadius)});
}

void RunOneShotRoomEvent(Room* room) {
    if (room == nullptr || room->one_shot_type < 0) return;
    const int event = room->one_shot_type;
    // The number is cleared before the event runs, so any later or nested call finds -1 and
    // returns at once.
    room->one_shot_type = -1;
    Player.CommandRepeatActive = 0;
    RunEvent(event);
    MorePrompt();
}

}  // namespace varn
