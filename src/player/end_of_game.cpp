/*
 * Closes a game: it offers the player a last look back, works out the score, and writes the
 * character's story to the log and the highscore list. Control comes in twice. EndGameScreen runs
 * while the item tables still exist and keeps the worth of the carried items and the wish for a
 * monument in globals; WriteGameSummary runs later and reads them. That second step goes in a
 * strict order of score, death cause, epilogue and life story, because the story prints both the
 * score and the settled cause. Much of the wording hangs on Player.GameEndCode and
 * Player.WorldSaved.
 */
#include "player/end_of_game.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/config.h"
#include "core/curses_layer.h"
#include "core/format.h"
#include "core/helpers.h"
#include "core/logging.h"
#include "core/message_history.h"
#include "core/print.h"
#include "core/resets.h"
#include "dungeon/level_table.h"
#include "dungeon/visibility.h"
#include "items/descriptions.h"
#include "items/equipment.h"
#include "items/identification.h"
#include "items/inventory.h"
#include "items/item_generation.h"
#include "items/item_types.h"
#include "magic/spells.h"
#include "monsters/kill_list.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "player/alignment.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/derived.h"
#include "player/hero_information.h"
#include "player/player.h"
#include "player/player_services.h"
#include "player/skills.h"
#include "world/quests.h"
#include "world/religion.h"

namespace varn {

int32_t EndingBonus = 0;
int64_t RawScore = 0;
uint32_t FinalScore = 0;
int64_t CarriedValueAtEnd = 0;
// Set in EndGameOptions and cleared by WriteGameSummary after its first pass, so inside that loop
// it also tells which of the two passes is running.
int32_t FullLogWanted = 0;

namespace {

// ---- The score ----

struct IntrinsicPoints {
    uint32_t bit;
    int32_t points;
};

// Teleport control is worth its own rule (below).
constexpr IntrinsicPoints kIntrinsicPoints[] = {
    {kResistFire, 500},        {kResistPoison, 750},     {kResistCold, 400},      {kResistAcid, 400},
    {kImmuneFire, 5000},       {kImmuneCold, 4000},      {kImmuneAcid, 4000},     {kImmuneShock, 10000},
    {kLucky, 600},             {kFated, 1000},           {kResistSleep, 200},     {kResistPetrification, 1000},
    {kTeleportitis, 2000},     {kResistStun, 2000},      {kInvisibility, 1000},   {kResistBlows, 350},
    {kResistParalysis, 600},   {kResistDeathRay, 1000},  {kResistShock, 1000},    {kSeeInvisible, 8000},
    {kWaterBreathing, 500},    {kBaneOfUndead, 2000},
};
// Paid on top of the teleportitis row in the table, so a character with both properties gets 5000
// + 2000 = 7000 points, while control alone brings 200.
constexpr int64_t kTeleportControlWithTeleportitis = 5000;
constexpr int64_t kTeleportControlAlone = 200;

// Piety is counted from this value: 200 earns nothing, 1200 earns 1000 points, and 0 costs 200.
constexpr int64_t kPietyBase = 200;
// Limits the gain only. Very low piety takes points away without a floor.
constexpr int64_t kPietyPointsCap = 10000000;
// Reached when the carried items are worth 1,000,000,000, since the score takes one point for each
// 50 of value.
constexpr int64_t kCarriedValuePointsCap = 20000000;
constexpr int64_t kTurnBonusLimit = 80000;
// The epilogue, the death cause and the life story all test this one value, so they agree on
// whether the hero became a ruler. Corruption of exactly 5000 already rules it out, and it is also
// where "heavily twisted" begins.
constexpr int32_t kCorruptionForRuler = 5000;
constexpr int32_t kMaxHitPointsForBonus = 250;
constexpr int kSpiritQuestDone = 1;  // above this stage the spirits were helped

// Sums the one-time deeds. ComputeFinalScore adds the result before its doublings, so in a saved
// world each amount here counts twice, and four times when the hero also went home.
int64_t DeedPoints() {
    const PlayerRecord& p = Player;
    int64_t s = 0;
    if (PlayerKillsOfType(kMonsterMinotaurEmperor) > 0) s += 500000;
    if (WaterDragonsBefriended()) s += 20000;
    // A solved quest pays even when its counter stands at 0: 5000 * (0 + 1) = 5000 points. A
    // counter of 3 gives 20000.
    if (p.ElderQuest > 0 || p.ElderQuestSolved) s += 5000 * (static_cast<int64_t>(p.ElderQuest) + 1);
    const int tome = LibrarianTomeState();
    if (tome == 1) s += 20000;
    if (tome == 2) s += 30000;
    const int carpenter = CarpenterQuestStage();
    if (carpenter == 2 || carpenter == 3) s += 1000;
    if (carpenter == 5) s += 2500;
    const int druid = BlackDruidQuestStage();
    if (druid == 2 || druid == 3) s += 2000;
    if (UnicornQuestFulfilled()) s += 50000;
    if (p.SpiritQuestState > kSpiritQuestDone) s += 10000;
    if (DeathsOfType(kMonsterMummyKing) > 0) s += 20000;
    if (p.SageSaved) s += 250000;
    if (p.EternalGuardianMet) s += 10000;
    if (p.ThievesGuildMember) s += 5000;
    if (p.ThievesGuildState == kThievesGuildHeadSlain) s += 5000;
    // Rewards saving the world with few hit points: a maximum of 100 gives 150 * 1000 = 150000
    // points. The lower bound of 0 keeps a maximum above 250 from turning into a penalty.
    if (p.WorldSaved) s += 1000 * static_cast<int64_t>(std::max(0, kMaxHitPointsForBonus - MaxHitPoints()));
    if (p.WorldSaved && TotalPrayerRequests() == 0) s += 100000;
    // Grows with the square of the level, so level 30 brings 900000 points. The cast on the first
    // factor makes the whole product 64 bits wide.
    if (CatKingLeftHisRing()) s += 1000 * static_cast<int64_t>(p.pcl) * p.pcl;
    if (PuppyBackWithGirl()) s += 2000;
    if (KarmaWyrmEnemySlain()) s += 100000;
    if (p.Crowned) s += p.WorldSaved ? 520000 : 20000;
    // Being crowned cancels this penalty, even for a character who has also fallen from grace.
    if (p.FallenFromGrace && !p.Crowned) s -= 10000;
    return s;
}

// ---- Words ----

bool WonTheGame() { return Player.GameEndCode == kGameEndWayHome && Player.WorldSaved; }

bool Ascended() {
    const int code = Player.GameEndCode;
    return code == kGameEndGodOfChaosArmed || code == kGameEndAvatarOfBalance || code == kGameEndAvatarOfOrder;
}

// The won game has to be tested before the plain way home, because both carry the same end code
// and differ only in whether the world was saved.
const char* EndingWord() {
    if (WonTheGame()) return "won";
    if (Player.GameEndCode == kGameEndWayHome) return "left";
    if (Ascended()) return "ascended";
    return "died";
}

// Only 0 to 9 have words; 12 or a negative number comes back as digits.
const char* NumberWord(int64_t n) {
    static const char* const words[] = {"no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    return n >= 0 && n <= 9 ? words[n] : FormatText("%lld", static_cast<long long>(n));
}

bool Female() { return Player.PlayerGender == 1; }
const char* KingWord() { return Female() ? "queen" : "king"; }

// Trolls, dark elves and orcs see the world their own way.
bool OfADarkRace() { return Player.pcr == kTroll || Player.pcr == kDarkElf || Player.pcr == kOrc; }

// Built once, on the first call, and kept for the rest of the run, so the returned reference stays
// valid.
const std::string& Dashes() {
    static const std::string dashes(static_cast<size_t>(kLogWidth), '-');
    return dashes;
}

// Puts an empty line between paragraphs but none before the first, so the text starts right after
// the empty line that EpilogueHead leaves.
void Paragraphs(std::initializer_list<std::string> paragraphs) {
    bool first = true;
    for (const std::string& text : paragraphs) {
        if (!first) LogText("");
        first = false;
        LogFormat("%s\n", text.c_str());
    }
}

void EpilogueHead(const char* what) {
    LogText(Dashes().c_str());
    LogFormat("##############################%s further %s:\n", CapitalPossessivePronoun(), what);
    LogText("");
}

void EpilogueEnd() { LogText(Dashes().c_str()); }

// Opening paragraph shared by the two endings in which the hero becomes a god of chaos.
std::string KharvosSlain() {
    return FormatString(
        "After slaying Kharvos and absorbing his powers, %s enjoyed %s new might. The lords of the abyss bowed "
        "before %s, and the twisted lands of chaos changed their shape at %s slightest whim.",
        Player.PlayerName, PossessivePronoun(), ObjectPronoun(), PossessivePronoun());
}

// Appends the epilogue for the current end code. An end code without a case here, such as an
// ordinary death, leaves the log untouched.
void WriteEpilogue() {
    const char* name = Player.PlayerName;
    const char* he = CapitalSubjectPronoun();
    const char* his = PossessivePronoun();
    const char* him = ObjectPronoun();
    switch (Player.GameEndCode) {
        case kGameEndGodOfChaos:
            EpilogueHead("life");
            Paragraphs({KharvosSlain(),
                        FormatString("But omnipotence turned out to have its limits. The gate between the planes "
                                     "stayed shut against %s, and only every few centuries could %s send a troop "
                                     "of chaos through to Velmoria.",
                                     him, SubjectPronoun()),
                        FormatString("When at last a bridge between the planes was made, it was not %s legions "
                                     "who crossed it first. A young hero of Law came to challenge %s, and %s "
                                     "reminded %s of %sself long ago.",
                                     his, him, SubjectPronoun(), him, him),
                        FormatString("%s dark magic failed against the light of Law, and %s died wondering whether "
                                     "other decisions would have been better.",
                                     CapitalPossessivePronoun(), SubjectPronoun())});
            EpilogueEnd();
            break;
        case kGameEndGodOfChaosArmed:
            EpilogueHead("existence");
            Paragraphs({KharvosSlain(),
                        "The legions of chaos poured over Velmoria, which was utterly unprepared. The victory was "
                        "total, and what it left behind was a graveyard of horrors.",
                        FormatString("Then %s went on to conquer the universe, now and then wondering whether "
                                     "something valuable had been lost on the way.",
                                     name)});
            LogText("");
            LogText("...home...");
            EpilogueEnd();
            break;
        case kGameEndWorldSavedNeutral:
        case kGameEndWorldSavedLawful: {
            // Both lawful and neutral endings tell the same story; this flag only picks the power
            // that saves the soul.
            const bool balance = Player.GameEndCode == kGameEndWorldSavedNeutral;
            EpilogueHead("life");
            Paragraphs({FormatString("For a short while %s lived on as a tiny wretch of chaos, until one of the "
                                     "greater horrors of the twisted world devoured %s.",
                                     name, him),
                        FormatString("But before chaos could take %s soul, %s reached out and saved it. %s tales "
                                     "are honoured forever.",
                                     his, balance ? "the scales of Balance" : "the pillars of Order",
                                     CapitalPossessivePronoun()),
                        FormatString("Yet far away another entity of chaos is rising. Will there be a new hero%s?",
                                     Female() ? "ine" : "")});
            EpilogueEnd();
            break;
        }
        case kGameEndAvatarOfBalance:
        case kGameEndAvatarOfOrder: {
            const bool balance = Player.GameEndCode == kGameEndAvatarOfBalance;
            EpilogueHead("life");
            Paragraphs({FormatString("After %s had slain Kharvos, %s appeared before %s, and %s became their avatar.",
                                     name, balance ? "the scales of Balance" : "the pillars of Order", him,
                                     SubjectPronoun()),
                        FormatString("%s was revered as a minor power, and after millennia %s was raised to a "
                                     "demi-god.",
                                     he, SubjectPronoun()),
                        balance ? "Velmoria became balanced and free."
                                : "Velmoria became orderly and peaceful forever."});
            EpilogueEnd();
            break;
        }
        case kGameEndWayHome: {
            // Going home without saving the world gets no epilogue, not even the heading.
            if (!Player.WorldSaved) break;
            EpilogueHead("life");
            const std::string welcome = FormatString(
                "After leaving the Ostravel Chain, %s was welcomed with honours everywhere: the news that chaos had "
                "been stopped travelled faster than any horse.",
                name);
            // Corruption is tested before alignment, so a heavily corrupted hero ends in
            // loneliness whatever the alignment band is.
            if (Player.pcs >= kCorruptionForRuler) {
                Paragraphs({welcome, FormatString("But the taint of chaos in %s body and soul kept %s from a normal "
                                                  "life. People feared %s, and %s ended %s days in loneliness.",
                                                  his, him, him, SubjectPronoun(), his)});
            } else {
                std::string rule;
                // Bands 0, 1 and 2 stand for chaos, balance and law, as WriteAlignment words them.
                // Here the default branch tells the lawful ending and also takes any other value.
                switch (AlignmentBand()) {
                    case 0:
                        rule = FormatString("%s rose to power and conquered an empire, until treachery struck %s "
                                            "down on the battlefield.",
                                            he, him);
                        break;
                    case 1:
                        rule = FormatString("You returned to your people, who hailed you as a great leader. Soon you "
                                            "were crowned %s, to %s.",
                                            KingWord(),
                                            OfADarkRace() ? "settle the many differences among your people"
                                                          : "rule your subjects with an iron fist for a long and "
                                                            "peaceful time");
                        break;
                    default: {
                        // True below four fifths of the maximum age, worked out without fractions:
                        // with a maximum of 100, age 79 gives 395 < 400 and a long life, while age
                        // 80 gives 400 and only the last couple of years. The casts keep the
                        // products from overflowing an int.
                        const bool young = static_cast<int64_t>(PlayerAge()) * 5 < static_cast<int64_t>(Player.MaximumAge) * 4;
                        const std::string life = young ? std::string("lives a long and prosperous life")
                                                       : FormatString("spends the last couple of years of %s remaining life", his);
                        rule = FormatString("%s was crowned %s of all %s. The new %s %s, full of %s, happiness and "
                                            "pleasure.",
                                            he, KingWord(), RaceNameOfPlayer(), KingWord(), life.c_str(),
                                            OfADarkRace() ? "power" : "love");
                        break;
                    }
                }
                Paragraphs({welcome, rule});
            }
            EpilogueEnd();
            break;
        }
        default:
            break;
    }
}

// The death cause as the summary and the highscore entry quote it; the way
// home and the chaos endings say it their own way.
void SettleCause() {
    // Must run only once per game, because some branches wrap the cause that is already set; a
    // second run would add the same words again.
    const char* his = PossessivePronoun();
    switch (Player.GameEndCode) {
        case kGameEndGodOfChaos:
            SetDeathCause("managed to become a ChAoS gOd");
            break;
        case kGameEndGodOfChaosArmed:
            SetDeathCause("managed to become the ultimate ChAoS gOd");
            break;
        case kGameEndWorldSavedNeutral:
        case kGameEndWorldSavedLawful: {
            // The old cause is copied into a string first, because the next call replaces the very
            // text that DeathCause gives out while still formatting from it.
            const std::string cause = DeathCause();
            SetDeathCause("%s (after saving %s world)", cause.c_str(), his);
            break;
        }
        case kGameEndWayHome:
            if (Player.WorldSaved) {
                std::string saves;
                // Three wordings by number of saves: none gives "without even stopping", one gives
                // "but once", and 5 gives "5 times".
                if (Player.SaveCount != 0) {
                    saves = FormatString(" while saving %sself ", ObjectPronoun());
                    saves += Player.SaveCount == 1 ? std::string("but once") : FormatString("%d times", Player.SaveCount);
                } else {
                    saves = FormatString(" without even stopping to save %sself", ObjectPronoun());
                }
                SetDeathCause("saved the world with %s brave efforts%s%s", his,
                              Player.pcs < kCorruptionForRuler ? " and became a great ruler" : "", saves.c_str());
            } else {
                SetDeathCause("left the Ostravel Chain never to come back");
            }
            break;
        // The avatar endings keep the cause as it was set before.
        case kGameEndAvatarOfBalance:
        case kGameEndAvatarOfOrder:
            break;
        default:
            // Any other ending, such as a plain death, keeps its cause and only gains the ending
            // "after saving the world" when that is true.
            if (Player.WorldSaved) {
                const std::string cause = DeathCause();
                SetDeathCause("%s after saving the world", cause.c_str());
            }
            break;
    }
}

// The heading takes its number from CountGeneratedArtifacts, while the lines below come from a
// walk over all item types, so the artifacts appear in the order of their type numbers.
void WriteArtifacts() {
    const int32_t count = CountGeneratedArtifacts();
    if (count <= 0) return;
    LogText("");
    if (count == 1) {
        LogFormat("One artifact was found during the journey:\n");
    } else {
        LogFormat("%s artifacts were found during the journey:\n", CapitalizeFirst(NumberWord(count)));
    }
    for (int32_t type = 0; type < NUM_ITEM_TYPES; ++type) {
        if (!IsArtifactType(type) || !WasTypeGenerated(type)) continue;
        const char* title = ArtifactTitle(type);
        // An artifact whose title is null or empty is listed by its type name alone, without a
        // pair of empty quotes.
        if (title != nullptr && title[0] != '\0') {
            LogFormat("##%s \"%s\"\n", TypeName(type), title);
        } else {
            LogFormat("##%s\n", TypeName(type));
        }
    }
}

void WriteCheatedDeath() {
    const int32_t n = Player.LifeSavedCount;
    if (n <= 0) return;
    const char* times = n == 1 ? "once" : n == 2 ? "twice" : n == 3 ? "three times"
                                                 : FormatText("%ld times", static_cast<long>(n));
    LogFormat("%s cheated death %s.\n", CapitalSubjectPronoun(), times);
}

void WriteFaith() {
    const char* he = CapitalSubjectPronoun();
    // A new god of chaos serves nobody, so piety and deity are not looked at for this ending.
    if (Player.GameEndCode == kGameEndGodOfChaos) {
        LogFormat("%s was the %s of Chaos.\n", he, Female() ? "goddess" : "god");
        return;
    }
    const int piety = PietyOfCurrentBand();
    const char* god = PlayerDeityName();
    // Each test relies on the ones before it having failed, so the order from low to high must
    // stay. For instance -51 is "not religious", -50 and 299 are "not very pious", and 300 is
    // "religious".
    if (piety < -3000) LogFormat("%s was hated by %s.\n", he, god);
    else if (piety <= -1001) LogFormat("%s was despised by %s.\n", he, god);
    else if (piety <= -51) LogFormat("%s was not religious.\n", he);
    else if (piety <= 299) LogFormat("%s was not very pious.\n", he);
    else if (piety <= 999) LogFormat("%s was religious.\n", he);
    else if (piety <= 7999) LogFormat("%s was a faithful servant of %s.\n", he, god);
    else if (piety <= 14999) LogFormat("%s was deeply devoted to %s religion.\n", he, PossessivePronoun());
    else LogFormat("%s was the messiah of %s.\n", he, god);
}

void WritePrayers() {
    const int n = TotalPrayerRequests();
    if (n > 0) {
        LogFormat("%s asked the gods for help %s.\n", CapitalSubjectPronoun(),
                  n == 1 ? "once" : FormatText("%d times", n));
    } else {
        LogFormat("%s never asked the gods for help.\n", CapitalSubjectPronoun());
    }
}

void WriteAlignment() {
    const char* he = CapitalSubjectPronoun();
    if (Player.GameEndCode == kGameEndGodOfChaos) {
        LogFormat("%s was the incarnation of Chaos.\n", he);
        return;
    }
    // The crown replaces the line about the leaning, while the fall from grace and the corruption
    // below are reported either way.
    if (Player.Crowned) {
        LogFormat("%s was the champion of %s.\n", he, PlayerDeityName());
    } else {
        static const char* const leanings[3] = {"leaned to chaos", "kept to the balance", "leaned to law"};
        const int band = AlignmentBand();
        // A band outside 0 to 2 is read as balance, which keeps the index inside the table.
        LogFormat("%s %s.\n", he, leanings[band >= 0 && band < 3 ? band : 1]);
    }
    if (Player.FallenFromGrace) LogFormat("%s had fallen from grace as a champion of %s god.\n", he, PossessivePronoun());
    if (Player.pcs > 0) {
        // Corruption of 1 to 999 is slight, 1000 to 4999 plain, and 5000 or more heavy; at 0 or
        // below no line is written.
        const char* how = Player.pcs < 1000 ? "slightly twisted" : Player.pcs < kCorruptionForRuler ? "twisted"
                                                                                                     : "heavily twisted";
        LogFormat("%s was %s by Chaos.\n", he, how);
    }
}

// Needs the score computed and the death cause settled beforehand, since it prints both. It only
// appends, so whatever the log already holds stays in front.
void WriteLifeStory() {
    const char* he = CapitalSubjectPronoun();
    LogText("");
    LogText(Dashes().c_str());
    LogFormat("##############%s life story\n", CapitalPossessivePronoun());
    LogText(Dashes().c_str());
    LogText("");
    LogFormat("%s, %s %s, %s.\n", Player.PlayerName, RaceAdjective(), PlayerClassName(), DeathCause());
    std::string scored = FormatString("%s scored %lu %s", he, static_cast<unsigned long>(FinalScore),
                                      FinalScore == 1 ? "point" : "points");
    if (Player.pcl >= 2) scored += FormatString(" and reached level %d", static_cast<int>(Player.pcl));
    LogFormat("%s.\n", scored.c_str());
    // A negative total is shown as 0 in the line above; this extra line tells the player what it
    // really came to.
    if (RawScore < 0) LogFormat("[The score before it was kept to 0 was %lld.]\n", static_cast<long long>(RawScore));
    WriteLifeSummary();
    if (WonTheGame()) {
        LogFormat("%s left the Ostravel Chain with %s mission fulfilled and became a %shero of the people.\n", he,
                  PossessivePronoun(), Player.pcs < kCorruptionForRuler ? "great " : "");
    } else {
        LogFormat("%s ended %s adventures %s.\n", he, PossessivePronoun(), LocationPhrase());
    }
    WriteKillListHeader();
    WriteArtifacts();
    // WriteIntrinsicsSummary writes its heading without checking, so a character without
    // properties must be kept out here.
    if (HasAnyProperty()) WriteIntrinsicsSummary();
    WriteCheatedDeath();
    WriteFaith();
    WritePrayers();
    WriteAlignment();
    WriteKillList(1);
}

// Ends in one of three ways: a quitter is told that quitting is not recorded, a score that made
// the list has the list shown, and a score that fell short is told what the list asks for.
void EnterTheHighscore() {
    const bool quit = Player.GameEndCode == kGameEndQuit;
    // The setting matters only for a game that was quit; every other ending is offered to the list
    // whatever it says.
    const bool recorded = !quit || IsConfigTrue("Quitters_Allowed");
    bool entered = false;
    if (recorded) {
        entered = EnterFinalScore(FinalScore, HighscoreSummaryLine().c_str(), HighscoreDescriptionLine().c_str());
        if (entered) {
            ShowHighscoreList();
            ClearScreen();
        }
    }
    ClearScreen();
    MoveCursor(0, 0);
    // This must be asked before the entry result, because a game that was not recorded also leaves
    // entered false and would get the message about too few points.
    if (!recorded) {
        PrintFormatted("Quitters are not recorded in the hall of fame.\n");
    } else if (!entered) {
        PrintFormatted("Your %lu %s did not reach the hall of fame (it takes %lu).\n",
                       static_cast<unsigned long>(FinalScore), FinalScore == 1 ? "point" : "points",
                       static_cast<unsigned long>(ScoreNeededForHighscore()));
    }
    PressSpacePrompt();
}

// Pairs a property with its wording. WriteIntrinsicsSummary uses the same bit to test for the
// property and to ask for the phrase about its source.
struct PropertyLine {
    uint32_t bit;
    const char* text;  // after the name
};

// The order the summary names the properties in.
constexpr PropertyLine kPropertyLines[] = {
    {kResistFire, "resisted fire"},
    {kResistPoison, "resisted poison"},
    {kResistCold, "resisted cold"},
    {kResistAcid, "resisted acid"},
    {kLucky, "was lucky"},
    {kFated, "was fated"},
    {kDoomed, "was doomed"},
    {kCursed, "was cursed"},
    {kResistSleep, "resisted sleep"},
    {kResistPetrification, "resisted petrification"},
    {kTeleportitis, "teleported at random"},
    {kTeleportControl, "controlled teleports"},
    {kInvisibility, "was invisible"},
    {kResistBlows, "resisted blows"},
    {kResistParalysis, "resisted paralysis"},
    {kResistDeathRay, "resisted death rays"},
    {kResistShock, "resisted shocks"},
    {kSeeInvisible, "saw invisible things"},
    {kImmuneShock, "was immune to shocks"},
    {kImmuneFire, "was immune to fire"},
    {kImmuneAcid, "was immune to acid"},
    {kImmuneCold, "was immune to cold"},
    {kWaterBreathing, "breathed water"},
    {kBaneOfUndead, "was the bane of the undead"},
    {kResistStun, "resisted stunning"},
};

}  // namespace

void SettleDeathCause() { SettleCause(); }

// Adds to the log without clearing it, which lets WriteGameSummary place the same text behind the
// monument or in an empty log.
void WriteSummaryLog() {
    WriteEpilogue();
    WriteLifeStory();
}

void EndGameOptions() {
    if (IsMessagePending()) MorePrompt();
    // Comes before both questions, so the possessions screen and the monument are both made after
    // the carried items became known.
    MakeCarriedItemsKnown();
    if (AskYesNo("study your possessions", 1)) {
        EquipmentScreen(0);
        RestoreScreenAfterMenu();
    }
    if (AskYesNo("raise a monument to your hero (a full character log)", 0)) {
        // Besides marking the choice, this tells WriteGameSummary that the log already holds the
        // monument and must not be cleared before the summary is added.
        FullLogWanted = 1;
        BuildMonumentLog();
    }
}

void EndGameScreen() {
    // A saved game is not over and a set quit code skips the look back too; in both cases
    // CarriedValueAtEnd keeps its earlier value.
    if (Player.GameEndCode == kGameEndSaved || CurrentQuitCode() != 0) return;
    const char* end = WonTheGame()                                  ? "your glorious victory"
                      : Player.GameEndCode == kGameEndWayHome       ? "your way home"
                      : Ascended()                                  ? "your ascension"
                                                                    : "your shameful death";
    if (AskYesNo("see the last messages before %s", 1, end)) ShowMessageHistory();
    // The map is offered only on ordinary levels, the village caves and the endless caves;
    // elsewhere the question is left out.
    const int type = CurrentLevelType();
    if (type == kLevelTypeOrdinary || (type >= kLevelTypeVillageCavesFirst && type <= kLevelTypeVillageCavesLast) ||
        type == kLevelTypeEndlessCaves) {
        if (AskYesNo("see the whole map of this level", 1)) {
            ClearMessages();
            RevealWholeMap();
        }
    }
    // Has to be taken now, because the score is computed only after the item tables have been
    // freed.
    CarriedValueAtEnd = CarriedValue();
    EndGameOptions();
    ClearScreen();
}

// The order of the steps is part of the result: the doublings and the final division act on
// everything added before them. The sum runs in 64 bits, and only the last line narrows it.
void ComputeFinalScore() {
    const PlayerRecord& p = Player;
    int64_t s = EndingBonus;
    for (int32_t spell = 0; spell < kSpellCount; ++spell) {
        const int64_t memory = GetSpellMemory(spell);
        // A spell still remembered gives 50 points plus a fifth of its memory, so a memory of 500
        // gives 150. Effectivity counts by its square even for a forgotten spell: 4 gives 800
        // points.
        if (memory > 0) s += 50 + memory / 5;
        const int64_t effectivity = GetSpellEffectivity(spell);
        s += 50 * effectivity * effectivity;
    }
    int64_t skills = 0;
    for (int id = 0; id < kSkillCount; ++id) skills += SkillValue(id);
    // The skills are added up before the division, so low ones still count together: three skills
    // of 10 give 30 / 20 = 1 point, where dividing each alone would give 0.
    s += skills / 20;
    s += std::min<int64_t>(static_cast<int64_t>(PietyOfCurrentBand()) - kPietyBase, kPietyPointsCap);
    s += 50 * (static_cast<int64_t>(p.pcl) - 1);
    s += p.BonusPoints / 10;
    s += 30 * static_cast<int64_t>(TotalExplorationScore());
    s += std::min<int64_t>(kCarriedValuePointsCap, CarriedValueAtEnd / 50);
    s += 100 * static_cast<int64_t>(CountIdentifiedTypes());
    for (const IntrinsicPoints& row : kIntrinsicPoints)
        if (HasIntrinsic(row.bit)) s += row.points;
    // Mindcrafters get nothing for teleport control, which is why it has no row in the table.
    if (p.pcc != kMindcrafter && HasIntrinsic(kTeleportControl))
        s += HasIntrinsic(kTeleportitis) ? kTeleportControlWithTeleportitis : kTeleportControlAlone;
    for (int i = 0; i < kAttributeCount; ++i) s += 200 * static_cast<int64_t>(p.AttributeChanges[i]);
    s += DeedPoints();
    s -= 5 * static_cast<int64_t>(p.pcs);
    s += 50000 * static_cast<int64_t>(p.ChaosCounter);
    // The bonus is lost as soon as a bad deed is on record, and going home doubles it from 1000000
    // to 2000000 before the general doublings.
    if (p.StairDeedFlag != 0 && p.BadDeedDone == 0) s += p.GameEndCode == kGameEndWayHome ? 2000000 : 1000000;
    if (p.WorldSaved) {
        // Suppose the sum is 100000, the world is saved, and the hero goes home at turn 79000. It
        // doubles to 200000, the turn bonus adds 500 * 1000 = 500000, and the second doubling
        // gives 1400000. A negative sum is doubled as well and sinks further.
        s *= 2;
        if (p.GameEndCode == kGameEndWayHome) {
            // Without this test a game of more than 80000 turns would lose points instead of
            // merely missing the bonus.
            if (p.pcmov < kTurnBonusLimit) s += 500 * (kTurnBonusLimit - p.pcmov);
            s *= 2;
            if (p.SaveCount == 0) s += 50000;
            else if (p.SaveCount <= 2) s += 10000000;
            else if (p.SaveCount <= 4) s += 1000000;
        }
    }
    // Applied last, so a sacrificed hero keeps a twentieth of everything, the bonuses for a saved
    // world included.
    if (p.GameEndCode == kGameEndSacrificed) s /= 20;
    RawScore = s;
    // A negative sum becomes 0 and one too large for 32 bits becomes the largest value, where a
    // bare cast would wrap round to an unrelated number.
    FinalScore = static_cast<uint32_t>(std::clamp<int64_t>(s, 0, UINT32_MAX));
}

std::string HighscoreSummaryLine() {
    return FormatString("%s. Level %d %s %s (%c), %lu experience, %ld turns, %s %s.", Player.PlayerName,
                        static_cast<int>(Player.pcl), RaceAdjective(), PlayerClassName(), Female() ? 'F' : 'M',
                        static_cast<unsigned long>(Player.ExperiencePoints), static_cast<long>(Player.pcmov),
                        EndingWord(), DateString());
}

std::string HighscoreDescriptionLine() {
    // The way home names no place, because the hero has left; otherwise the place follows the
    // cause after a space.
    const std::string where = Player.GameEndCode == kGameEndWayHome ? std::string() : std::string(" ") + LocationPhrase();
    return FormatString("%s %s%s.", CapitalSubjectPronoun(), DeathCause(), where.c_str());
}

// Expects a character with at least one property, which WriteLifeStory checks before calling.
void WriteIntrinsicsSummary() {
    LogText("");
    LogFormat("%s had the following %s:\n", Player.PlayerName, HasSeveralProperties() ? "properties" : "property");
    for (const PropertyLine& line : kPropertyLines)
        if (HasProperty(line.bit))
            LogFormat("##%s %s%s.\n", Player.PlayerName, line.text, IntrinsicSourcePhrase(line.bit));
}

const char* RaceFarewell(int race) {
    // Indexed by race number, so the order must follow the race constants. If kRaceCount grew
    // without a new line here, the added entry would be a null pointer. A race outside the range
    // gets the first farewell.
    static const char* const farewells[kRaceCount] = {
        "Goodbye, and come back soon",
        "May your next fight be a good one",
        "May the sun shine on your path",
        "May you gain insight into the secrets of the world",
        "Beware of poison in every cup",
        "Cheers, and may your axe stay sharp",
        "May your gems never lose their lustre",
        "Peace and good food be with you",
        "May the ground be red with the blood of your enemies",
        "Sssssssssssssssss",
    };
    return race >= 0 && race < kRaceCount ? farewells[race] : farewells[0];
}

void WriteGameSummary() {
    ComputeFinalScore();
    // A saved game ends with the farewell alone: no cause is reworded, no log is written and no
    // highscore entry is made.
    if (Player.GameEndCode == kGameEndSaved) {
        ClearScreen();
        MoveCursor(0, 0);
        PrintFormatted("%s!\n", RaceFarewell(Player.pcr));
        PressSpacePrompt();
        return;
    }
    SettleDeathCause();
    // Fixed before the loop, because the first pass clears the flag this is derived from.
    const int passes = FullLogWanted ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        // With a monument, the first pass must keep the log, since the monument is already in it.
        // The second pass finds the flag cleared and starts from an empty log.
        if (!FullLogWanted) ClearLog(1);
        WriteSummaryLog();
        if (FullLogWanted) {
            WriteLogFile(LogFileKind::FullLog);
            ClearLog(0);
            // Turns the next pass into the ordinary one, which shows the summary and makes the
            // highscore entry; that entry is therefore made once, with or without a monument.
            FullLogWanted = 0;
            continue;
        }
        ShowLog(Player.PlayerName, 0);
        ClearLog(0);
        EnterTheHighscore();
    }
}

void ResetEndOfGameState() {
    EndingBonus = 0;
    RawScore = 0;
    FinalScore = 0;
    CarriedValueAtEnd = 0;
    FullLogWanted = 0;
}

namespace {
// Registers the reset under the player stage when this object is constructed, so the function
// needs no direct call from here.
const ResetRegistration kEndOfGameReset{ResetStage::kPlayer, "end of game", ResetEndOfGameState};
}  // namespace

}  // namespace varn
