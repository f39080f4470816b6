// The name forms of monsters in messages, wound words and descriptions.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "monsters/monster_fixture.h"
#include "monsters/monster_types.h"
#include "player/conditions.h"
#include "core/helpers.h"

namespace varn::test {
namespace {

// Checks the words the game uses for a monster: the name forms in a sentence, pronouns, wound
// words, descriptions and personal names. A typical test places a monster, sets its name, gender
// or timers, marks its square as seen and then compares the text. What the player perceives comes
// first: on an unseen square the names shrink to a generic word, which this helper recognises in
// lower case. Visibility and intrinsics are read when a name is asked for, so they must be set
// before the call.
bool IsGeneric(const std::string& s) { return s == "something" || s == "someone"; }

// Every form a sentence takes a monster in, over the monsters that name
// themselves differently: an empty text marks the generic word.
TEST_F(MonsterTest, NameFormsByWhatThePlayerPerceives) {
    // The types are found by their properties and not by number. Unique types are left out here
    // because they take "the" even in the indefinite forms.
    const int32_t vowel = FindType([](const MonsterType& r) {
        return std::strchr("aeiou", r.name[0]) && !(r.specialDefenses & kDefenseUnique) && r.genderRule == 2;
    });
    const int32_t unique = FindType([](const MonsterType& r) { return (r.specialDefenses & kDefenseUnique) != 0; });
    const int32_t femaleOnly = FindType([](const MonsterType& r) {
        return r.genderRule == kGenderRuleFemaleOnly && !(r.specialDefenses & kDefenseUnique);
    });
    ASSERT_GE(vowel, 0);
    ASSERT_GE(unique, 0);
    ASSERT_GE(femaleOnly, 0);
    // The rows marked female expect the word "female", which is left out for a type that has only
    // females, so type 1 has to be one of either sex.
    ASSERT_EQ(MonsterTypeRow(1).genderRule, kGenderRuleRandom);
    const std::string goblin = MonsterTypeName(0);
    const std::string orc = MonsterTypeName(1);  // a word that starts with a vowel, of either sex
    const std::string vowelName = MonsterTypeName(vowel);
    const std::string uniqueName = MonsterTypeName(unique);
    const std::string femaleOnlyName = MonsterTypeName(femaleOnly);
    // A personal name needs both the text and the flag, so the helper sets the two together.
    const auto named = [](const char* name) {
        return [name](Monster* m) {
            std::strcpy(m->personalName, name);
            m->flags |= kMonsterNamed;
        };
    };
    const auto female = [](Monster* m) { m->gender = 1; };
    const auto invisible = [](Monster* m) { m->invisibleTimer = 5; };

    // The six texts stand in the same order as the calls that fill forms below. An empty definite
    // text means that the generic word is expected in each form.
    struct Case {
        const char* what;
        int32_t type;
        std::function<void(Monster*)> setup;
        bool seen, seesInvisible;
        std::string definite, capitalised, indefinite, indefiniteCapitalised, besidePronoun, deathCause;
    };
    // The article follows the word right after it: "an" before the bare name of type 1, but "a
    // female" and "an invisible". The forms beside a pronoun and in a death cause leave out
    // "female" but keep "invisible". A personal name ends in "~", a marker that is settled only
    // when the message is put together.
    const std::vector<Case> cases = {
        {"plain", 0, [](Monster*) {}, true, false, "the " + goblin, "The " + goblin, "a " + goblin, "A " + goblin,
         "the " + goblin, "a " + goblin},
        {"vowel", vowel, [](Monster*) {}, true, false, "the " + vowelName, "The " + vowelName, "an " + vowelName,
         "An " + vowelName, "the " + vowelName, "an " + vowelName},
        {"unique", unique, [](Monster*) {}, true, false, "the " + uniqueName, "The " + uniqueName,
         "the " + uniqueName, "The " + uniqueName, "the " + uniqueName, "the " + uniqueName},
        {"named", 0, named("Snag"), true, false, "Snag, the " + goblin + "~", "Snag, the " + goblin + "~",
         "Snag, the " + goblin + "~", "Snag, the " + goblin + "~", "Snag, the " + goblin + "~",
         "Snag, the " + goblin + "~"},
        {"female", 1, female, true, false, "the female " + orc, "The female " + orc, "a female " + orc,
         "A female " + orc, "the " + orc, "an " + orc},
        {"named female", 0,
         [named, female](Monster* m) {
             named("Ela")(m);
             female(m);
         },
         true, false, "Ela, the female " + goblin + "~", "Ela, the female " + goblin + "~",
         "Ela, the female " + goblin + "~", "Ela, the female " + goblin + "~", "Ela, the " + goblin + "~",
         "Ela, the " + goblin + "~"},
        {"female of a kind that is only female", femaleOnly, female, true, false, "the " + femaleOnlyName,
         "The " + femaleOnlyName, std::string(StartsWithVowel(femaleOnlyName.c_str()) ? "an " : "a ") + femaleOnlyName,
         std::string(StartsWithVowel(femaleOnlyName.c_str()) ? "An " : "A ") + femaleOnlyName,
         "the " + femaleOnlyName, std::string(StartsWithVowel(femaleOnlyName.c_str()) ? "an " : "a ") + femaleOnlyName},
        {"invisible, seen through", 0, invisible, true, true, "the invisible " + goblin, "The invisible " + goblin,
         "an invisible " + goblin, "An invisible " + goblin, "the invisible " + goblin, "an invisible " + goblin},
        {"invisible female, seen through", 0,
         [invisible, female](Monster* m) {
             invisible(m);
             female(m);
         },
         true, true, "the invisible female " + goblin, "The invisible female " + goblin,
         "an invisible female " + goblin, "An invisible female " + goblin, "the invisible " + goblin,
         "an invisible " + goblin},
        {"unseen", 0, [](Monster*) {}, false, false, "", "", "", "", "", ""},
        {"invisible, not seen", 0, invisible, true, false, "", "", "", "", "", ""},
    };
    const uint32_t intrinsics = Player.IntrinsicBits;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Monster* m = Place(c.type, 6, 6);
        // Creation may have picked the gender by chance, so it is fixed here: 1 for rule 1, 2 for
        // rule 2 and 0 otherwise. The setup of the row runs afterwards and can still make the
        // monster female.
        m->gender = MonsterTypeRow(c.type).genderRule == 1 ? 1 : 0;
        if (MonsterTypeRow(c.type).genderRule == 2) m->gender = 2;
        c.setup(m);
        if (c.seen) See(6, 6);
        // The bit is set or cleared outright, so the outcome does not depend on what the hero had
        // before.
        Player.IntrinsicBits = c.seesInvisible ? intrinsics | kSeeInvisible : intrinsics & ~kSeeInvisible;
        const std::vector<std::string> forms = {
            MonsterName(m),          MonsterNameCapitalised(m),        MonsterNameIndefinite(m),
            MonsterNameIndefiniteCapitalised(m), MonsterNameBesidePronoun(m), MonsterNameInDeathCause(m)};
        if (c.definite.empty()) {
            for (const std::string& form : forms)
                EXPECT_TRUE(IsGeneric(form) || form == "Something" || form == "Someone") << form;
            // Plain names tell the truth whatever the player perceives.
            BeginPlainMonsterNames();
            // Plain mode stays on until it is ended, so the two calls must be paired or later rows
            // would get plain names. Both generic rows use type 0, and even the invisible one is
            // named without "invisible".
            EXPECT_EQ(std::string(MonsterName(m)), "the " + goblin);
            EXPECT_EQ(std::string(MonsterNameIndefinite(m)), "a " + goblin);
            EndPlainMonsterNames();
        } else {
            EXPECT_EQ(forms, (std::vector<std::string>{c.definite, c.capitalised, c.indefinite,
                                                        c.indefiniteCapitalised, c.besidePronoun, c.deathCause}));
        }
        // The rows share one square. It must be unseen again for the rows that expect a generic
        // word, and empty, or the next monster would be refused.
        LevelMap.VisibilityMap[SquareIndex(6, 6)] = 0;
        DeleteMonsterAt(6, 6);
    }
    Player.IntrinsicBits = intrinsics;
}

// The name functions return "~" after a personal name and FormatText replaces it by what follows:
// before " hits you." it becomes a comma, before the full stop it disappears.
TEST_F(MonsterTest, TheMarkerOfAPersonalNameBecomesACommaOrGoes) {
    Monster* m = Place(0, 6, 6);
    std::strcpy(m->personalName, "Snag");
    m->flags |= kMonsterNamed;
    m->gender = 0;
    See(6, 6);
    const std::string goblin = MonsterTypeName(0);
    EXPECT_EQ(std::string(FormatText("%s hits you.", MonsterNameCapitalised(m))),
              "Snag, the " + goblin + ", hits you.");
    EXPECT_EQ(std::string(FormatText("You see %s.", MonsterName(m))), "You see Snag, the " + goblin + ".");
    BeginPlainMonsterNames();
    // In plain mode the marker is already gone from the name itself, so the text can be used
    // without FormatText.
    EXPECT_EQ(std::string(MonsterName(m)), "Snag, the " + goblin);
    EndPlainMonsterNames();
}

// Both names are fetched before FormatText reads either, so they must not share one buffer;
// otherwise the same monster would be named twice.
TEST_F(MonsterTest, SeveralNamesStandInOneMessage) {
    Monster* a = Place(0, 6, 6);
    Monster* b = Place(1, 7, 6);
    a->gender = b->gender = 0;
    See(6, 6);
    See(7, 6);
    const std::string text = FormatText("%s and %s", MonsterName(a), MonsterName(b));
    EXPECT_EQ(text, std::string("the ") + MonsterTypeName(0) + " and the " + MonsterTypeName(1));
}

TEST_F(MonsterTest, ShortNamesPronounsAndTheShopkeeper) {
    Monster* m = Place(0, 3, 3);
    m->gender = 1;
    m->sleepTimer = 4;
    See(3, 3);
    // The short form has no article and does not mention the gender, although this monster is
    // female; it does tell that the monster sleeps.
    EXPECT_EQ(std::string(MonsterShortName(m)), std::string("sleeping ") + MonsterTypeName(0));
    EXPECT_STREQ(MonsterPronoun(m), "she");
    EXPECT_STREQ(MonsterPronounCapitalised(m), "She");
    EXPECT_STREQ(MonsterPossessivePronoun(m), "her");
    // Once the square is unseen the pronouns fall back to "its" and "it", although the record
    // still says female.
    LevelMap.VisibilityMap[SquareIndex(3, 3)] = 0;
    EXPECT_TRUE(IsGeneric(MonsterShortName(m)));
    EXPECT_STREQ(MonsterPossessivePronoun(m), "its");
    EXPECT_STREQ(MonsterObjectPronoun(m), "it");

    Monster* keeper = Place(kMonsterShopkeeper, 8, 3);
    See(8, 3);
    EXPECT_STREQ(MonsterShortName(keeper), keeper->personalName);
    // A shopkeeper's disguise type is one of the ten values from -11 to -2, which cannot be
    // mistaken for a monster type, since those count from 0.
    EXPECT_LE(keeper->disguiseType, -2);
    EXPECT_GE(keeper->disguiseType, -11);
    EXPECT_TRUE(EndsProgram([] { MonsterShortName(nullptr); }));
}

// The words change at the quarters, and a value exactly on a mark belongs to the better word: of
// 12 hit points 2 is critical, 3 serious, 6 moderate, 9 slight and 12 not wounded. The pair 0 of 1
// pins the small end, where a quarter in whole numbers is 0.
TEST_F(MonsterTest, WoundWordsByFractionOfHitPoints) {
    const std::vector<std::tuple<int, int, const char*>> cases = {
        {2, 12, "critically wounded"}, {3, 12, "seriously wounded"},  {5, 12, "seriously wounded"},
        {6, 12, "moderately wounded"}, {8, 12, "moderately wounded"}, {9, 12, "slightly wounded"},
        {11, 12, "slightly wounded"},  {12, 12, "not wounded"},       {0, 1, "slightly wounded"},
    };
    for (auto [h, m, word] : cases) EXPECT_STREQ(WoundWord(h, m), word) << h << "/" << m;
    EXPECT_TRUE(EndsProgram([] { MonsterWoundStatus(9, 9); }));
}

TEST_F(MonsterTest, DescriptionVariantsFollowTheId) {
    const int32_t type = FindType([](const MonsterType& r) {
        // Exactly one "#" means two variants, the text before it and the text after it. A type
        // with a female description of its own is passed over.
        return r.description && std::count(r.description, r.description + std::strlen(r.description), '#') == 1 &&
               (!r.femaleDescription || !*r.femaleDescription);
    });
    ASSERT_GE(type, 0);
    const std::string text = MonsterTypeRow(type).description;
    const std::string first = text.substr(0, text.find('#'));
    const std::string second = text.substr(text.find('#') + 1);
    // With two variants the even id 10 gives the first and the odd id 7 the second. The id -1 is
    // odd too but gives the first, so it stands apart from that rule.
    EXPECT_EQ(MonsterDescriptionVariant(type, 0, -1), first);
    EXPECT_EQ(MonsterDescriptionVariant(type, 0, 10), first);
    EXPECT_EQ(MonsterDescriptionVariant(type, 0, 7), second);
}

TEST_F(MonsterTest, GenderRulesAndNameLists) {
    const int32_t femaleOnly = FindType([](const MonsterType& r) { return r.genderRule == 5; });
    // This part runs only if some type has rule 5, while a type with rule 4 is required below.
    if (femaleOnly >= 0) {
        EXPECT_EQ(MonsterGenderForType(femaleOnly), 1);
        Monster* m = Place(femaleOnly, 4, 4);
        See(4, 4);
        EXPECT_EQ(std::string(MonsterName(m)).find("female"), std::string::npos);
    }
    const int32_t random = FindType([](const MonsterType& r) { return r.genderRule == 4; });
    ASSERT_GE(random, 0);
    int males = 0;
    for (int i = 0; i < 1000; ++i) males += MonsterGenderForType(random) == 0;
    // Rule 4 makes about four in five male. Over 1000 draws the usual spread is about 13, so a
    // margin of 60 leaves chance little room to fail the test.
    EXPECT_NEAR(males, 800, 60);

    // 63 is the last position in the list: the call still returns a name from there and then
    // starts over at 0. The wyrm names do the same after 68.
    Player.PersonalNameIndex = 63;
    const std::string last = NextPersonalName();
    EXPECT_EQ(Player.PersonalNameIndex, 0);
    EXPECT_FALSE(last.empty());
    WyrmNameIndex = 68;
    const std::string wyrm = WyrmPersonalName();
    EXPECT_EQ(WyrmNameIndex, 0);
    // The length must stay below the size of the name field, because the closing zero byte needs
    // room as well.
    EXPECT_LT(wyrm.size(), static_cast<size_t>(kMonsterNameBytes));
}

}  // namespace
}  // namespace varn::test
