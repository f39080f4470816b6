/*
 * Prints a full-screen page about one item and leaves that item identified. DescribeItemLore draws
 * the title, settles the plain identity, prints the fighting numbers and then walks kPowerLines,
 * where HasPower decides whether the item carries a power and TellPower whether this reading tells
 * it. The table's order is therefore both the order of the sentences on the page and the order in
 * which random numbers are drawn. The two chance functions at the end compute the percentage that
 * a caller hands to DescribeItemLore.
 */
#include "magic/item_lore.h"

#include <algorithm>
#include <string>

#include "core/curses_layer.h"
#include "core/format.h"
#include "core/helpers.h"
#include "core/print.h"
#include "items/descriptions.h"
#include "items/identification.h"
#include "items/item_types.h"
#include "items/items.h"
#include "player/attributes.h"
#include "player/player.h"
#include "player/skills.h"

namespace varn {

namespace {

// The title keeps this much of the item's description, and marks a cut.
constexpr size_t kTitleLength = 60;

// The chances of the scroll of greater identification by its blessing.
constexpr int32_t kScrollChance[3] = {50, 85, 100};
// Each point of Learning adds this much to the spell's chance.
constexpr int32_t kSpellChancePerLearning = 5;

// Which word of the type a power is read from.
enum class Word : uint8_t { Properties, Properties2, Protection };

// How a power's line is told: plainly, always whatever the chance, or with
// the item's own numbers.
enum class Told : uint8_t { Plain, Always, Attributes, Skill, Proofing, Speed };

// One row of kPowerLines: a mask and the word of the item type it is tested in. The text may stay
// empty only where the telling builds its own sentence (Attributes, Skill, Proofing, Speed); a
// Plain or Always row without a text would print a blank line.
struct PowerLine {
    Word word;
    uint32_t bits;
    const char* text = "";
    Told told = Told::Plain;
    // HasPower reads this for rows of Word::Properties alone; on a row of another word it would
    // have no effect.
    uint32_t alsoProtection = 0;  // the protection word's bit that gives the same power
};

// The hidden powers, in the order the page tells them.
constexpr PowerLine kPowerLines[] = {
    {.word = Word::Properties, .bits = kPropLuck, .text = "It raises your luck."},
    {.word = Word::Properties, .bits = kPropSearching, .text = "It helps you to search."},
    {.word = Word::Properties, .bits = kPropLight, .text = "It widens the radius of your sight."},
    {.word = Word::Properties, .bits = kPropRegeneration, .text = "It heals your wounds quickly."},
    {.word = Word::Properties, .bits = kPropSlayDragons, .text = "It slays dragons."},
    {.word = Word::Properties, .bits = kPropSlayUndead, .text = "It slays the undead.",
     .alsoProtection = kProtSlayUndead},
    {.word = Word::Properties, .bits = kPropSlayConstructs, .text = "It slays constructs."},
    {.word = Word::Properties, .bits = kPropSlayHumanoids, .text = "It slays humanoids."},
    {.word = Word::Properties, .bits = kPropSlayGiants, .text = "It slays giants."},
    {.word = Word::Properties, .bits = kPropSlayDemons, .text = "It slays demons."},
    {.word = Word::Properties, .bits = kPropSlayInsects, .text = "It slays insects."},
    {.word = Word::Properties, .bits = kPropSlayPlants, .text = "It slays plants."},
    {.word = Word::Properties2, .bits = kProp2SlayJellies, .text = "It slays jellies."},
    {.word = Word::Properties, .bits = kPropAttribute, .told = Told::Attributes},
    {.word = Word::Properties, .bits = kPropEternalCurse, .text = "It is eternally cursed."},
    {.word = Word::Properties, .bits = kPropReturns, .text = "It returns to you after it is thrown."},
    {.word = Word::Properties, .bits = kPropSkillItem, .told = Told::Skill},
    {.word = Word::Properties, .bits = kPropChaos, .text = "It contains particles of chaos."},
    {.word = Word::Properties2, .bits = kProp2Rustproof, .told = Told::Proofing},
    {.word = Word::Properties2, .bits = kProp2Critical, .text = "It helps you to land critical hits in melee."},
    {.word = Word::Properties2, .bits = kProp2Speed, .told = Told::Speed},
    {.word = Word::Protection, .bits = kProtFire, .text = "It gives you resistance to fire."},
    {.word = Word::Protection, .bits = kProtPoison, .text = "It gives you resistance to poison."},
    {.word = Word::Protection, .bits = kProtCold, .text = "It gives you resistance to cold."},
    {.word = Word::Protection, .bits = kProtAcid, .text = "It gives you resistance to acid."},
    {.word = Word::Protection, .bits = kProtLuck, .text = "It brings you luck.", .told = Told::Always},
    {.word = Word::Protection, .bits = kProtFate, .text = "It gives you the help of fate.", .told = Told::Always},
    {.word = Word::Protection, .bits = kProtBadLuck, .text = "It brings you misfortune."},
    {.word = Word::Protection, .bits = kProtSleep, .text = "It gives you resistance to sleep."},
    {.word = Word::Protection, .bits = kProtPetrification, .text = "It gives you resistance to petrification."},
    {.word = Word::Protection, .bits = kProtDoom, .text = "It dooms you."},
    {.word = Word::Protection, .bits = kProtTeleportitis, .text = "It teleports you at random."},
    {.word = Word::Protection, .bits = kProtTeleportControl, .text = "It gives you control over teleportation."},
    {.word = Word::Protection, .bits = kProtInvisibility, .text = "It makes you invisible."},
    {.word = Word::Protection, .bits = kProtStun, .text = "It gives you resistance to stunning."},
    {.word = Word::Protection, .bits = kProtDeathRay, .text = "It gives you resistance to death rays."},
    {.word = Word::Protection, .bits = kProtParalysis, .text = "It gives you resistance to paralysis."},
    {.word = Word::Protection, .bits = kProtElectricity, .text = "It gives you resistance to shocks."},
    {.word = Word::Protection, .bits = kProtSeeInvisible, .text = "It lets you see the invisible."},
    {.word = Word::Protection, .bits = kProtFireImmunity, .text = "It makes you immune to fire."},
    {.word = Word::Protection, .bits = kProtAcidImmunity, .text = "It makes you immune to acid."},
    {.word = Word::Protection, .bits = kProtColdImmunity, .text = "It makes you immune to cold."},
    {.word = Word::Protection, .bits = kProtElectricityImmunity, .text = "It makes you immune to shocks."},
    {.word = Word::Protection, .bits = kProtWaterBreathing, .text = "It lets you breathe water."},
    {.word = Word::Protection, .bits = kProtConfusion, .text = "It gives you resistance to a clouded mind."},
};

// The attributes an item may change, in the order of the attributes.
constexpr uint32_t kAttributeBits[kAttributeCount] = {
    kPropAttrStrength,  kPropAttrLearning,   kPropAttrWillpower, kPropAttrDexterity, kPropAttrToughness,
    kPropAttrCharisma,  kPropAttrAppearance, kPropAttrMana,      kPropAttrPerception,
};

// Picks the lookup by the row's word. A new enumerator of Word needs its own case here, or its
// rows fall through to false and are not told.
bool HasPower(const Item* item, const PowerLine& line) {
    switch (line.word) {
        case Word::Properties:
            // Either source is enough, and since both share one row, an item that slays the undead
            // by both words still tells it once.
            return ItemHasProperty(item, line.bits) ||
                   (line.alsoProtection != 0 && ItemProtectsAgainst(item, line.alsoProtection));
        case Word::Properties2: return ItemHasProperty2(item, line.bits);
        case Word::Protection: return ItemProtectsAgainst(item, line.bits);
    }
    return false;
}

// A hidden power is told when the reading reaches it.
bool Reached(int32_t chance) { return Random(100) + 1 < chance; }

// Decides by a roll whether a power the item has is told, then words it. The roll must stay
// strictly below the chance: at 50 a line is told on the rolls 1 to 49, and a line becomes certain
// from a chance of 101.
void TellPower(const Item* item, const PowerLine& line, int32_t chance) {
    // The test for Always comes first, so those lines draw no random number at all.
    if (line.told != Told::Always && !Reached(chance)) return;
    switch (line.told) {
        case Told::Plain:
        case Told::Always: PrintFormatted("%s\n", line.text); break;
        case Told::Attributes:
            // Each attribute rolls again after the roll that let the row in. At a chance of 50 one
            // change is told with 0.49 times 0.49, about 24 in 100, and the row may print nothing.
            // All changed attributes share the one amount in special2.
            for (int i = 0; i < kAttributeCount; ++i)
                if (ItemHasProperty(item, kAttributeBits[i]) && Reached(chance))
                    PrintFormatted("It changes your %s by %+d.\n", AttributeName(i), static_cast<int>(item->special2));
            break;
        // Here special is the index of a skill, while special2 holds the signed amount that the
        // attribute and speed lines print.
        case Told::Skill: PrintFormatted("It helps you to train the skill of %s.\n", SkillName(item->special)); break;
        case Told::Proofing:
            // One property bit stands for both proofings; the material of the item picks the word.
            PrintFormatted("%s\n", IsMetalMaterial(ItemMaterial(item)) ? "It is rustproof." : "It is waterproof.");
            break;
        case Told::Speed: PrintFormatted("It changes your speed by %+d.\n", static_cast<int>(item->special2)); break;
    }
}

// The item's description in a row of dashes across the screen.
void ShowLoreTitle(const Item* item) {
    std::string name = DescribeItem(item);
    // A cut name is 60 characters and three dots, so the title is at most 65 characters with its
    // two spaces.
    if (name.size() > kTitleLength) name = name.substr(0, kTitleLength) + "...";
    const std::string core = " " + name + " ";
    const int width = std::max(0, static_cast<int>(ScreenWidth) - 1);
    // Centres the title, with the odd dash going to the right. On 80 columns the width is 79; a
    // name of 20 characters makes a core of 22, so 28 dashes stand on the left and 29 on the
    // right. On a screen narrower than the title both clamps give zero, where a negative count
    // turned into size_t would ask for a huge string.
    const int side = std::max(0, (width - static_cast<int>(core.size())) / 2);
    std::string line(static_cast<size_t>(side), '-');
    line += core;
    line.append(static_cast<size_t>(std::max(0, width - static_cast<int>(line.size()))), '-');
    MoveCursor(0, 0);
    WindowPutString(line.c_str(), 0);
    MoveCursor(0, 2);
}

// The fighting numbers: defence and armour, the melee and the missile line.
void ShowCombatLines(const Item* item) {
    // One modifier other than zero prints both, so the other may show as +0.
    if (item->dv_mod != 0 || item->pv_mod != 0)
        PrintFormatted("It changes your defence by %+d and your armour by %+d.\n", static_cast<int>(item->dv_mod),
                       static_cast<int>(item->pv_mod));
    // A broken weapon strikes with half its dice, a rusty one with half of that.
    const int divisor = (item->broken ? 2 : 1) * (item->rusty ? 2 : 1);
    std::string melee = MeleeDiceText(item->id);
    // Broken and rusty together divide by 4. The modifier is appended after the bracket and so
    // stays whole: dice of 2d6 with a modifier of 3 read (2d6/4)+3.
    if (divisor > 1) melee = FormatString("(%s/%d)", melee.c_str(), divisor);
    if (item->me_damage_mod != 0) melee += FormatString("%+d", static_cast<int>(item->me_damage_mod));
    PrintFormatted("In melee: %+d to hit, %s damage.\n", static_cast<int>(item->me_attack_mod), melee.c_str());
    // A broken item gets no missile dice, so below this branch rust is the one thing that can
    // halve them.
    if (item->broken) {
        PrintFormatted("It cannot be used as a missile.\n");
    } else {
        std::string missile = MissileDiceText(item->id);
        if (item->rusty) missile = "(" + missile + "/2)";
        if (item->mi_damage_mod != 0) missile += FormatString("%+d", static_cast<int>(item->mi_damage_mod));
        PrintFormatted("As a missile: %+d to hit, %s damage.\n", static_cast<int>(item->mi_attack_mod),
                       missile.c_str());
    }
    PrintFormatted("\n");
}

}  // namespace

// The null test comes before the screen is touched. The chance is passed on as it is and rolled
// afresh for each power.
void DescribeItemLore(Item* item, int32_t chance) {
    if (item == nullptr) return;
    // The caller's paging mode is kept and put back before the closing prompt, so that the setting
    // made for this page does not outlive it.
    const int32_t autoPage = AutoPage;
    SetAutoPage(1);
    ClearScreen();
    ShowLoreTitle(item);
    if (!item->known) {
        // The flags are set before the sentence is built, so it names the item as a known one. The
        // title above was drawn earlier and may still show the description from before.
        item->known = 1;
        item->status_known = 1;
        PrintFormatted("This is %s.\n", DescribeItemWithArticle(item));
    }
    if (IsArtifact(item)) PrintFormatted("This is an artifact.\n");
    PrintFormatted("\n");
    ShowCombatLines(item);
    // HasPower is asked first, so a power the item lacks draws no random number.
    for (const PowerLine& line : kPowerLines)
        if (HasPower(item, line)) TellPower(item, line, chance);
    // Identification does not depend on the rolls: a reading that missed some powers still leaves
    // the item identified.
    IdentifyItem(item);
    SetAutoPage(autoPage);
    // The prompt must come before the screen is restored, or the page would be gone before it was
    // read.
    PressSpacePrompt();
    RestoreScreenAfterMenu();
}

// The blessing is an index into the table, so it is clamped first: a status below cursed reads as
// cursed (50) and one above blessed as blessed (100).
int32_t GreaterIdentifyScrollChance(int32_t status) {
    return kScrollChance[std::clamp<int32_t>(status, kStatusCursed, kStatusBlessed)];
}

// The sum is not capped: effectivity 20 with Learning 15 gives 95, and Learning 17 gives 105, at
// which no roll of 1 to 100 can miss.
int32_t GreaterIdentifySpellChance(int32_t effectivity) {
    return effectivity + kSpellChancePerLearning * EffectiveAttribute(kLearning);
}

}  // namespace varn
