/*
 * Turns a monster or monster type into words for messages: names with their article, pronouns,
 * wound and danger phrases, and descriptions. DefiniteName and IndefiniteName do the main work,
 * taking the type word from MonsterTypeNameOf and putting "something" or "someone" in place of a
 * monster the player cannot perceive; the capitalised and death-cause forms build on them. Many
 * results point into shared static buffers, so they must be used or copied before later calls
 * reuse the storage. BeginPlainMonsterNames and EndPlainMonsterNames bracket work that needs the
 * real names regardless of sight.
 */
#include "monsters/monster_names.h"

#include <cctype>
#include <cstring>

#include "core/resets.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/visibility.h"
#include "monsters/monster_conditions.h"
#include "monsters/monster_list.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_types.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/player.h"
#include "core/fatal.h"
#include "core/format.h"
#include "core/helpers.h"
#include "core/print.h"
#include "world/shops.h"

namespace varn {

// While nonzero, definite and indefinite names ignore whether the player perceives the monster,
// and personal names lose their trailing ~. It is a flag and not a counter, so one
// EndPlainMonsterNames also ends an outer bracket.
int32_t PlainMonsterNamesFlag = 0;

namespace {
void ResetMonsterNames() { PlainMonsterNamesFlag = 0; }
const ResetRegistration kMonsterNamesReset{ResetStage::kMonsters, "monster names", ResetMonsterNames};
}  // namespace

void BeginPlainMonsterNames() { PlainMonsterNamesFlag = 1; }
void EndPlainMonsterNames() { PlainMonsterNamesFlag = 0; }

namespace {

constexpr int kNameBuffer = 100;

// A small ring of buffers, so several names can stand in one message.
template <int N>
struct Ring {
    char text[N][kNameBuffer];
    int next = 0;
    // The slot advances before use, so with five buffers the sixth name overwrites the first. A
    // message can therefore hold at most N names taken from one ring.
    char* Take() {
        next = (next + 1) % N;
        text[next][0] = '\0';
        return text[next];
    }
};

Ring<5> DefiniteBuffers, IndefiniteBuffers, CapitalisedBuffers, IndefiniteCapitalisedBuffers;
Ring<3> ShortBuffers;
// A single buffer without a ring: the next MonsterTypeNameOf call overwrites it, which is why the
// name builders copy the word into their own buffer at once.
char TypeWordBuffer[kNameBuffer];
char PronounBuffer[16];
char ArticleBuffer[8];
char VariantBuffer[2000];

// Pieces joined into a buffer of kNameBuffer bytes and cut at its end. A
// message names its monsters every time it is said, so names are copied
// together rather than formatted.
struct NameText {
    char* out;
    size_t used = 0;
    explicit NameText(char* buffer) : out(buffer) { out[0] = '\0'; }
    // A piece must not be null; an empty one is fine and adds nothing. One byte stays reserved for
    // the terminator, so at most 99 characters are stored.
    NameText& operator<<(const char* piece) {
        while (*piece != '\0' && used + 1 < kNameBuffer) out[used++] = *piece++;
        out[used] = '\0';
        return *this;
    }
};

const char* const kGenericWords[2] = {"something", "someone"};
const char* const kSubject[3] = {"he", "she", "it"};
const char* const kPossessive[3] = {"his", "her", "its"};
const char* const kObject[3] = {"him", "her", "it"};
const char* const kInvisiblePrefix = "invisible ";
// A word before the type word, so that it reads inside a sentence.
const char* const kFemaleWord = "female ";
const char* const kSleepingPrefix = "sleeping ";
const char* const kNoDescription = "There is no description of this monster yet.";

// WyrmPersonalName wraps at 69, and the guard and personal lists are likewise tied to the 12 and
// 64 in their functions; a list and its number must change together.
const char* const kWyrmNames[69] = {
    "Ankmir", "Ardur", "Belbane", "Belgor", "Belmir", "Belnax", "Belruun", "Brudur", "Caelruun", "Corgor",
    "Cormir", "Cornax", "Corruun", "Corvex", "Dragor", "Dragrim", "Eskbane", "Esknax", "Eskvyr", "Faldur",
    "Falmos", "Falnax", "Gorbane", "Halgor", "Ithdorn", "Iththor", "Ithvyr", "Kallath", "Kalnax", "Kalxis",
    "Kalzhan", "Mordorn", "Morgrim", "Narkul", "Narlath", "Narvex", "Orslath", "Orsruun", "Orsthrax", "Pyrdorn",
    "Pyrmos", "Pyrruun", "Pyrthor", "Pyrthrax", "Ralgor", "Ralgrim", "Sarmir", "Sarmos", "Sarruun", "Sarthrax",
    "Torthor", "Torzar", "Ulkul", "Ulmir", "Ulvex", "Vorbane", "Vordur", "Vorlath", "Vormos", "Vorthrax",
    "Vorvex", "Vorzar", "Xalvex", "Xalvyr", "Xalzar", "Yrgor", "Zordur", "Zorgrim", "Zormir",
};

const char* const kGuardNames[12] = {
    "Aldric", "Berold", "Cedran", "Dunmar", "Edrick", "Falko",
    "Garvin", "Hendric", "Isbert", "Jorund", "Konrad", "Lothar",
};

const char* const kPersonalNames[64] = {
    "Adaen", "Adain", "Adamund", "Adao", "Adawick", "Bribert", "Briin", "Brimund", "Briwick", "Calen",
    "Calmund", "Calo", "Calwick", "Dora", "Dorin", "Dorly", "Dormund", "Ela", "Elin", "Elly",
    "Elmund", "Elwick", "Fenin", "Fenly", "Feno", "Gilbert", "Gilen", "Gilin", "Gilmund", "Gilwick",
    "Hoba", "Hobbert", "Hobin", "Hobmund", "Hobo", "Ivobert", "Ivoen", "Ivoly", "Jenin", "Kita",
    "Kiten", "Kitin", "Kito", "Kitwick", "Lema", "Lemin", "Lemmund", "Lemo", "Lemwick", "Maba",
    "Mabin", "Mably", "Mabmund", "Mabo", "Mabwick", "Nellbert", "Nello", "Odoa", "Odobert", "Odoo",
    "Pimen", "Pimin", "Pimmund", "Pimo",
};

bool IsInvisible(const Monster* m) { return m->invisibleTimer != 0; }

// The player cannot perceive the monster; names use the visibility of its
// square, pronouns the wider "in view".
bool Unperceived(const Monster* m, bool inViewTest) {
    if (IsBlind()) return true;
    if (inViewTest ? !IsInView(m->x, m->y) : !IsVisible(m->x, m->y)) return true;
    if (IsInvisible(m) && !PlayerSeesInvisible()) return true;
    // This type is unseen by nature, so it needs no running timer; after the hero's death it is
    // named openly.
    if (m->type == kMonsterInvisibleStalker && !HeroIsDead() && !PlayerSeesInvisible()) return true;
    return false;
}

bool UseGenericWord(const Monster* m) {
    // Without a monster, when a name is built for a bare type, the full name is used. The same
    // holds once the hero is dead or the game has ended.
    return m != nullptr && Unperceived(m, false) && !HeroIsDead() && !PlainMonsterNamesFlag &&
           Player.GameEndCode == kGameGoesOn;
}

const char* Prefix(const Monster* m) {
    return m != nullptr && IsInvisible(m) && PlayerSeesInvisible() ? kInvisiblePrefix : "";
}

const char* FemaleWord(const Monster* m, int32_t type) {
    return m != nullptr && m->gender == 1 && MonsterTypeRow(type).genderRule != kGenderRuleFemaleOnly ? kFemaleWord
                                                                                                   : "";
}

bool HasPersonalName(const Monster* m) {
    return m != nullptr && (m->flags & kMonsterNamed) && m->personalName[0] != '\0';
}

// Whether a name form says that the monster is female: not where the pronoun
// of the same sentence already does, nor in the death cause.
enum class FemaleMark { Shown, Left };

// The definite name: "the goblin", "the invisible female robber", "Black
// Barrow, the gang leader~". Unique monsters are common nouns too ("the dwarf
// elder"), so they take the article as well.
const char* DefiniteName(const Monster* m, int32_t type, FemaleMark mark) {
    const char* word = MonsterTypeNameOf(m, type);
    char* out = DefiniteBuffers.Take();
    // The choice between the two words is drawn anew on each call, so one message can name the
    // same unseen monster in both ways.
    if (UseGenericWord(m)) return kGenericWords[Random(2)];
    const char* prefix = Prefix(m);
    const char* female = mark == FemaleMark::Shown ? FemaleWord(m, type) : "";
    // The priest takes the race adjective instead of its type word, and this test comes first, so
    // a personal name is not shown for it.
    if (type == kMonsterTemplePriest)
        FormatInto(out, kNameBuffer, "the %s%s priest", prefix, RaceAdjective());
    else if (HasPersonalName(m))
        NameText(out) << m->personalName << ", the " << prefix << female << word << (PlainMonsterNamesFlag ? "" : "~");
    else
        NameText(out) << "the " << prefix << female << word;
    return out;
}

const char* IndefiniteName(const Monster* m, int32_t type, FemaleMark mark) {
    // These do not take "a" or "an", so the definite form is copied into the indefinite ring.
    if (type == kMonsterTemplePriest || type == kMonsterKingOfCats || type == kMonsterArenaMaster ||
        MonsterTypeIsUnique(type) || HasPersonalName(m)) {
        char* out = IndefiniteBuffers.Take();
        NameText(out) << DefiniteName(m, type, mark);
        return out;
    }
    const char* word = MonsterTypeNameOf(m, type);
    char* out = IndefiniteBuffers.Take();
    if (UseGenericWord(m)) return kGenericWords[Random(2)];
    char phrase[kNameBuffer];
    // The phrase is finished before the article is chosen: "orc" gives "an orc", but the marked
    // form gives "a female orc".
    NameText(phrase) << Prefix(m) << (mark == FemaleMark::Shown ? FemaleWord(m, type) : "") << word;
    // The article agrees with the first word that follows it.
    NameText(out) << (StartsWithVowel(phrase) ? "an " : "a ") << phrase;
    return out;
}

char* Capitalised(char* out, const char* name) {
    // Copies first, because the name may be a string constant or another form's buffer. The cast
    // keeps toupper defined for bytes above 127, and an empty name stays empty.
    NameText(out) << name;
    out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

// A gender outside 0 to 2 reads as "it" instead of running past the three-word tables.
int Gender(const Monster* m) { return m->gender >= 0 && m->gender <= 2 ? m->gender : 2; }

}  // namespace

const char* MonsterTypeNameOf(const Monster* m, int32_t type) {
    const char* typeName = MonsterTypeName(type);
    if (m != nullptr && (MonsterTypeRow(type).kind & kKindUndead) && IsValidMonsterType(m->disguiseType)) {
        // The living body it was made from becomes an adjective.
        std::string body = MonsterTypeName(m->disguiseType);
        // An ending in "rf" is reshaped: "dwarf" loses its f and gains "ven", giving "dwarven".
        // Other bodies are put before the type name unchanged.
        if (body.size() >= 2 && body.compare(body.size() - 2, 2, "rf") == 0) {
            body.pop_back();
            body += "ven";
        }
        FormatInto(TypeWordBuffer, sizeof TypeWordBuffer, "%s %s", body.c_str(), typeName);
    } else if (m != nullptr && m->disguiseType <= -2) {
        // Values from -2 downwards encode a race: -2 is race 0 and -5 is race 3.
        FormatInto(TypeWordBuffer, sizeof TypeWordBuffer, "%s %s", RaceAdjectiveOf(-2 - m->disguiseType), typeName);
    } else {
        NameText(TypeWordBuffer) << typeName;
    }
    return TypeWordBuffer;
}

const char* BuildMonsterName(const Monster* m, int32_t type) { return DefiniteName(m, type, FemaleMark::Shown); }

const char* BuildMonsterNameIndefinite(const Monster* m, int32_t type) {
    return IndefiniteName(m, type, FemaleMark::Shown);
}

const char* MonsterName(const Monster* m) { return BuildMonsterName(m, m->type); }
const char* MonsterNameIndefinite(const Monster* m) { return BuildMonsterNameIndefinite(m, m->type); }

const char* MonsterNameCapitalised(const Monster* m) { return Capitalised(CapitalisedBuffers.Take(), MonsterName(m)); }

const char* MonsterNameIndefiniteCapitalised(const Monster* m) {
    return Capitalised(IndefiniteCapitalisedBuffers.Take(), MonsterNameIndefinite(m));
}

const char* MonsterNameBesidePronoun(const Monster* m) { return DefiniteName(m, m->type, FemaleMark::Left); }

const char* MonsterNameBesidePronounCapitalised(const Monster* m) {
    return Capitalised(CapitalisedBuffers.Take(), MonsterNameBesidePronoun(m));
}

const char* MonsterNameInDeathCause(const Monster* m) { return IndefiniteName(m, m->type, FemaleMark::Left); }

const char* MonsterShortName(const Monster* m) {
    if (m == nullptr) FatalError("No monster to name available.");
    // Here the test is the wider view, and neither the plain-names flag nor the hero's death lifts
    // it.
    if (!IsInView(m->x, m->y)) return kGenericWords[Random(2)];
    if (m->type == kMonsterShopkeeper) return ShopkeeperName();
    const char* word = MonsterTypeNameOf(m, m->type);
    char* out = ShortBuffers.Take();
    FormatInto(out, kNameBuffer, "%s%s", m->sleepTimer != 0 ? kSleepingPrefix : "", word);
    return out;
}

const char* MonsterShortNameAt(int x, int y) { return MonsterShortName(MonsterMapAt(x, y)); }

const char* MonsterArticleAt(int x, int y) {
    const Monster* m = MonsterMapAt(x, y);
    if (m == nullptr) FatalError("No named monster at (%d, %d).", x, y);
    // Both generic words start with a consonant, so the letter test gives the same answer
    // whichever of them is drawn.
    const char* name = MonsterShortName(m);
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    const bool vowel = c != '\0' && std::strchr("aeiou", c) != nullptr;
    return vowel || IsUnseenInvisibleMonsterAt(x, y) ? "an" : "a";
}

const char* MonsterArticleCapitalisedAt(int x, int y) {
    FormatInto(ArticleBuffer, sizeof ArticleBuffer, "%s", MonsterArticleAt(x, y));
    ArticleBuffer[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(ArticleBuffer[0])));
    return ArticleBuffer;
}

// Takes no account of sight, whereas the possessive and object forms below can fall back to "its"
// and "it" for a monster the player does not perceive.
const char* MonsterPronoun(const Monster* m) { return kSubject[Gender(m)]; }

const char* MonsterPronounCapitalised(const Monster* m) {
    FormatInto(PronounBuffer, sizeof PronounBuffer, "%s", MonsterPronoun(m));
    PronounBuffer[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(PronounBuffer[0])));
    return PronounBuffer;
}

namespace {
bool GenericPronoun(const Monster* m) {
    return Unperceived(m, true) && !HeroIsDead() && CurrentLevelType() != kLevelTypeWilderness;
}
}  // namespace

const char* MonsterPossessivePronoun(const Monster* m) { return GenericPronoun(m) ? "its" : kPossessive[Gender(m)]; }
const char* MonsterObjectPronoun(const Monster* m) { return GenericPronoun(m) ? "it" : kObject[Gender(m)]; }

int32_t MonsterGenderForType(int32_t type) {
    const int32_t rule = MonsterTypeRow(type).genderRule;
    // Eight of the ten draws, 0 to 7, give male, so one in five is female.
    if (rule == kGenderRuleRandom) return Random(10) <= 7 ? 0 : 1;
    if (rule == kGenderRuleFemaleOnly) return 1;
    return rule >= 0 && rule <= 2 ? rule : 2;
}

const char* WyrmPersonalName() {
    // Steps before reading, so an index of -1 yields the first name and 68 wraps to it as well.
    // The second remainder brings a negative index back into range.
    WyrmNameIndex = (((WyrmNameIndex + 1) % 69) + 69) % 69;
    return kWyrmNames[WyrmNameIndex];
}

const char* RandomGuardName() { return kGuardNames[Random(12)]; }

const char* NextPersonalName() {
    // A reference, so the advance is stored in Player and the names come in order. This one reads
    // before it steps, unlike WyrmPersonalName.
    int32_t& index = Player.PersonalNameIndex;
    index = ((index % 64) + 64) % 64;
    const char* name = kPersonalNames[index];
    index = (index + 1) % 64;
    return name;
}

const char* FixedPersonalName(int32_t type) {
    switch (type) {
        case 130: return "Barnabas Ale-Keg";
        case 165: return "Ysvarr the Caller";
        case 175: return "Elderan the Wise";
        case 330: return "Old Tarquin";
        case 379: return "Mhorvath the Unbound";
        default: return "";
    }
}

// MonsterMayNotEnter compares a monster's personal name with this text, so a change here must
// reach the stored names too.
const char* ThievesLeaderName() { return "Kelvorin"; }

const char* IntroductionName(int32_t type) {
    switch (type) {
        case kMonsterDwarfElder: return "Thorbald";
        case kMonsterDwarfTrainer: return "Grimhelm";
        default: return "";
    }
}

const char* WoundWord(int32_t h, int32_t m) {
    // With a maximum of 40 the limits are 10, 20, 30 and 40: 9 is critical, 10 serious and 30
    // slight. The product is taken in 64 bits because three times a large maximum would overflow.
    if (h < (m >> 2)) return "critically wounded";
    if (h < (m >> 1)) return "seriously wounded";
    if (h < static_cast<int32_t>((static_cast<int64_t>(m) * 3) >> 2)) return "moderately wounded";
    if (h < m) return "slightly wounded";
    return "not wounded";
}

const char* MonsterWoundStatus(int x, int y) {
    const Monster* m = MonsterMapAt(x, y);
    if (m == nullptr) FatalError("No monster with printable wound status at (%d, %d).", x, y);
    return WoundWord(m->hitPoints, m->maxHitPoints);
}

const char* DangerPhrase(const Monster* m) {
    if (m->type == kMonsterChaosGod) return "looks nearly almighty";
    // Level 20 with 5 extra levels gives 6 + 5 = 11, which looks experienced. A sum of 0 returns
    // null, and DescribeMonsterDanger then prints nothing.
    const int b = m->level / 3 + m->extraLevels;
    if (b == 0) return nullptr;
    if (b > 40) return "looks extremely dangerous";
    if (b > 30) return "looks dangerous";
    if (b > 20) return "looks tough";
    if (b > 9) return "looks experienced";
    if (b > 4) return "looks fairly experienced";
    return "looks nearly inexperienced";
}

void DescribeMonsterDanger(const Monster* m) {
    const char* phrase = DangerPhrase(m);
    if (phrase == nullptr) return;
    PrintMessage("%s %s.", MonsterPronounCapitalised(m), phrase);
}

const char* MonsterTypeDescription(int32_t type) {
    const MonsterType& row = MonsterTypeRow(type);
    // Prefers the female text and falls back to the other; MonsterTypeDescriptionAlt reverses the
    // order. So a type with one text shows it for either gender.
    if (row.femaleDescription != nullptr && row.femaleDescription[0] != '\0') return row.femaleDescription;
    if (row.description != nullptr && row.description[0] != '\0') return row.description;
    return kNoDescription;
}

const char* MonsterTypeDescriptionAlt(int32_t type) {
    const MonsterType& row = MonsterTypeRow(type);
    if (row.description != nullptr && row.description[0] != '\0') return row.description;
    if (row.femaleDescription != nullptr && row.femaleDescription[0] != '\0') return row.femaleDescription;
    return kNoDescription;
}

const char* MonsterDescriptionVariant(int32_t type, int32_t gender, int32_t id) {
    const char* text = gender == 1 ? MonsterTypeDescription(type) : MonsterTypeDescriptionAlt(type);
    if (std::strchr(text, '#') == nullptr) return text;
    // Two # marks make three variants. Id 7 picks 7 % 3 = 1, the second, and a monster keeps its
    // variant as long as its id and the text stay the same. A negative id picks the first.
    int k = 1;
    for (const char* p = text; *p; ++p) k += *p == '#';
    const int wanted = id < 0 ? 0 : id % k;
    const char* start = text;
    for (int i = 0; i < wanted; ++i) start = std::strchr(start, '#') + 1;
    const char* end = std::strchr(start, '#');
    const size_t n = end != nullptr ? static_cast<size_t>(end - start) : std::strlen(start);
    const size_t cut = n < sizeof VariantBuffer - 1 ? n : sizeof VariantBuffer - 1;
    std::memcpy(VariantBuffer, start, cut);
    VariantBuffer[cut] = '\0';
    return VariantBuffer;
}

const char* MonsterDescription(const Monster* m) { return MonsterDescriptionVariant(m->type, m->gender, m->id); }

}  // namespace varn
