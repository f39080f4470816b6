// The words of character creation: the menu texts, the colour words of hair,
// eyes and skin, the default names, and the life-story events of birth,
// childhood, youth and the choice of a profession (Barbarians, who grow up in a
// tribe, have two events of their own at each step).
#include "player/creation.h"
#include "player/player.h"

namespace varn {

namespace {

// The position of a text is its number for GameMenuText: 1 is the line for a new hero, and the
// nine two-letter words fill 19 to 27. A text inserted in the middle shifts all later numbers. Too
// many entries would not compile, but too few would leave null pointers at the end.
const char* const kMenuTexts[kMenuTextCount] = {
    "Welcome to Varnmarch, traveller. What is your wish?",
    "[g] - create a new hero",
    "[r] - load a saved game",
    "[m] - read the manual",
    "[q] - quit the game",
    "Your choice: ",
    "There are no saved games to load. A new hero it is, then.",
    "How shall your hero come into the world?",
    "[s] - choose race and profession yourself",
    "[f] - let fate choose race and profession",
    "Is your hero a man or a woman?",
    "[m] - a man",
    "[f] - a woman",
    "[*] - leave it to fate",
    "Which people was your hero born to?",
    "Which profession has your hero learned?",
    "What is the name of your hero? ",
    "A hero of that name already exists. Choose another name.",
    "Every hero needs a name.",
    "St", "Le", "Wi", "Dx", "To", "Ch", "Ap", "Ma", "Pe",
};

// A single list serves hair, eyes and skin, so a colour number means the same word for all three:
// 0 is "black", 11 is "none" and 20 is "dark". New words belong at the end, together with a higher
// kColourWordCount, or existing numbers change their meaning.
const char* const kColourWords[kColourWordCount] = {
    "black", "white", "brown", "light blue", "green", "ash-blond", "amber",
    "violet", "yellow", "fair", "grey", "none", "red", "silver",
    "deep blue", "greenish", "yellowish", "bronze", "pale", "light", "dark",
};

// One name per race and sex; the third entry of each row stays empty.
const char* const kDefaultNames[kRaceCount][3] = {
    {"Aldric", "Maren", ""},     {"Grunk", "Hulda", ""},     {"Caelorn", "Ithriel", ""},
    {"Seranth", "Niviel", ""},   {"Vyrmoth", "Zhaelis", ""}, {"Durgan", "Helka", ""},
    {"Pimbel", "Nissa", ""},     {"Tobbo", "Marigold", ""},  {"Ugrath", "Shagra", ""},
    {"Vessar", "Ssyla", ""},
};

// The position is the event number, 0 to 7. Neighbouring literals without a comma between them are
// joined into one text, so a forgotten comma would merge two events and leave the last entry null.
const char* const kBirthTexts[8] = {
    "You were born to poor peasants who could spare little but love; hard work came early and "
    "books never.",
    "You were born into a family of the lower class, where strong arms counted for more than "
    "letters.",
    "You were born into a respectable family of the middle class.",
    "You were born into the nobility and wanted for nothing as a child.",
    "You were born to wealthy travellers and saw many lands before you could walk.",
    "You were born to travellers of modest means; the road was your home and a rough one.",
    "Your father was the head of his guild, and his workshop was your nursery.",
    "Your mother was a powerful sorceress, and strange lights played over your cradle.",
};
// Barbarians have only events 0 and 1 here, so a number rolled for the ordinary table does not fit
// this one.
const char* const kBarbarianBirthTexts[2] = {
    "You were born in the tent of a famous hunter and warrior of your tribe.",
    "Your mother was a wise herb-witch, honoured by the whole tribe.",
};

// Event 2 spans two literals, so the table has nine lines of text but eight entries.
const char* const kChildhoodTexts[8] = {
    "Your childhood was a lonely one; you spent it climbing trees and talking to yourself.",
    "You had a carefree childhood and grew up healthy and cheerful.",
    "An old uncle filled your evenings with legends of heroes, and you listened rather than "
    "played.",
    "Your parents were cruel to you, and you learned to fear their anger.",
    "You had a happy childhood among friends and family.",
    "Your family fell on hard times, and you had to work as soon as you could lift a spade.",
    "You were the darling of your family and never lacked attention.",
    "You were a curious child who took everything apart to see how it worked.",
};
// The numbers are separate from those of the ordinary table, even where the wording is close.
const char* const kBarbarianChildhoodTexts[2] = {
    "You were a lonely child and kept away from the games of the others.",
    "You grew up carefree, running wild with the other children of the tribe.",
};

// An event number alone does not settle the text: youth event 0 is roaming the wilds here, but
// trading with other tribes for a Barbarian.
const char* const kYouthTexts[8] = {
    "As a youth you roamed the wilds for days on end.",
    "Your youth was one of hard work from dawn to dusk.",
    "A long illness kept you in bed for much of your youth.",
    "In your youth you were a leader among your friends.",
    "You spent your youth at games and sports of every kind.",
    "You were a lazy youth who avoided every task that could be avoided.",
    "As a youth you often watched the travellers depart and longed to go with them.",
    "As a youth you ran errands to the nearby towns and learned how to deal with people.",
};
const char* const kBarbarianYouthTexts[2] = {
    "In your youth you went along when your tribe traded with the other tribes.",
    "In your youth you fought hard to become the best warrior of your tribe.",
};

// Must keep exactly eight entries, since Pick tests against a literal 8 and not against the size
// of the table.
const char* const kProfessionTexts[8] = {
    "For a long time you searched for a purpose in life.",
    "You knew from your early childhood what you wanted to become.",
    "You left home to learn your trade, over the objections of your parents.",
    "You learned your trade under a cruel master who beat you for every mistake.",
    "You had a clear goal before you and worked towards it with all your will.",
    "Your family supported you in learning the trade of your choice.",
    "You had to work hard to pay for your training.",
    "You tried many trades before you found the right one.",
};
const char* const kBarbarianProfessionTexts[2] = {
    "For a long time you did not know what to do with your life.",
    "You always knew you would leave the tribe one day to see the world.",
};

// Chooses the table by the profession the global Player has at the time of the call, so that must
// be set before any story text is asked for. The tables arrive as bare pointers without a length,
// which is why the limits 2 and 8 are written out and must change along with them. Event 5 gives
// the sixth ordinary text, but an empty one for a Barbarian.
const char* Pick(const char* const* ordinary, const char* const* barbarian, int event) {
    if (Player.pcc == kBarbarian) return event >= 0 && event < 2 ? barbarian[event] : "";
    return event >= 0 && event < 8 ? ordinary[event] : "";
}

}  // namespace

// A number outside the table gives an empty text, so a caller can print the result without a test
// of its own.
const char* GameMenuText(int i) { return i >= 0 && i < kMenuTextCount ? kMenuTexts[i] : ""; }

const char* ColourWord(int colour) {
    // An unknown number still yields a word that fits into a sentence, unlike the other lookups,
    // which fall back to an empty text or a name.
    return colour >= 0 && colour < kColourWordCount ? kColourWords[colour] : "strange";
}

const char* DefaultNameOf(int race, int sex) {
    // Only sexes 0 and 1 are accepted, because the third column is empty and would give a hero
    // without a name. Race 3 with sex 1 gives "Niviel"; race 3 with sex 2 falls back to "Aldric".
    if (race < 0 || race >= kRaceCount || sex < 0 || sex > 1) return kDefaultNames[0][0];
    return kDefaultNames[race][sex];
}

// Like the three lookups after it, this returns a pointer to a constant text that lasts for the
// whole run and must not be freed. The text is chosen anew at each call, so the same event reads
// differently if the profession changes in between.
const char* BirthStoryText(int event) { return Pick(kBirthTexts, kBarbarianBirthTexts, event); }
const char* ChildhoodStoryText(int event) { return Pick(kChildhoodTexts, kBarbarianChildhoodTexts, event); }
const char* YouthStoryText(int event) { return Pick(kYouthTexts, kBarbarianYouthTexts, event); }
const char* ProfessionStoryText(int event) {
    return Pick(kProfessionTexts, kBarbarianProfessionTexts, event);
}

}  // namespace varn
