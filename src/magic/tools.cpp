/*
 * Carries out the hero's use of tools: each entry point takes the item, reads its status through
 * ByStatus or directly, and applies the effect to the hero, the monsters or the map.
 * Player.ActionTookTime is cleared where a use is called off, so backing out costs no turn. The
 * int results of the djinni ring, the bandage and the writing kit report whether the item was
 * spent. Monsters created or killed here are found again by id, not through the old pointer.
 * Scroll writing is the longest path: it takes a blank from the backpack, matches the typed name,
 * works for many turns, then settles the result, its price and the wear of the kit.
 */
#include "magic/tools.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "core/helpers.h"
#include "core/print.h"
#include "core/status_flags.h"
#include "dungeon/arena.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/rooms.h"
#include "dungeon/square_marks.h"
#include "dungeon/visibility.h"
#include "items/descriptions.h"
#include "items/equipment.h"
#include "items/identification.h"
#include "items/inventory.h"
#include "items/item_types.h"
#include "items/items.h"
#include "items/items_services.h"
#include "items/wishes.h"
#include "monsters/monster_damage.h"
#include "monsters/monster_list.h"
#include "monsters/monster_memory.h"
#include "monsters/monster_names.h"
#include "monsters/monster_stats.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "core/curses_layer.h"
#include "player/alignment.h"
#include "player/attributes.h"
#include "player/combat.h"
#include "player/combat_values.h"
#include "player/conditions.h"
#include "player/derived.h"
#include "player/player.h"
#include "player/skills.h"

namespace varn {

namespace {

// The bit of a monster's second flag word that says the stethoscope has
// already told the hero its numbers.
constexpr uint32_t kMonster2Examined = 0x1000;
// Taming is tried while the companion count is at most this, so a hero with two companions can
// still win a third, and one with three wins no more.
constexpr int kMostCompanionsForTaming = 2;

// Saturates instead of wrapping, so a huge writing cost stays huge and positive when it is handed
// to the 32-bit calls.
int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// The arguments run from cursed to blessed, and a status that is neither of these two counts as
// uncursed.
int ByStatus(const Item* item, int cursed, int uncursed, int blessed) {
    return item->status == kStatusCursed ? cursed : item->status == kStatusBlessed ? blessed : uncursed;
}

void DescribeHeartbeat() {
    PrintYouMessage("hear a steady %s.", Player.pcr == kTroll ? "thump-thump" : "heartbeat");
    MorePrompt();
    PrintYouMessage("seem to be alive.");
}

// The undead, constructs and the chaos god are answered first and return early: they give no
// numbers, enter nothing in the monster memory and leave the stethoscope's status unknown.
void DiagnoseMonster(Item* stethoscope, Monster* m) {
    if (MonsterIsOfKind(m, kKindUndead)) {
        PrintMessage("%s is quite dead.", MonsterNameCapitalised(m));
        return;
    }
    if (MonsterIsOfKind(m, kKindConstruct)) {
        PrintMessage("%s is an inanimate object.", MonsterNameCapitalised(m));
        return;
    }
    if (m->type == kMonsterChaosGod) {
        PrintYouMessage("hear a thunderous beat that shakes your very bones.");
        return;
    }
    const int dv = MonsterDV(m), pv = MonsterPV(m);
    switch (stethoscope->status) {
        case kStatusCursed:
            PrintMessage("Your stethoscope seems to be clogged.");
            break;
        case kStatusUncursed:
            PrintMessage("%s: DV %d, PV %d, %d hit points.", MonsterNameCapitalised(m), dv, pv, m->hitPoints);
            // The flag belongs to the single monster, so listening to it again shows fresh numbers
            // but records nothing twice. A blessed reading sets the same flag, yet records every
            // time.
            if (!MonsterHasFlag2(m, kMonster2Examined)) {
                RecordMonsterDV(m, dv);
                RecordMonsterPV(m, pv);
                // The memory gets the maximum, while the message shows the current hit points, so
                // examining a wounded monster does not record it as a weak one.
                RecordMonsterHitPoints(m, m->maxHitPoints);
                SetMonsterFlag2(m, kMonster2Examined);
            }
            break;
        default: {
            const int attacks = MonsterAttackCount(m);
            const int least = MonsterMinDamage(m), most = MonsterMaxDamage(m), speed = MonsterSpeed(m);
            std::string states;
            // Builds the list of states with commas only between words: a blind, sleeping monster
            // gives "blind, asleep", and the message puts "; " before the list only when it is not
            // empty.
            const auto note = [&states](bool holds, const char* word) {
                if (!holds) return;
                states += states.empty() ? "" : ", ";
                states += word;
            };
            note(m->blindTimer != 0, "blind");
            note(m->confusionTimer != 0, "confused");
            note(m->slowTimer != 0, "slowed");
            note(m->invisibleTimer != 0, "unseen");
            note(m->blessTimer != 0, "blessed");
            note(m->paralysisTimer != 0, "paralysed");
            note(m->sleepTimer != 0, "asleep");
            note(m->bleeding != 0, "bleeding");
            note(m->poisonInterval != 0, "poisoned");
            PrintMessage("%s: level %d, DV %d, PV %d, %d hit points, %d attack%s a turn for %d-%d damage, speed %d%s%s.",
                         MonsterNameCapitalised(m), MonsterLevelBonus(m) + 1, dv, pv, m->hitPoints, attacks,
                         attacks == 1 ? "" : "s", least, most, speed, states.empty() ? "" : "; ", states.c_str());
            RecordMonsterDV(m, dv);
            RecordMonsterPV(m, pv);
            RecordMonsterHitPoints(m, m->maxHitPoints);
            RecordMonsterAttacks(m, attacks);
            // The two ends of the damage range are reported as separate records, least first.
            RecordMonsterDamage(m, least);
            RecordMonsterDamage(m, most);
            RecordMonsterSpeed(m, speed);
            SetMonsterFlag2(m, kMonster2Examined);
            break;
        }
    }
    // The clogged, the short and the full reply differ, so whichever came tells the hero the
    // status of the instrument.
    stethoscope->status_known = 1;
}

// Through a door of a room the hero hears how crowded the room is.
void ListenThroughDoor(int x, int y) {
    // The count is made only from outside: a hero who stands in a room himself hears silence,
    // however full the other side is.
    if (IsRoomSquare(Player.pcx, Player.pcy)) {
        PrintYouMessage("hear nothing but silence.");
        return;
    }
    // A door square that yields no room leaves the count at 0 and reads as an empty room.
    const Room* room = RoomAt(x, y);
    int n = 0;
    if (room != nullptr) {
        // The room's bounds are inclusive. They are cut at 0 here and tested with IsOnMap at each
        // square, so a room at the map's edge causes no lookup outside it.
        for (int ry = std::max(0, room->y1); ry <= room->y2; ++ry)
            for (int rx = std::max(0, room->x1); rx <= room->x2; ++rx)
                if (IsOnMap(rx, ry) && MonsterAt(rx, ry)) ++n;
    }
    // The bands are 0, 1, 2 to 3, 4 to 9, and 10 or more monsters.
    if (n == 0) PrintYouMessage("hear nothing behind the door.");
    else if (n == 1) PrintYouMessage("hear quiet sounds behind the door.");
    else if (n <= 3) PrintYouMessage("hear sounds behind the door.");
    else if (n <= 9) PrintYouMessage("hear many sounds behind the door.");
    else PrintYouMessage("hear very many sounds behind the door.");
}

}  // namespace

// A direction of -1 means the hero backed out and -2 means himself. Both must be handled before
// StepInDirection, which is given only real directions.
void UseStethoscope(Item* stethoscope) {
    if (IsDeaf()) {
        PrintYouMessage("must be able to hear to use a stethoscope.");
        Player.ActionTookTime = 0;
        return;
    }
    const int d = GetDirection(1);
    if (d == -1) {
        Player.ActionTookTime = 0;
        return;
    }
    // This stands after the cancel test and before all the outcomes, so a Healer's examination is
    // free even when he finds nothing.
    if (Player.pcc == kHealer) Player.ActionTookTime = 0;
    if (d == -2) {
        DescribeHeartbeat();
        return;
    }
    int x = 0, y = 0;
    StepInDirection(Player.pcx, Player.pcy, x, y, d);
    if (!IsOnMap(x, y)) {
        PrintYouMessage("find nothing to examine there.");
        return;
    }
    // A monster comes before the terrain, so one standing in a doorway is examined and the door is
    // not listened to.
    if (Monster* m = MonsterMapAt(x, y)) {
        DiagnoseMonster(stethoscope, m);
        return;
    }
    const int tile = TileAt(x, y);
    const int feature = FeatureAt(x, y);
    if (feature == kFeatureBeehive) {
        PrintYouMessage("hear a loud buzzing.");
    } else if (feature == kFeatureHiveHole) {
        PrintYouMessage("hear a grinding noise.");
    } else if (tile == kTileSecretDoor) {
        // The message is the only hint: the tile stays a secret door.
        PrintMessage("It sounds empty behind the wall.");
    } else if ((tile == kTileClosedDoor || tile == kTileLockedDoor || tile == kTileTrappedDoor) && IsRoomSquare(x, y)) {
        ListenThroughDoor(x, y);
    } else {
        PrintYouMessage("find nothing to examine there.");
    }
}

// Returns 1 only when a cursed ring has released its hostile djinni. Otherwise the result is 0,
// and a summoning that runs its course turns the ring into a brass ring. The early exits, for want
// of room or because the square's occupant stays, leave the ring's type alone, so it can be rubbed
// again.
int SummonDjinni(Item* ring) {
    PrintYouMessage("rub the ring.");
    int x = -1, y = -1, blocked = 0;
    // A negative x afterwards means no square was found. The square that is found may still hold a
    // monster, which is dealt with further down.
    FindFreeNeighbour(x, y, blocked);
    if (x < 0) {
        PrintMessage("A grumbling voice complains: \"There is no room for me here!\"");
        return 0;
    }
    // The smoke or the roar gives the ring away, so it is identified even if the djinni then
    // vanishes.
    IdentifyItem(ring);
    const bool blind = IsBlind(), deaf = IsDeaf();
    if (blind) {
        if (deaf) PrintYouMessage("feel a terrible loss.");
        else PrintYouMessage("hear a roar.");
    } else {
        PrintMessage("A huge %s djinni appears in a cloud of smoke!",
                     ByStatus(ring, 0, 1, 2) == 0 ? "black" : ring->status == kStatusBlessed ? "white" : "grey");
    }
    MorePrompt();
    if (Monster* m = MonsterMapAt(x, y)) {
        // Unique monsters are never killed to make room. For a blind hero any occupant ends the
        // summoning, and without a message.
        if (MonsterSpecialDefense(m, kDefenseUnique) || blind) {
            if (!blind) PrintMessage("The djinni looks surprised and vanishes.");
            return 0;
        }
        // Id and kind are read before the kill, because m may not be used after it.
        const int32_t id = m->id;
        const bool lifeless = MonsterIsOfKind(m, kKindLifelessMask) != 0;
        PrintMessage("The djinni %s %s to make room.", lifeless ? "tears apart" : "strangles", MonsterName(m));
        KillMonsterAt(x, y, Source::Hero());
        // The victim is gone (or, if something saved it, still stands in the way).
        if (FindMonsterById(id) != nullptr) return 0;
    }
    // A hero who can neither see nor hear the djinni gets no wish and no servant, but the ring is
    // spent all the same.
    if (blind && deaf) {
        ring->id = kItemBrassRing;
        return 0;
    }
    if (blind) {
        PrintMessage("A voice booms: \"You have called a djinni!\"");
        MorePrompt();
    }
    int used = 0;
    switch (ring->status) {
        case kStatusBlessed:
            PrintMessage("The djinni booms: \"For my freedom I grant you a wish!\"");
            MorePrompt();
            // A wish that comes to nothing is offered once more, so there are at most two
            // attempts, and the ring is spent even if both fail.
            if (!MakeWish(0)) {
                PrintMessage("The djinni scolds: \"Think before you speak! Once more, then.\"");
                if (!MakeWish(0)) PrintMessage("The djinni shrugs and vanishes.");
                else PrintMessage("The djinni vanishes with a smile.");
            } else {
                PrintMessage("The djinni vanishes with a smile.");
            }
            break;
        case kStatusCursed: {
            PrintMessage("The djinni swears: \"You will pay dearly for this!\"");
            Monster* djinni = CreateMonster(kMonsterDjinni);
            djinni->attitude = kAttitudeAggravated;
            djinni->replan = 1;
            PutMonsterAt(x, y, &djinni);
            used = 1;
            break;
        }
        default: {
            PrintMessage("The djinni bows: \"I will serve you until I am bored.\"");
            Monster* djinni = CreateMonster(kMonsterDjinni);
            djinni->attitude = kAttitudeCompanion;
            djinni->replan = 1;
            PutMonsterAt(x, y, &djinni);
            break;
        }
    }
    if (!used) ring->id = kItemBrassRing;
    MarkSquare(x, y);
    return used;
}

// Each tune moves an animal at most one step along aggravated, standard, friendly, companion,
// since the branches exclude each other. The companions are counted in a pass of their own first,
// because the limit needs the total before the first taming; later tamings in the same tune raise
// it.
void TameWithMusic(Item* instrument) {
    int companions = 0;
    ForEachInSpeedList([&companions](Monster* m) {
        if (m->attitude == kAttitudeCompanion) ++companions;
    });
    const int radius = ByStatus(instrument, 4, 6, 8);
    // Added to every difficulty: taming is checked against 500 for a Bard and 800 for others.
    const int base = Player.pcc == kBard ? 0 : 300;
    // The more attacks are counted here, the rarer each success: at 2, taming passes 1 time in 20,
    // calming 1 in 10 and befriending 1 in 6, each on top of the skill check. At 0 the skill check
    // alone decides, which also keeps Random from a range of 0.
    const int attacks = CompanionAttackCount;
    const bool smallCave = CurrentLevelType() == kLevelTypeSmallCave;
    ForEachInSpeedList([&](Monster* m) {
        if (m->x < 0 || !WithinRangeOfPc(m->x, m->y, radius) || IsArenaSquare(m->x, m->y)) return;
        if (!MonsterIsOfKind(m, kKindAnimal) || MonsterIsOfKind(m, kKindWaterCaveOnly)) return;
        // In the small cave only animals of a power level below the hero's own level respond.
        if (smallCave && MonsterPowerLevel(m) >= Player.pcl) return;
        if (m->attitude == kAttitudeFriendly && companions <= kMostCompanionsForTaming &&
            SkillCheckAgainst(kSkillMusic, base + 500) && (attacks == 0 || Random(10 * attacks) == 0)) {
            if (IsInView(m->x, m->y)) PrintMessage("%s is tamed.", MonsterNameCapitalised(m));
            m->attitude = kAttitudeCompanion;
            m->replan = 1;
            ++companions;
        } else if ((m->attitude == kAttitudeAggravated || m->attitude == kAttitudeSlightlyAggravated) &&
                   SkillCheckAgainst(kSkillMusic, base + 400) && (attacks == 0 || Random(5 * attacks) == 0)) {
            if (IsInView(m->x, m->y)) PrintMessage("%s calms down.", MonsterNameCapitalised(m));
            m->attitude = kAttitudeStandard;
            m->replan = 1;
        } else if (m->attitude == kAttitudeStandard && SkillCheckAgainst(kSkillMusic, base + 300) &&
                   (attacks == 0 || Random(3 * attacks) == 0)) {
            if (IsInView(m->x, m->y)) PrintMessage("%s becomes friendlier.", MonsterNameCapitalised(m));
            m->attitude = kAttitudeFriendly;
            m->replan = 1;
        }
    });
}

// A better whistle reaches farther, 140 squares when blessed against 20 when cursed, but for
// enemies as well as companions. Friendly and peaceful monsters ignore it.
void BlowWhistle(Item* whistle) {
    const int radius = ByStatus(whistle, 20, 70, 140);
    ForEachInSpeedList([radius](Monster* m) {
        if (m->x < 0 || !WithinRangeOfPc(m->x, m->y, radius)) return;
        if (m->attitude == kAttitudeCompanion) {
            // A companion in the middle of an attack breaks off only 1 time in 10; the others come
            // at once.
            if (m->tactic == kTacticAttack && Random(10) != 0) return;
            m->tactic = kTacticApproach;
            m->tacticTarget = kTargetPlayer;
            m->tacticTimer = -1;
        } else if ((m->attitude == kAttitudeAggravated || m->attitude == kAttitudeStandard ||
                    m->attitude == kAttitudeSlightlyAggravated) &&
                   Random(4) == 0 && m->tactic != kTacticAttack) {
            m->attitude = kAttitudeAggravated;
            m->tactic = kTacticAttack;
            m->tacticTarget = kTargetPlayer;
            // The attack order lasts 40 to 79 on the timer.
            m->tacticTimer = static_cast<int16_t>(40 + Random(40));
        }
    });
}

void FlogSelf(Item* whip) {
    if (!AskYesNo("really flog yourself", 0)) {
        Player.ActionTookTime = 0;
        return;
    }
    int d = RollMeleeDamage(whip);
    // The cap comes before protection is taken off, so a hero with 2 or more hit points cannot
    // roll a fatal blow. With 12 hit points and a protection of 4, a roll of 20 becomes 11 and
    // then 7. At 1 hit point there is no cap.
    if (Player.PlayerHitPoints >= 2) d = std::min(d, Player.PlayerHitPoints - 1);
    d = std::max(0, d - PlayerProtectionValue());
    // Set before the damage, so that a death inside HurtPlayer already has its cause.
    SetDeathCause("flogged himself to death");
    PrintYouMessage("flog yourself.");
    MorePrompt();
    if (d > 0) {
        HurtPlayer(d);
        Player.LastDamage = 0;
        if (HeroIsDead()) {
            ChangeAlignment(2000);
            return;
        }
        PrintYouMessage("feel remorse for your sins.");
        ChangeAlignment(10 * d);
        // Each point of damage is one chance in 1000 of a cure: 7 damage gives 70 alignment and a
        // cure 7 times in 1000.
        if (IsIll() && Random(1000) < d) {
            PrintYouMessage("feel freed from a shadow on your soul.");
            Player.ConditionTimers[kTimerIll] = 0;
            StatusConditionsDirty = 1;
        }
        return;
    }
    PrintYouMessage("feel nothing special.");
    MorePrompt();
    if (WearsNothing()) PrintYouMessage("are very tough.");
    else PrintYouMessage("might take off your armour first.");
}

// Returns 0 without using the bandage when there is no bleeding, else 1, whether or not the
// dressing worked.
int StopBleeding(Item* bandage) {
    if (Player.BleedingAmount == 0) {
        PrintYouMessage("are not bleeding.");
        return 0;
    }
    // Any First Aid or Healing skill makes success certain; without either, the bandage's status
    // sets the percentage.
    if (SkillValue(kSkillFirstAid) > 0 || SkillValue(kSkillHealing) > 0 ||
        Random(100) + 1 <= ByStatus(bandage, 80, 95, 100)) {
        PrintMessage("The bleeding stops.");
        Player.BleedingAmount = 0;
        StatusConditionsDirty = 1;
    } else {
        PrintYouMessage("fail to stop the bleeding.");
    }
    const bool cursed = bandage->status == kStatusCursed;
    const bool protectedByFate = HasProperty(kLucky) || HasProperty(kFated);
    // Infection is judged even when the bleeding stopped. A cursed bandage infects 1 time in the
    // luck difference plus 3, at worst 1 in 2: luck 5 against bad luck 1 gives 1 in 7. Separately,
    // any bandage not blessed infects a Doomed hero always and a Cursed one 1 time in 4, unless he
    // is Lucky or Fated. That protection does not cover the risk from a cursed bandage.
    const bool infected =
        (cursed && Random(std::max(2, LuckRoll() - BadLuckRoll() + 3)) == 0) ||
        (!protectedByFate && bandage->status != kStatusBlessed &&
         (HasProperty(kDoomed) || (HasProperty(kCursed) && Random(4) == 0)));
    if (infected) {
        PrintYouMessage("%scaught an infection.", Player.BleedingAmount != 0 ? "also " : "");
        AddIllnessTimer(RollDice("1d100"));
    }
    return 1;
}

void AnimateFigurine(Item* figurine) {
    const int32_t type = figurine->special;
    // The figurine's special field is the monster type, so it is checked against the table before
    // CreateMonster uses it.
    if (type < 0 || type >= NUM_MONSTER_TYPES) {
        PrintMessage("The figurine crumbles to dust.");
        return;
    }
    int x = -1, y = -1;
    if (!FindFreeNeighbour(x, y)) {
        PrintMessage("The figurine crumbles to dust.");
        return;
    }
    Monster* m = CreateMonster(type);
    m->attitude = ByStatus(figurine, kAttitudeAggravated, kAttitudePeaceful, kAttitudeCompanion);
    m->replan = 1;
    // PutMonsterAt gets the address of the pointer and may change it, so the id is kept to find
    // out whether the monster stands on the level; if not, nothing is announced.
    const int32_t id = m->id;
    PutMonsterAt(x, y, &m);
    MarkSquare(x, y);
    const Monster* alive = FindMonsterById(id);
    if (alive != nullptr) PrintMessage("The figurine turns into %s!", MonsterNameIndefinite(alive));
}

void UseCrystalOfKnowledge(Item* crystal) {
    // The radius always reaches at least 2 squares beyond sight. With a sight range of 10 an
    // uncursed crystal gives 14; with 15 it gives 17.
    const int radius = std::max(SightRange() + 2, ByStatus(crystal, 8, 14, 20));
    if (DetectMapCells(radius)) PrintYouMessage("learn new facts about this level.");
    if (crystal->status == kStatusBlessed) {
        PrintYouMessage("also grow wiser.");
        ChangeAttribute(kLearning, RollDice("1d2"));
    }
}

// Finds the scroll type whose name is most like the text, with outer spaces removed. Null or blank
// text gives -1.
int32_t ScrollTypeNamed(const char* text) {
    std::string typed = text != nullptr ? text : "";
    const size_t first = typed.find_first_not_of(' ');
    if (first == std::string::npos) return -1;
    typed = typed.substr(first, typed.find_last_not_of(' ') - first + 1);
    int32_t best = -1;
    int bestSimilarity = 0;
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t) {
        if (TypeClass(t) != kClassScroll) continue;
        const int similarity = NameSimilarity(TypeName(t), typed.c_str());
        // Equal similarity keeps the earlier type, and a similarity of 0 never matches.
        if (similarity > bestSimilarity) {
            best = t;
            bestSimilarity = similarity;
        }
    }
    // Identification is tested on the winner only. If the closest name belongs to an unknown
    // scroll the result is -1, not the next best known type.
    return best >= 0 && IsTypeIdentified(best) ? best : -1;
}

namespace {

// How much harder the scroll types of great power are to write.
int32_t ScrollDifficultyFactor(int32_t type) {
    switch (type) {
        case kItemScrollOfChaosResistance: return 10;
        case kItemScrollOfProtection:
        case kItemScrollOfArmour: return 6;
        case kItemScrollOfAccuracy:
        case kItemScrollOfSharpness: return 5;
        case kItemScrollOfCreateItem: return 4;
        default: return 1;
    }
}

// Failing this first Literacy check does not end the work; it makes the scroll half as hard again.
constexpr int kLiteracyWritingDifficulty = 130;
// Added to the scroll's own difficulty in the final check. That difficulty is at least 2, so no
// scroll is checked against less than 72.
constexpr int kWritingCheckBase = 70;
constexpr int kLongestScrollName = 60;

// The writer's power pays for the scroll; what it cannot pay, his body does.
void PayForWriting(int64_t v) {
    // A difficulty of 45 makes a price of 90; the smallest price is 10.
    const int64_t k = std::max<int64_t>(10, 2 * v);
    if (Player.pcc != kMonk) {
        // For a price of 90 a Wizard or Priest loses 1 Mana and others lose 4; a Monk loses none.
        const int64_t manaLoss = (Player.pcc == kWizard || Player.pcc == kPriest) ? k / 80 : k / 20;
        ChangeAttribute(kMana, -Clamp32(manaLoss));
    }
    const int64_t power = CurrentPowerPoints();
    // Power exactly equal to the price takes the lower path. There power drops to 0 and half of
    // the shortfall, at least 1, comes off the hit points: a price of 90 with 30 points of power
    // costs 30 hit points.
    if (power > k) {
        AddPowerPoints(-Clamp32(k));
        return;
    }
    SetPowerPoints(0);
    SetDeathCause("died trying to become a great writer");
    HurtPlayer(Clamp32(std::max<int64_t>(1, (k - power) / 2)));
}

}  // namespace

// Returns 1 when the kit is used up. Once the blank has been split off, this function owns it, and
// every path must either put it in the backpack or delete it.
int WriteScroll(Item* kit) {
    const int32_t n = ChooseItemFromBackpack("Which scroll do you want to write on?", kClassScroll);
    RestoreScreenAfterMenu();
    if (n < 0) {
        Player.ActionTookTime = 0;
        return 0;
    }
    Item* entry = BackpackItem(n);
    // The menu lets the hero show other kinds of items and pick one.
    if (ItemClass(entry) != kClassScroll) {
        PrintMessage("That is no scroll.");
        return 0;
    }
    if (entry->id != kItemBlankScroll) {
        PrintMessage("This scroll is already covered with runes.");
        return 0;
    }
    // The copy is made before the backpack gives up its scroll, since taking the last of a stack
    // may end the entry.
    Item* blank = CopyItem(entry);
    blank->quantity = 1;
    TakeFromBackpackEntry(entry, 1);
    PrintMessage("Which scroll do you want to create? ");
    const std::string typed = ReadLine(kLongestScrollName);
    // Naming nothing is the last way out without loss: the blank goes back and no time passes.
    if (typed.find_first_not_of(' ') == std::string::npos) {
        AddItemToBackpack(blank);
        Player.ActionTookTime = 0;
        return 0;
    }
    // The order of the steps matters because the divisions round down. An uncursed kit gives 15, a
    // cursed blank 30, a failed Literacy check 45, and a Wizard brings that to 22.
    int64_t v = ByStatus(kit, 40, 15, 5);
    if (blank->status == kStatusBlessed) v /= 2;
    else if (blank->status == kStatusCursed) v *= 2;
    if (!SkillCheckAgainst(kSkillLiteracy, kLiteracyWritingDifficulty)) v += v / 2;
    if (Player.pcc == kWizard) v /= 2;
    // A name that matches no known scroll costs the blank, but no charge of the kit, because
    // charges are counted only after real work.
    const int32_t type = ScrollTypeNamed(typed.c_str());
    if (type < 0) {
        PrintYouMessage("do not know how to write such a scroll.");
        DeleteItem(blank);
        return 0;
    }
    if (type == kItemBlankScroll) {
        PrintMessage("Done: the scroll is as blank as before.");
        DeleteItem(blank);
        return 0;
    }
    if (ItemTypes[type].class_word & kArtifactBit) {
        PrintMessage("Try that another time.");
        DeleteItem(blank);
        return 0;
    }
    const int32_t price = ItemTypes[type].price;
    // A fifth of the price is added before the factor applies: with a difficulty of 15, a Scroll
    // of Protection priced at 200 comes to (15 + 40) * 6 = 330.
    v = (v + std::max<int64_t>(1, price / 5)) * ScrollDifficultyFactor(type);
    PrintYouMessage("start work on the scroll.");
    // The armour state and LastingActivity are switched for the span of the work and must both be
    // put back before the outcome is judged, whichever way it ended.
    SetArmourFullyWorn(0);
    Player.LastingActivity = 1;
    // Writing takes as many turns as the scroll's price, and at least one.
    SpendActivityTurns(std::max<int32_t>(1, price), "continue writing");
    Player.LastingActivity = 0;
    SetArmourFullyWorn(1);
    // The interrupt flag is read before it is cleared for the next activity. An ended activity or
    // an ended game also counts as stopping.
    const bool interrupted = Player.InterruptActivity || Player.ActivityEnded || Player.GameEndCode != kGameGoesOn;
    Player.InterruptActivity = 0;
    if (interrupted) {
        PrintYouMessage("stop writing, and the blank scroll is spoilt.");
        DeleteItem(blank);
    } else if (SkillCheckAgainst(kSkillLiteracy, Clamp32(v + kWritingCheckBase))) {
        PrintYouMessage("finish the scroll.");
        // Only the type changes, so the finished scroll keeps the status of the blank it was
        // written on.
        blank->id = type;
        AddItemToBackpack(blank);
        // Only a success is paid for in Mana, power and perhaps hit points; the scroll is already
        // in the backpack by then.
        PayForWriting(v);
    } else {
        PrintYouMessage("failed to make the scroll, and the blank is destroyed.");
        DeleteItem(blank);
    }
    // Success, failure and interruption each cost one charge.
    --kit->charges;
    // Harder scrolls wear the kit out sooner: a difficulty of 330 destroys it 33 times in 100, and
    // from 1000 upwards it is certain to go, whatever charges remain.
    if (1 + Random(1000) <= v || kit->charges <= 0) {
        PrintMessage("Your writing kit vanishes.");
        return 1;
    }
    return 0;
}

}  // namespace varn
