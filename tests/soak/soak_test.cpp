// The soak test: new heroes of random race and class, made through the real
// start menu and played through the real command loop on the virtual terminal
// with a weighted stream of random keys: steps (often followed by the step
// back), every bound command (often followed by answers to its menu), SPACE,
// ENTER, Escape, y/n, letters, digits, cursor and paging keys, and now and then
// a resize of the terminal or, below the overland map, a walk to the nearest
// stairs down; and now and then the experience of a few levels, some
// knowledge of a spell, a book or scroll to read, a wand of any kind, zapped
// at once, a key or a potion to dip into handed over and used, a potion
// handed over and drunk, a tool in the tool slot, used at once, or a piece of
// food or a corpse to eat. Most heroes first walk the road to the deep tunnel
// and go down, some into the village.
// A quit, a death or the end of a game's share of keys ends a game, and the
// next one starts in a fresh home directory, until the seed's keys are spent.
// The world's invariants (support/world_invariants.h) must hold at every key
// of play, the hero's whenever the next command is read, and every key finds
// what the rules marked drawn (dungeon/square_marks.h); a fatal error, a
// crash, a sanitizer report, a game that cannot be ended or leaves a level
// file or its lock behind, or creation that never reaches play fails the seed.
// A game that ends by saving (SAV) is followed by one that loads it again from
// the start menu in the same home: the hero must come back where he was saved,
// and the world's invariants must hold through the play that follows.
//
// Everything a game does follows from the seed: the key stream, the seed the
// game's random numbers start from, the date the calendar reads, the name, the
// options in varn.cfg and the size of the terminal. A failure reports the seed,
// the game, the index of the key after which it was found, the keys before it
// and the last screens.
//
// Running it:
//   ctest runs VARN_SOAK_SEEDS seeds from VARN_SOAK_SEED on (default 6 from 1),
//   VARN_SOAK_KEYS keys each (default 4000); `make soak` runs many more under
//   the sanitizers (SOAK_SEEDS, SOAK_FIRST_SEED and SOAK_KEYS set the numbers).
// Replaying a failure of seed 17 found with 4000 keys per seed:
//   VARN_SOAK_SEED=17 VARN_SOAK_SEEDS=1 VARN_SOAK_KEYS=4000
//       build-san/varn_tests --gtest_filter='Soak/*'
// The keys per seed must be the same as in the failing run, since the last game
// of a seed is cut short when its keys are spent. VARN_SOAK_TRACE=1 prints every
// key as it is given and how each game ended. VARN_SOAK_DIGEST=1 prints, for
// each seed, a digest of the screen at every key the game asked for: a change
// to the code that must not change what is played is checked by comparing it
// before and after.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/checksum_io.h"
#include "core/command_table.h"
#include "core/curses_layer.h"
#include "core/file_names.h"
#include "core/helpers.h"
#include "core/keymap.h"
#include "core/random.h"
#include "core/status_flags.h"
#include "core/system.h"
#include "core/virtual_terminal.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/square_marks.h"
#include "items/inventory.h"
#include "items/item_types.h"
#include "items/items.h"
#include "magic/corpses.h"
#include "magic/scrolls.h"
#include "magic/potions.h"
#include "magic/spells.h"
#include "player/attributes.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "player/player.h"
#include "player/skills.h"
#include "shell/command_loop.h"
#include "shell/startup.h"
#include "support/game_world.h"
#include "support/program_run.h"
#include "support/temp_directory.h"
#include "support/world_invariants.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace varn {
namespace {

namespace fs = std::filesystem;

long EnvironmentNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return (end != nullptr && *end == '\0' && value >= 0) ? value : fallback;
}

constexpr long kDefaultSeeds = 6;
constexpr long kDefaultFirstSeed = 1;
constexpr long kDefaultKeys = 4000;

bool Tracing() {
    static const bool trace = EnvironmentNumber("VARN_SOAK_TRACE", 0) != 0;
    return trace;
}

bool Digesting() {
    static const bool digest = EnvironmentNumber("VARN_SOAK_DIGEST", 0) != 0;
    return digest;
}

// FNV-1a over the screen texts, in the order they were seen.
void AddToDigest(uint64_t& digest, const std::string& text) {
    for (unsigned char c : text) {
        digest ^= c;
        digest *= 1099511628211ULL;
    }
    digest ^= 0xff;
    digest *= 1099511628211ULL;
}

long KeysPerSeed() { return EnvironmentNumber("VARN_SOAK_KEYS", kDefaultKeys); }

std::vector<int32_t> SoakSeeds() {
    const long first = EnvironmentNumber("VARN_SOAK_SEED", kDefaultFirstSeed);
    const long count = EnvironmentNumber("VARN_SOAK_SEEDS", kDefaultSeeds);
    std::vector<int32_t> seeds;
    for (long k = 0; k < count; ++k) seeds.push_back(static_cast<int32_t>(first + k));
    return seeds;
}

// A key text in notation split into single keys, as the key queue reads it.
std::vector<std::string> SplitKeys(const std::string& keys) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < keys.size()) {
        size_t length = 1;
        if (keys[i] == '\\' && i + 1 < keys.size()) length = (keys[i + 1] == 'C' || keys[i + 1] == 'M') ? 3 : 2;
        length = std::min(length, keys.size() - i);
        out.push_back(keys.substr(i, length));
        i += length;
    }
    return out;
}

// The seed's own generator: std::mt19937 gives the same numbers everywhere;
// its values are reduced by hand, as the standard distributions are not.
class SoakRandom {
public:
    explicit SoakRandom(uint32_t seed) : engine_(seed) {}
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(engine_() % static_cast<uint32_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }
    uint32_t Word() { return engine_(); }
    template <typename T>
    const T& Pick(const std::vector<T>& from) {
        return from[static_cast<size_t>(Below(static_cast<int>(from.size())))];
    }

private:
    std::mt19937 engine_;
};

// The smallest terminal the game starts on.
constexpr int kLeastRows = 25;
constexpr int kLeastCols = 77;

// What a game is set up with before the program starts.
struct GamePlan {
    int32_t gameSeed = 0;
    CalendarDate date{};
    std::vector<std::string> creation;  // the keys from the title to the first view
    std::string opening;                 // keys of play before the random ones
    std::string config;                  // varn.cfg
    long keys = 0;                       // the game's share of keys, creation excluded
    int rows = 25;                       // the terminal the program starts on; its levels
    int cols = 80;                       // are as large as the screen
    long saveAt = -1;                    // the key of play after which the game is saved, -1 none
};

// Where a saved hero stood, to be found there again after the load, with
// what he knew of spells.
struct SavedHero {
    std::string name;
    int32_t level = 0, branch = 0, x = 0, y = 0, turn = 0, saves = 0;
    int64_t spellMemory = 0, spellCosts = 0;

    static SavedHero Now() {
        SavedHero hero{Player.PlayerName, Player.mdl, Player.sdl, Player.pcx, Player.pcy, Player.pcmov, Player.SaveCount};
        for (int32_t s = 0; s < kSpellCount; ++s) {
            hero.spellMemory += GetSpellMemory(s);
            hero.spellCosts += GetSpellCost(s);
        }
        return hero;
    }
    bool operator==(const SavedHero&) const = default;
    std::string Describe() const {
        return name + " on " + std::to_string(level) + "/" + std::to_string(branch) + " at (" + std::to_string(x) +
               ", " + std::to_string(y) + "), turn " + std::to_string(turn) + ", saved " + std::to_string(saves) +
               " times, knowing " + std::to_string(spellMemory) + " points of spells that cost " +
               std::to_string(spellCosts);
    }
};

// Ordinary days mostly; now and then one of the days the start greets.
CalendarDate PickDate(SoakRandom& random) {
    const std::vector<CalendarDate> special = {
        {1, 5, 35, 2, 2024},       // a Monday
        {5, 13, 286, 10, 2023},    // Friday the 13th
        {3, 2, 183, 7, 2025},      // July 2
        {0, 24, 357, 12, 2023},    // Christmas Eve
        {2, 31, 365, 12, 2024},    // New Year's Eve
    };
    if (random.Chance(25)) return random.Pick(special);
    return CalendarDate{3, 14, 163, 6, 2023};  // a Wednesday in June
}

std::string PickConfig(SoakRandom& random, bool& defaultNames) {
    std::string text;
    const char* const toggles[] = {"Auto_Open_Doors", "Auto_Select_Doors", "Auto_Lock_Nearest", "Walk_Carefully",
                                   "Fast_More", "Reverse_Message_Order", "Sorted_Skills", "Low_Hitpoint_Warning",
                                   "Colored_Menus", "Check_Item_In_Hand", "Display_Key_Code", "Nice_Stuff"};
    for (const char* id : toggles) text += std::string(id) + " = " + (random.Chance(70) ? "true" : "false") + "\n";
    if (random.Chance(60)) {
        const std::string glyphs = "[*]'(}/=\\!?~%${\"";
        std::string pick;
        for (char c : glyphs)
            if (random.Chance(40)) pick.push_back(c);
        if (!pick.empty()) text += "Auto_Pickup = " + pick + "\n";
    }
    text += "Persistence = " + std::to_string(5 + random.Below(60)) + "\n";
    text += "Recovery = " + std::to_string(5 + random.Below(60)) + "\n";
    defaultNames = random.Chance(20);
    if (defaultNames) text += "Allow_Default_Names = true\n";
    return text;
}

// A new hero starts on the road's eastern end, this many steps east of the deep tunnel.
constexpr int kStepsToTheDeepTunnel = 33;
// The village lies north-west of the eighth step west.
constexpr int kStepsToTheVillage = 8;

GamePlan PlanGame(SoakRandom& random) {
    GamePlan plan;
    plan.gameSeed = static_cast<int32_t>(random.Word());
    plan.date = PickDate(random);
    bool defaultNames = false;
    plan.config = PickConfig(random, defaultNames);
    // The title, the greeting of a new release, the start menu's new hero and
    // the birthday; then the way the hero is made.
    std::vector<std::string>& keys = plan.creation;
    keys = {"\\S", "\\S", "g", "\\S"};
    const bool fated = random.Chance(20);
    keys.push_back(fated ? "f" : "s");
    keys.push_back(random.Pick(std::vector<std::string>{"m", "f", "*"}));
    if (!fated) {
        const int race = random.Below(kRaceCount + 1);  // the last: left to fate
        keys.push_back(race == kRaceCount ? "*" : std::string(1, static_cast<char>('a' + race)));
        const int cls = random.Below(kClassCount + 1);
        keys.push_back(cls == kClassCount ? "*" : std::string(1, static_cast<char>('a' + cls)));
    }
    keys.push_back("\\S");  // the background story
    if (!defaultNames || random.Chance(50)) {
        const int length = 3 + random.Below(8);
        for (int k = 0; k < length; ++k)
            keys.push_back(std::string(1, static_cast<char>((k == 0 ? 'A' : 'a') + random.Below(26))));
    }
    keys.push_back("\\Cm");
    // Items can be dropped and picked up only below the overland map: most
    // heroes first walk the road west from where they start to the deep
    // tunnel and go down into the dungeon.
    // Some walk into the village instead, a few steps along the road.
    if (random.Chance(70)) {
        plan.opening = std::string(kStepsToTheDeepTunnel, '4') + ">";
    } else if (random.Chance(40)) {
        plan.opening = std::string(kStepsToTheVillage, '4') + "7>";
    }
    // Most games are short; some last long enough to grow hungry, see the
    // weather change and the levels fill with what time brings.
    plan.keys = random.Chance(20) ? 2000 + random.Below(6000) : 150 + random.Below(1200);
    if (random.Chance(30)) {
        plan.rows = kLeastRows + random.Below(50);
        plan.cols = kLeastCols + random.Below(60);
    }
    // A third of the games are saved on the way and loaded again.
    if (random.Chance(33)) plan.saveAt = 20 + random.Below(static_cast<int>(plan.keys) - 20);
    return plan;
}

// The game after a save: the same home and the terminal of the saving game,
// the saved hero chosen from the start menu's list (the title, load, the
// first entry), and play on from there.
GamePlan PlanReload(SoakRandom& random, const GamePlan& saving) {
    GamePlan plan;
    plan.gameSeed = static_cast<int32_t>(random.Word());
    plan.date = PickDate(random);
    plan.creation = {"\\S", "r", "A"};
    plan.keys = 150 + random.Below(1200);
    plan.rows = saving.rows;
    plan.cols = saving.cols;
    return plan;
}

// The steps of a shortest walk over passable squares and closed doors from
// the hero to the nearest stairs down, then the key that takes them; "" when
// none can be reached. Doorways are entered and left straight, and a closed
// door takes a step to open (with Auto_Open_Doors) before the one through.
// Random steps rarely find the stairs of a level, so now and then the hero
// heads for them, to see the deeper levels with their vaults, mazes and traps.
std::string WalkToStairsDown() {
    const int w = MapWidth();
    const int h = MapHeight();
    if (!IsOnMap(Player.pcx, Player.pcy)) return "";
    std::vector<int> from(static_cast<size_t>(w * h), -1);
    std::deque<int> open;
    const int start = Player.pcx + Player.pcy * w;
    from[static_cast<size_t>(start)] = start;
    open.push_back(start);
    // Keypad digits by direction: 1 south-west ... 9 north-east, y growing southwards.
    static const int dx[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
    static const int dy[8] = {1, 1, 1, 0, 0, -1, -1, -1};
    static const char digit[8] = {'1', '2', '3', '4', '6', '7', '8', '9'};
    const int here = FeatureAt(Player.pcx, Player.pcy);
    if (here == kFeatureStairsDown || here == kFeatureStairsDown2) return ">";
    while (!open.empty()) {
        const int at = open.front();
        open.pop_front();
        const int x = at % w;
        const int y = at / w;
        const int feature = FeatureAt(x, y);
        if (feature == kFeatureStairsDown || feature == kFeatureStairsDown2) {
            std::string keys = ">";
            for (int k = at; k != start; k = from[static_cast<size_t>(k)]) {
                const int prev = from[static_cast<size_t>(k)];
                for (int d = 0; d < 8; ++d) {
                    if (prev % w + dx[d] != k % w || prev / w + dy[d] != k / w) continue;
                    keys.insert(keys.begin(), digit[d]);
                    if (TileAt(k % w, k / w) == kTileClosedDoor) keys.insert(keys.begin(), digit[d]);
                }
            }
            return keys;
        }
        for (int d = 0; d < 8; ++d) {
            const int nx = x + dx[d];
            const int ny = y + dy[d];
            if (!IsPassable(nx, ny) && TileAt(nx, ny) != kTileClosedDoor) continue;
            const bool diagonal = dx[d] != 0 && dy[d] != 0;
            if (diagonal && (IsDoorTile(x, y) || IsDoorTile(nx, ny))) continue;
            const int next = nx + ny * w;
            if (from[static_cast<size_t>(next)] >= 0) continue;
            from[static_cast<size_t>(next)] = at;
            open.push_back(next);
        }
    }
    return "";
}

// Keys a hero heading for the stairs down may spend on the way, and the
// commands he may stay on one square before he gives up.
constexpr int kSeekingKeys = 300;
constexpr int kSeekStalls = 6;

// The key of a step into a monster next to the hero, "" when none stands there.
// Random steps meet monsters too seldom for the fights to be tried out.
std::string StepIntoNeighbour(SoakRandom& random) {
    static const char digits[8] = {'8', '9', '6', '3', '2', '1', '4', '7'};
    const int first = random.Below(8);
    for (int k = 0; k < 8; ++k) {
        const int d = (first + k) % 8;
        if (MonsterAt(Player.pcx + DirectionDx[d], Player.pcy + DirectionDy[d])) return std::string(1, digits[d]);
    }
    return "";
}

// Every kind of wand of the item table.
const std::vector<int32_t>& WandKinds() {
    static const std::vector<int32_t> kinds = [] {
        std::vector<int32_t> found;
        for (int32_t type = 0; type < NUM_ITEM_TYPES; ++type)
            if (TypeClass(type) == kClassWand) found.push_back(type);
        return found;
    }();
    return kinds;
}

// What the stream gives next: keys in notation, or a change of the terminal's size.
struct Token {
    std::string keys;
    int rows = 0;  // > 0: a resize to rows x cols instead of keys
    int cols = 0;
};

// The random keys of play, by weight. A bound command is often followed by
// the answers its menu or question may want, and a step by the step back, so
// that items are dropped, picked up and worn and squares left and entered
// again far more often than pure chance would have it.
class KeyStream {
public:
    // The program started on a terminal of rows x cols: its screen keeps that size.
    KeyStream(SoakRandom& random, int rows, int cols) : random_(random), rows_(rows), cols_(cols) {}

    void SetBindings(std::vector<KeyBinding> bindings) { bindings_ = std::move(bindings); }

    Token Next() {
        // Now and then the terminal changes its size, at times below the
        // game's screen; then the game waits, and soon it is made large again.
        if (tooSmall_ && random_.Chance(10)) return LargeEnough();
        if (seeking_ > 0) {
            // One step at a time, each on a fresh path, so that a message, a
            // monster or a door on the way only costs a step.
            --seeking_;
            if (!AwaitingCommand) return Token{"\\S"};
            // A hero held where he stands (a web, a monster in the way) gives up.
            if (Player.pcx == seekX_ && Player.pcy == seekY_) {
                ++seekStalls_;
            } else {
                seekStalls_ = 0;
                seekX_ = Player.pcx;
                seekY_ = Player.pcy;
            }
            const std::string walk = seekStalls_ < kSeekStalls ? WalkToStairsDown() : "";
            if (!walk.empty()) {
                if (walk == ">") seeking_ = 0;
                return Token{walk.substr(0, 1)};
            }
            seeking_ = 0;
        }
        if (CurrentLevelType() != kLevelTypeWilderness && random_.Below(300) == 0) {
            seeking_ = kSeekingKeys;
            seekStalls_ = 0;
            seekX_ = seekY_ = -1;
        }
        // Now and then, between two commands, the hero is given the experience
        // of one to three levels, so that levels are gained (with their rolls,
        // messages and the skill increase screen the keys must get through)
        // far more often than random fights would bring them.
        if (AwaitingCommand && Player.pcl < kMaxPlayerLevel && random_.Below(600) == 0) {
            const int target = std::min(kMaxPlayerLevel, Player.pcl + 1 + random_.Below(3));
            Player.ExperiencePoints = std::max(Player.ExperiencePoints, Player.ExperienceThresholds[target - 2]);
        }
        // Now and then, between two commands, the hero learns something of a
        // random spell, so that spells are known in the menus, logs, costs
        // and saved games far more often than books and levels would teach them.
        if (AwaitingCommand && random_.Below(500) == 0)
            AddSpellMemory(random_.Below(kSpellCount), 1 + random_.Below(400));
        // Now and then, between two commands, the hero is handed a book or a
        // scroll and reads something, so that spell books, the black book, the
        // treatises, the odd books and every kind of scroll are read far more
        // often than those found would be; a hero who cannot read is at times
        // taught to.
        if (AwaitingCommand && random_.Below(200) == 0) {
            static const std::vector<int32_t> books = {
                kItemSpellBook,     kItemSpellBook,           kItemSpellBook, kItemBlackBookOfForbiddenKnowledge,
                kItemBookOfSayings, kItemBookOfBridgeBuilding, kItemWeirdTome,
                kItemChaoticTreatise, kItemTreatiseOfBalance, kItemLawfulTreatise};
            static const std::vector<int32_t> scrolls(std::begin(kReadableScrollTypes), std::end(kReadableScrollTypes));
            AddItemToBackpack(CreateItem(random_.Pick(random_.Chance(50) ? books : scrolls)));
            if (SkillSlot(kSkillLiteracy) < 0 && FindFreeSkillSlot() >= 0 && random_.Chance(50))
                LearnSkill(kSkillLiteracy, 1 + random_.Below(100));
            // Few things are readable, so the menu's first letters mostly pick one.
            const std::string pick(1, static_cast<char>('A' + random_.Below(3)));
            return Token{BoundKeys(CMD_REA) + pick + MenuAnswer() + MenuAnswer()};
        }
        // Now and then the hero knows a spell, has his power back and casts
        // the first on the spell menu, so that casting (its questions,
        // directions and targets answered by the keys that follow) is played
        // far more often than random keys would choose it.
        if (AwaitingCommand && CurrentLevelType() != kLevelTypeWilderness && random_.Below(100) == 0) {
            if (!KnowsAnySpell()) AddSpellMemory(random_.Below(kSpellCount), 1 + random_.Below(400));
            SetPowerPoints(MaxPowerPoints());
            return Token{BoundKeys(CMD_CST) + "A"};
        }
        // Now and then, between two commands, the hero is handed a potion of
        // any type and blessing and drinks, so that every potion is drunk
        // (and the drink command refused) far more often than his kit and
        // chance would have it.
        if (AwaitingCommand && random_.Below(100) == 0) {
            Item* potion = CreateItem(PotionTypeAt(random_.Below(PotionTypeCount())));
            potion->status = random_.Below(3);
            AddItemToBackpack(potion);
            return Token{BoundKeys(CMD_DRK) + MenuAnswer()};
        }
        // Now and then, between two commands, the hero is handed a piece of
        // food or a corpse and eats, so that meals (their refusals, their
        // turns, what the kinds of food and meat do) come far more often than
        // the levels, which lay out no items yet, would bring them.
        if (AwaitingCommand && random_.Below(150) == 0) {
            HandFood();
            return Token{"e" + std::string(1, static_cast<char>('a' + random_.Below(3)))};
        }
        // Now and then, between two commands, the hero is handed a key and
        // tries it on a door, or a potion of a kind that works on dipped
        // items (with something to dip) and dips, so that keys turn, break
        // and crumble and every dip is made far more often than chance
        // would bring the things together.
        if (AwaitingCommand && random_.Below(150) == 0) {
            if (random_.Chance(40)) {
                Item* key = CreateItem(kItemHexagonalKey + random_.Below(kItemMasterKey - kItemHexagonalKey + 1));
                key->status = random_.Below(3);
                key->rusty = random_.Chance(20) ? 1 : 0;
                AddItemToBackpack(key);
                return Token{BoundKeys(CMD_ULD) + MenuAnswer()};
            }
            static const int32_t kDipPotions[] = {kItemPotionOfWater, kItemPotionOfPoison, kItemLampOil,
                                                  kItemAntiRustOil, kItemBooze, kItemPotionOfMana,
                                                  kItemPotionOfPower, kItemPotionOfChaos, kItemPotionOfChange,
                                                  kItemPotionOfCureCorruption, kItemPotionOfLiteracy,
                                                  kItemPotionOfHealing};
            Item* potion = CreateItem(kDipPotions[random_.Below(static_cast<int>(std::size(kDipPotions)))]);
            potion->status = random_.Below(3);
            AddItemToBackpack(potion);
            static const int32_t kDipped[] = {kItemArrow, kItemFluffyBall, kItemTwoHandedSword,
                                              kItemScrollOfChaosResistance, kItemChaosScythe};
            if (random_.Chance(50)) {
                Item* dipped = CreateItem(kDipped[random_.Below(static_cast<int>(std::size(kDipped)))]);
                if (dipped->id == kItemArrow || dipped->id == kItemFluffyBall) dipped->quantity = 1 + random_.Below(40);
                AddItemToBackpack(dipped);
            }
            return Token{BoundKeys(CMD_DIP) + "V" + MenuAnswer() + MenuAnswer()};
        }
        // Now and then, below the overland map, the hero is handed a wand of
        // a kind drawn from all of them and zaps it at once: the first wand
        // of the menu, then a direction, his own square or a cancel, or an
        // amount of energy. Random keys alone would zap no wand at all.
        if (AwaitingCommand && CurrentLevelType() != kLevelTypeWilderness && random_.Below(250) == 0) {
            Item* wand = CreateItem(random_.Pick(WandKinds()));
            wand->known = random_.Chance(50) ? 1 : 0;
            AddItemToBackpack(wand);
            static const std::vector<std::string> aims = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "Z", "3\\Cm"};
            return Token{"zA" + random_.Pick(aims)};
        }
        // Now and then, below the overland map and with the tool slot empty,
        // the hero is handed a tool (or a torch, a crystal, an orb) into it
        // and uses it at once, answering its question or direction at random.
        // Random keys alone would hardly ever find one to use.
        if (AwaitingCommand && CurrentLevelType() != kLevelTypeWilderness && ItemAtBodyPart(kSlotTool) == nullptr &&
            random_.Below(250) == 0) {
            static const std::vector<int32_t> tools = {
                kItemTorch, kItemStethoscope, kItemWax, kItemCrystalOfKnowledge, kItemCrystalOfLight,
                kItemCrystalOfDarkness, kItemCrystalOfMagic, kItemCrystalOfFire, kItemCrystalOfHealth,
                kItemLampOil, kItemWhistle, kItemLute, kItemFlute, kItemBandage, kItemStatuette,
                kItemOrbOfWater, kItemOrbOfAir, kItemOrbOfFire, kItemOrbOfEarth, kItemOrbOfMana,
                kItemWritingKit, kItemHolySymbol, kItemPotionOfWater, kItemHealingLeaf, kItemMoss,
                kItemGoldenBall, kItemWhip, kItemFlint, kItemPickAxe, kItemWoodcuttersAxe};
            Item* tool = CreateItem(random_.Pick(tools));
            tool->quantity = 1 + random_.Below(3);
            PutItemAtBodyPart(kSlotTool, tool);
            static const std::vector<std::string> answers = {"y", "n", "1", "4", "6", "8", "Z", "\\e", "ylight\\Cm"};
            return Token{"u" + random_.Pick(answers)};
        }
        // A monster next to the hero is fought more often than not, and one
        // that did not attack is often attacked all the same.
        if (random_.Chance(60)) {
            const std::string fight = StepIntoNeighbour(random_);
            if (!fight.empty()) return Token{fight + (random_.Chance(50) ? "y" : "")};
        }
        if (random_.Below(200) == 0) {
            const int rows = 15 + random_.Below(rows_ + 10);
            const int cols = 50 + random_.Below(cols_ - 20);
            tooSmall_ = rows < rows_ || cols < cols_;
            return Token{"", rows, cols};
        }
        return Token{NextKeys()};
    }

    bool TerminalTooSmall() const { return tooSmall_; }
    Token LargeEnough() {
        tooSmall_ = false;
        return Token{"", rows_ + random_.Below(10), cols_ + random_.Below(20)};
    }

private:
    // A random kind of food, or a corpse of a random monster whose corpses
    // exist, of a random blessing, now and then poisoned, into the backpack.
    void HandFood() {
        static const std::vector<int32_t> foods = [] {
            std::vector<int32_t> types;
            for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t)
                if (TypeClass(t) == kClassFood) types.push_back(t);
            return types;
        }();
        static const std::vector<int32_t> corpses = [] {
            std::vector<int32_t> types;
            for (int32_t t = 0; t < NUM_MONSTER_TYPES; ++t)
                if (CorpseHasBody(t)) types.push_back(t);
            return types;
        }();
        const bool corpse = random_.Chance(50);
        Item* food = CreateItem(corpse ? kItemCorpse : random_.Pick(foods));
        food->quantity = 1;
        if (corpse) food->special = random_.Pick(corpses);
        food->status = random_.Below(3);
        food->is_poisoned = random_.Chance(5) ? 1 : 0;
        AddItemToBackpack(food);
    }

    // One or more keys in notation.
    std::string NextKeys() {
        static const std::vector<std::string> steps = {"1", "2", "3", "4", "6", "7", "8", "9"};
        static const std::vector<std::string> cursor = {"\\D", "\\L", "\\R", "\\U"};
        static const std::vector<std::string> answers = {"y", "n", "Y", "N"};
        static const std::vector<std::string> paging = {"+", "-", "\\Ch", "\\Ci", "\\n", "\\t", "\\P", "\\p"};
        enum Kind { Step, Command, Space, Enter, Escape, Answer, Letter, Digit, Paging, Shot };
        struct Group {
            int weight;
            Kind kind;
        };
        static const Group groups[] = {{30, Step},  {26, Command}, {10, Space}, {5, Enter}, {6, Escape},
                                       {7, Answer}, {9, Letter},   {4, Digit},  {3, Paging}, {3, Shot}};
        int total = 0;
        for (const Group& g : groups) total += g.weight;
        int roll = random_.Below(total);
        Kind kind = Step;
        for (const Group& g : groups) {
            if (roll < g.weight) {
                kind = g.kind;
                break;
            }
            roll -= g.weight;
        }
        switch (kind) {
            case Step: {
                const int k = random_.Below(static_cast<int>(steps.size()) + 2);
                if (k >= static_cast<int>(steps.size())) return random_.Pick(cursor);
                // The way back: 1 and 9, 2 and 8, ... sum to 10.
                if (random_.Chance(30)) return steps[k] + std::string(1, static_cast<char>('0' + 10 - (steps[k][0] - '0')));
                return steps[k];
            }
            case Command: {
                if (bindings_.empty()) return "\\S";
                std::string keys = random_.Pick(bindings_).keys;
                if (random_.Chance(50)) {
                    const int answers = 1 + random_.Below(3);
                    for (int k = 0; k < answers; ++k) keys += MenuAnswer();
                }
                return keys;
            }
            case Space: return "\\S";
            case Enter: return "\\Cm";
            case Escape: return "Z";
            case Answer: return random_.Pick(answers);
            case Letter: {
                const int letter = random_.Below(52);
                return std::string(1, static_cast<char>(letter < 26 ? 'a' + letter : 'A' + letter - 26));
            }
            case Digit: return std::string(1, static_cast<char>('0' + random_.Below(10)));
            case Paging: return random_.Pick(paging);
            case Shot: {
                // Fire or throw: the target screen's cursor a few squares
                // away, then the target taken (or now and then the hero's
                // own square, or the screen left).
                std::string keys = "t";
                const int moves = random_.Below(6);
                const std::string& way = steps[static_cast<size_t>(random_.Below(static_cast<int>(steps.size())))];
                for (int k = 0; k < moves; ++k) keys += random_.Chance(80) ? way : random_.Pick(steps);
                return keys + (random_.Chance(90) ? "t" : "z");
            }
        }
        return "\\S";
    }

    // The keys bound to a command, "" when none is.
    std::string BoundKeys(CommandNumber command) const {
        for (const KeyBinding& b : bindings_)
            if (b.command == command) return b.keys;
        return "";
    }

    // What a menu or question after a command may want: one of its first
    // entries, a direction, a confirmation, or leaving it.
    std::string MenuAnswer() {
        const int roll = random_.Below(10);
        if (roll < 5) return std::string(1, static_cast<char>((random_.Chance(70) ? 'A' : 'a') + random_.Below(6)));
        if (roll < 7) return std::string(1, static_cast<char>('1' + random_.Below(9)));
        if (roll < 8) return "y";
        if (roll < 9) return random_.Chance(50) ? "\\Cm" : "+";
        return random_.Chance(50) ? "\\S" : "Z";
    }

    SoakRandom& random_;
    int rows_;
    int cols_;
    bool tooSmall_ = false;
    int seeking_ = 0;  // keys left to head for the stairs down
    int seekStalls_ = 0;  // commands read on the same square while heading there
    int seekX_ = -1;
    int seekY_ = -1;
    std::vector<KeyBinding> bindings_;
};

// Thrown out of the key source when the world is found broken, to end the run there.
struct SoakFault {
    std::string what;
};

// Once the game's keys are spent: out of any menu or line, SPACE for a
// question's default (no to going on with a study that every turn interrupts:
// ENTER has by then let the turn's (more)s pass, and the only other answer
// would be the y that confirms the quit), then quit and confirm; a choice that
// must be made (the skill a new level improves) takes the first of its entries
// that can be taken. Z is also the cast command: the blank after the second Z
// leaves the spell menu that a Z left over from a prompt opened.
const std::vector<std::string> kQuitCycle = {"Z", "\\Cm", "\\S", "Z", "\\S", "Q", "y", "A", "B", "C", "D", "E", "F", "G",
                                             "H", "I", "J", "K", "L", "M", "N", "O", "P", "R", "T", "U"};
constexpr int kQuitKeyLimit = 200;     // keys the quit may take before the game counts as stuck
constexpr int kCreationSpareKeys = 40;  // blanks after the creation keys before creation counts as stuck
constexpr size_t kTailKeys = 60;

// Where the soak stands, for the report and for a sanitizer's last word.
struct SoakPosition {
    int32_t seed = 0;
    int game = 0;
    int32_t gameSeed = 0;
    std::string terminal;
    long key = 0;  // keys given so far in this seed
    std::deque<std::string> tail;

    std::string Describe() const {
        std::ostringstream text;
        text << "soak seed " << seed << ", game " << game << " (game seed " << gameSeed << ", terminal " << terminal << "), after key " << key
             << " of " << KeysPerSeed() << "\nlast keys:";
        for (const std::string& k : tail) text << ' ' << k;
        text << "\nreplay: VARN_SOAK_SEED=" << seed << " VARN_SOAK_SEEDS=1 VARN_SOAK_KEYS=" << KeysPerSeed()
             << " varn_tests --gtest_filter='Soak/*'\n";
        return text.str();
    }
};

SoakPosition* currentPosition = nullptr;

#if defined(__SANITIZE_ADDRESS__)
void ReportPositionOnDeath() {
    if (currentPosition != nullptr) std::fprintf(stderr, "\n%s\n", currentPosition->Describe().c_str());
}
#endif

class SoakTest : public test::ProgramRunTest, public ::testing::WithParamInterface<int32_t> {
protected:
    void SetUp() override {
        test::ResetGameWorld();
        ProgramRunTest::SetUp();
        currentPosition = &position_;
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_set_death_callback(ReportPositionOnDeath);
#endif
    }
    void TearDown() override {
        SetVirtualKeySource({});
        ClearFixedClockSeed();
        ClearFixedDate();
        currentPosition = nullptr;
        ProgramRunTest::TearDown();
        DeleteAllMonsters();
        test::ResetGameWorld();
    }

    // A fresh home directory and clean globals for the next game.
    void NextGameDirectory() {
        ProgramRunTest::TearDown();
        DeleteAllMonsters();
        test::ResetGameWorld();
        console_.clear();
        ProgramRunTest::SetUp();
    }

    void Give(const Token& token) {
        if (token.rows == 0) {
            Give(token.keys);
            return;
        }
        QueueResize(token.rows, token.cols);
        Note("resize:" + std::to_string(token.rows) + "x" + std::to_string(token.cols));
    }

    void Give(const std::string& keys) {
        for (const std::string& key : SplitKeys(keys)) {
            QueueKeyList({key});
            Note(key);
        }
    }

    // Counts what was given and keeps it for the report.
    void Note(const std::string& key) {
        ++position_.key;
        ++gameKeys_;
        position_.tail.push_back(key);
        if (position_.tail.size() > kTailKeys) position_.tail.pop_front();
        if (Tracing()) std::fprintf(stderr, "soak %d/%d key %ld: %s\n", position_.seed, position_.game, position_.key,
                                key.c_str());
    }

    // Called whenever the game wants a key and none is queued.
    void FeedKey(const GamePlan& plan, KeyStream& stream) {
        if (Digesting()) {
            // The home directory's name is made new for every run.
            std::string screen = VirtualScreenText();
            for (size_t at = screen.find("/varn_startup_"); at != std::string::npos;
                 at = screen.find("/varn_startup_", at + 1))
                screen.replace(at + 14, std::min<size_t>(6, screen.size() - at - 14), "XXXXXX");
            AddToDigest(digest_, screen);
        }
        if (!GameRunning) {
            if (creationIndex_ < plan.creation.size()) {
                Give(plan.creation[creationIndex_++]);
            } else if (spareCreationKeys_++ < kCreationSpareKeys) {
                Give("\\S");
            } else {
                throw SoakFault{"creation never reached the first view of the game"};
            }
            return;
        }
        if (!playStarted_) {
            playStarted_ = true;
            stream.SetBindings(KeyBindingsNewestFirst());
            playKeysStart_ = gameKeys_;
            if (reloading_ && !(SavedHero::Now() == savedHero_))
                throw SoakFault{"the loaded hero is not the saved one: saved " + savedHero_.Describe() + ", loaded " +
                                SavedHero::Now().Describe()};
        }
        const bool playing = Player.GameEndCode == kGameGoesOn && gameKeys_ - playKeysStart_ < plan.keys && position_.key < KeysPerSeed();
        // A level being built or read asks for a key now and then ("(more)")
        // while it is still half laid; the world is whole again after it.
        const bool levelInTheMaking = BuildingLevel || FileOperationInProgress || SaveInProgress;
        if (Player.GameEndCode == kGameGoesOn && !levelInTheMaking) {
            std::vector<std::string> faults =
                AwaitingCommand ? test::WorldInvariantFaults() : test::StructureInvariantFaults();
            // The update before every key drew whatever the rules marked.
            if (IsScreenActive() && (AnySquareMarked() || StatusHitPointsUrgent || StatusRowsUrgent))
                faults.push_back("screen: a key is read with marked squares or status fields not drawn");
            if (!faults.empty()) {
                std::string text = "the world's invariants are broken:";
                for (const std::string& f : faults) text += "\n  " + f;
                throw SoakFault{text};
            }
        }
        if (playing) {
            if (plan.saveAt >= 0 && !saveGiven_ && gameKeys_ - playKeysStart_ >= plan.saveAt) {
                saveGiven_ = true;
                Give(SaveKeys() + "y");
                return;
            }
            if (openingIndex_ < plan.opening.size()) {
                Give(plan.opening.substr(openingIndex_++, 1));
            } else {
                Give(stream.Next());
            }
            return;
        }
        // Keys run dry after the limit, and the virtual terminal ends the program.
        if (stream.TerminalTooSmall()) {
            Give(stream.LargeEnough());
            return;
        }
        if (quitKeys_ < kQuitKeyLimit) Give(kQuitCycle[static_cast<size_t>(quitKeys_++) % kQuitCycle.size()]);
    }

    // The keys bound to saving.
    static std::string SaveKeys() {
        for (const KeyBinding& b : KeyBindingsNewestFirst())
            if (b.command == CMD_SAV) return b.keys;
        return "S";
    }

    // Plays one game to its end; "" when it ended as a game should. A game
    // that ended by saving leaves its hero for the next one to load.
    std::string PlayOneGame(SoakRandom& random) {
        const GamePlan plan = reloading_ ? PlanReload(random, lastPlan_) : PlanGame(random);
        lastPlan_ = plan;
        position_.gameSeed = plan.gameSeed;
        position_.terminal = std::to_string(plan.rows) + "x" + std::to_string(plan.cols);
        creationIndex_ = 0;
        openingIndex_ = 0;
        spareCreationKeys_ = 0;
        playStarted_ = false;
        gameKeys_ = 0;
        playKeysStart_ = 0;
        quitKeys_ = 0;
        saveGiven_ = false;
        if (!reloading_) {
            fs::create_directories(dir_ / "varn_dat");
            test::WriteWholeFile(dir_ / "varn_dat" / "varn.cfg", plan.config);
        }
        SetFixedClockSeed(plan.gameSeed);
        SetFixedDate(plan.date);
        KeyStream stream(random, plan.rows, plan.cols);
        SetVirtualKeySource([&] { FeedKey(plan, stream); });
        int status = -1;
        try {
            status = RunProgram({}, "", plan.rows, plan.cols);
        } catch (const SoakFault& fault) {
            return fault.what;
        }
        SetVirtualKeySource({});
        if (Tracing())
            std::fprintf(stderr, "soak %d/%d ends: status %d, end code %d on level %d/%d after %ld keys\n",
                         position_.seed, position_.game, status, Player.GameEndCode, Player.mdl, Player.sdl, gameKeys_);
        const bool saved = status == 0 && playStarted_ && Player.GameEndCode == kGameEndSaved;
        reloading_ = saved;
        if (saved) {
            savedHero_ = SavedHero::Now();
            const fs::path file = dir_ / "varn_dat" / "savedg" / (std::string(SaveBaseName(Player.PlayerName)) + ".svg");
            if (!fs::exists(file)) return "the game ended by saving, but there is no saved game";
        }
        if (status == 0 && playStarted_) return LeftBehind();
        std::string why = status == VirtualKeysExhaustedStatus ? "the game could not be ended with Escape, ENTER, SPACE and Q y"
                          : !playStarted_                      ? "the program ended before play began"
                                                               : "the program ended with a fatal error";
        why += " (status " + std::to_string(status) + ")\n" + console_;
        const std::string report = test::ReadWholeFile(dir_ / "varn.err");
        if (!report.empty()) why += "\nvarn.err:\n" + report;
        return why;
    }

    // A game that ended as it should leaves no level file and no lock behind.
    std::string LeftBehind() const {
        std::string what;
        const fs::path data = dir_ / "varn_dat";
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(data / "tmpdat", ignored))
            what += "the level file " + entry.path().filename().string() + " is left behind\n";
        if (fs::exists(data / "varn.prc")) what += "the process lock varn.prc is left behind\n";
        return what;
    }

    SoakPosition position_;
    uint64_t digest_ = 14695981039346656037ULL;
    size_t creationIndex_ = 0;
    size_t openingIndex_ = 0;
    int spareCreationKeys_ = 0;
    bool playStarted_ = false;
    long gameKeys_ = 0;
    long playKeysStart_ = 0;
    int quitKeys_ = 0;
    bool saveGiven_ = false;
    bool reloading_ = false;  // this game loads the hero the last one saved
    SavedHero savedHero_;
    GamePlan lastPlan_;
};

TEST_P(SoakTest, RandomKeysKeepTheWorldSound) {
    position_.seed = GetParam();
    SoakRandom random(static_cast<uint32_t>(GetParam()));
    while (position_.key < KeysPerSeed()) {
        if (position_.game > 0) {
            if (reloading_) {
                RestartInTheSameHome();
            } else {
                NextGameDirectory();
            }
        }
        ++position_.game;
        const std::string failure = PlayOneGame(random);
        if (!failure.empty()) {
            const std::string where = position_.Describe();
            std::fprintf(stderr, "\n%s", where.c_str());
            // The screens at the last key reads, oldest first, then the screen now.
            std::string screens;
            const std::vector<std::string>& shots = VirtualKeySnapshots();
            for (size_t k = shots.size() > 3 ? shots.size() - 3 : 0; k < shots.size(); ++k)
                screens += "screen at a key read:\n" + shots[k] + "\n";
            FAIL() << failure << "\n" << where << screens << "screen now:\n" << VirtualScreenText();
        }
    }
    if (Digesting())
        std::fprintf(stderr, "soak seed %d digest %016llx after %ld keys\n", position_.seed,
                     static_cast<unsigned long long>(digest_), position_.key);
}

INSTANTIATE_TEST_SUITE_P(Soak, SoakTest, ::testing::ValuesIn(SoakSeeds()),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return "Seed" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace varn
