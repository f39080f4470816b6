/*
 * Answers questions about a monster type from its table row and supplies the words for its name,
 * plural and cry. Each reading of a type goes through MonsterTypeRow, which raises a fatal error
 * on a number outside the table and otherwise picks the row from one of four parts, so the small
 * accessors make no check of their own. Plurals are formed by rule when a row asks for it. The
 * plural buffer and the name order are function-local statics, filled on use and kept between
 * calls.
 */
#include "monsters/monster_types.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "data/monster_table.h"
#include "core/fatal.h"

namespace varn {

namespace {

// The noun carries no article and the verb stands in the third person singular, so a caller can
// set either into its own sentence.
struct Cry {
    const char* noun;
    const char* verb;
};

// Indexed by the soundKind column; several kinds share a word on purpose, since
// the table distinguishes the creatures that make them.
const Cry kCries[NUM_MONSTER_CRIES] = {
    {"hiss", "hisses"},
    {"bark", "barks"},
    {"growl", "growls"},
    {"moan", "moans"},
    {"unearthly howl", "howls unearthly"},
    {"bark", "yelps"},
    {"scream", "screams"},
    {"shout", "shouts"},
    {"cough", "coughs"},
    {"growl", "snarls"},
    {"thunderous roar", "roars thunderously"},
    {"high-pitched squeal", "squeals"},
    {"squeak", "squeaks"},
    {"howl", "howls"},
    {"snort", "snorts"},
    {"croak", "croaks"},
    {"growl", "rumbles"},
    {"buzz", "buzzes"},
    {"howl", "bays"},
    {"wheeze", "wheezes"},
    {"neigh", "neighs"},
    {"neigh", "whinnies"},
    {"shout", "bellows"},
    {"song", "sings"},
};

// The length test must come first: sizes are unsigned, so for "man" against "woman" the difference
// 3 - 5 would wrap and compare would throw.
bool EndsWith(const std::string& s, const char* tail) {
    size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

bool IsVowel(char c) {
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

std::string PluralOfWord(const std::string& w) {
    if (w.empty()) return w;
    // "man", "woman" and "swordsman" change; "shaman" and "human" do not.
    if (w == "man" || EndsWith(w, "woman") || EndsWith(w, "sman"))
        return w.substr(0, w.size() - 3) + "men";
    if (EndsWith(w, "lf") || EndsWith(w, "arf")) return w.substr(0, w.size() - 1) + "ves";
    if (EndsWith(w, "s") || EndsWith(w, "x") || EndsWith(w, "z") || EndsWith(w, "ch") ||
        EndsWith(w, "sh"))
        return w + "es";
    // "fairy" gives "fairies", while "donkey" has a vowel before its y and falls through to
    // "donkeys". The length test keeps a lone "y" from reading before the string.
    if (w.size() >= 2 && w.back() == 'y' && !IsVowel(w[w.size() - 2]))
        return w.substr(0, w.size() - 1) + "ies";
    return w + "s";
}

// Alphabetical order of the singular names, computed once on first use.
const std::array<int32_t, NUM_MONSTER_TYPES>& NameOrder() {
    static const std::array<int32_t, NUM_MONSTER_TYPES> order = [] {
        std::array<int32_t, NUM_MONSTER_TYPES> o{};
        for (int32_t i = 0; i < NUM_MONSTER_TYPES; ++i) o[i] = i;
        // The stable sort leaves types of equal name in the order of their numbers. strcmp
        // compares bytes, so capitals sort before small letters.
        std::stable_sort(o.begin(), o.end(), [](int32_t a, int32_t b) {
            return std::strcmp(MonsterTypeRow(a).name, MonsterTypeRow(b).name) < 0;
        });
        return o;
    }();
    return order;
}

}  // namespace

bool IsValidMonsterType(int32_t type) {
    return type >= 0 && type < NUM_MONSTER_TYPES;
}

const MonsterType& MonsterTypeRow(int32_t type) {
    if (!IsValidMonsterType(type)) FatalError("Illegal monster type (#%d).", type);
    int32_t part = type / kMonsterTablePartRows;
    int32_t row = type % kMonsterTablePartRows;
    switch (part) {
        case 0: return MonsterTablePart0[row];
        case 1: return MonsterTablePart1[row];
        case 2: return MonsterTablePart2[row];
        // Takes any quotient but 0, 1 and 2, so only the check above keeps a bad number from
        // indexing outside the last part.
        default: return MonsterTablePart3[row];
    }
}

const char* MonsterTypeName(int32_t type) {
    return MonsterTypeRow(type).name;
}

const char* RegularPlural(const char* singular) {
    static std::string buffer;
    // The copy is taken before the buffer is written, so the argument may itself be an earlier
    // result of this function. Null counts as an empty name.
    std::string s = singular ? singular : "";
    // "king of cats" becomes "kings of cats": the head noun stands before "of".
    size_t of = s.find(" of ");
    std::string head = of == std::string::npos ? s : s.substr(0, of);
    std::string tail = of == std::string::npos ? "" : s.substr(of);
    // Only the last word of the head is inflected: "giant rat" splits into "giant " and "rat" and
    // gives "giant rats".
    size_t space = head.rfind(' ');
    std::string last = space == std::string::npos ? head : head.substr(space + 1);
    std::string front = space == std::string::npos ? "" : head.substr(0, space + 1);
    buffer = front + PluralOfWord(last) + tail;
    return buffer.c_str();
}

const char* MonsterTypePluralName(int32_t type) {
    const MonsterType& row = MonsterTypeRow(type);
    if (row.pluralName[0] == '\0') return row.name;
    if (std::strcmp(row.pluralName, "!") == 0) return RegularPlural(row.name);
    return row.pluralName;
}

int32_t MonsterTypeSymbol(int32_t type) { return MonsterTypeRow(type).symbol; }
int32_t MonsterTypeAlignment(int32_t type) { return MonsterTypeRow(type).alignment; }
int32_t MonsterTypeSize(int32_t type) { return MonsterTypeRow(type).size; }
int32_t MonsterTypeLevel(int32_t type) { return MonsterTypeRow(type).levelGroup; }
int32_t MonsterTypeFrequency(int32_t type) { return MonsterTypeRow(type).frequency; }
int32_t MonsterTypeCorpseChance(int32_t type) { return MonsterTypeRow(type).corpseChance; }

bool MonsterTypeIsUnique(int32_t type) {
    return (MonsterTypeRow(type).specialDefenses & kDefenseUnique) != 0;
}

bool MonsterTypeCastsSpells(int32_t type) {
    return MonsterTypeRow(type).spells != 0;
}

// Returns the matching bits, not 0 or 1: a digger asked for kAttackDigs | kAttackBlinks gives 0x2.
// Several bits in the mask ask for any of them.
uint32_t MonsterTypeHasSpecialAttack(int32_t type, uint32_t mask) {
    return MonsterTypeRow(type).specialAttacks & mask;
}

bool IsNonHumanoidType(int32_t type) {
    return (MonsterTypeRow(type).kind & kKindHumanoid) == 0;
}

bool IsLifelessType(int32_t type) {
    return (MonsterTypeRow(type).kind & kKindLifelessMask) != 0;
}

// Not the opposite of IsNonHumanoidType: a humanoid that is undead, a construct, a demon or a
// plant gets false from both.
bool IsLivingHumanoidType(int32_t type) {
    uint32_t kind = MonsterTypeRow(type).kind;
    return (kind & kKindHumanoid) != 0 &&
           (kind & (kKindUndead | kKindConstruct | kKindDemon | kKindPlant)) == 0;
}

bool IsFemaleOnlyType(int32_t type) {
    return MonsterTypeRow(type).genderRule == kGenderRuleFemaleOnly;
}

bool IsAbnormalMonsterType(int32_t type) {
    const MonsterType& row = MonsterTypeRow(type);
    return (row.specialDefenses & kDefensePassesWalls) != 0 ||
           (row.specialAttacks & (kAttackDigs | kAttackBlinks)) != 0 ||
           (row.mind & kMindBreaksDoors) != 0;
}

int32_t MonsterTypeByNameOrder(int32_t n) {
    if (n < 0 || n >= NUM_MONSTER_TYPES) FatalError("Illegal name order index (#%d).", n);
    return NameOrder()[n];
}

// Unlike a bad type number, a bad sound kind is no error and falls back to a general word.
const char* MonsterCryNoun(int32_t soundKind) {
    if (soundKind < 0 || soundKind >= NUM_MONSTER_CRIES) return "noise";
    return kCries[soundKind].noun;
}

const char* MonsterCryVerb(int32_t soundKind) {
    if (soundKind < 0 || soundKind >= NUM_MONSTER_CRIES) return "makes a noise";
    return kCries[soundKind].verb;
}

}  // namespace varn
