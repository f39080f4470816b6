// Reading: the read command, and the books. A scroll goes to the scrolls'
// own rules; a spell book is studied to learn or refresh its spell (or a
// known spell is cast straight from it), the black book of forbidden
// knowledge teaches a random spell for a price in corruption, the three
// treatises are studied for piety and alignment, and a few books hold
// texts or a skill.
#pragma once

#include <cstdint>

namespace varn {

struct Item;

// No element is waiting to strike the carried items.
constexpr int32_t kNoPendingElementHit = -1;

// The element of a hit on the carried items that a reading caused (an
// exploding book's fire); it strikes once the read item is put away or
// gone. kNoPendingElementHit between commands.
extern int32_t PendingInventoryElementHit;
// Set while a spell is cast from a book, which trains no effectivity. Clear
// between commands.
extern int32_t CastingFromBook;

// The read command: the refusals, the choice, and one item split off its
// stack and read.
void ReadCommand();

// Each returns true when the item read is used up; the read command then
// deletes it. A book goes to ReadBook, anything else to ReadScroll.
bool ReadItem(Item* item);
// By the book's type; a type that is no book read here is an internal error.
bool ReadBook(Item* book);
// A spell book, or the black book of forbidden knowledge (a random spell at
// each reading, never used up).
bool ReadSpellBook(Item* book);
// What a failed study of the spell may do to the hero and the book.
bool SpellBookMishap(Item* book, int32_t spell);

// The three treatises, by the alignment band of their god.
enum class TreatiseKind : int32_t { Chaotic = 0, Balance = 1, Lawful = 2 };
// The treatise's charges are its study turns left; one without any does nothing.
bool ReadTreatise(Item* book, TreatiseKind kind);

// Puts this component's globals back to their start values (tests).
void ResetReadingState();

}  // namespace varn
