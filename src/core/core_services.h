// What the ground floor needs from the game above it. Nothing in core/ includes
// a header of another folder; where core must reach up (an error saves the game,
// a menu gives the map back, a printer honours a choice kept in the player
// record), it calls one of these operations, and the owner above defines it.
#pragma once

#include <cstddef>
#include <cstdio>

namespace varn {

// The ways out after a problem (start-up, saved games, process control).
// Whether a game is under way, so that an error saves it first.
bool GameIsRunning();
// Writes the saved game of the running character; whether the file was
// written. When it was not, `why` (of `size` bytes) says why.
bool SaveGameInEmergency(char* why = nullptr, size_t size = 0);
// Removes this run's level files and lifts the process lock, as far as they are
// this run's own; safe at any point of start-up and from inside a failed save.
void ReleaseRunFiles();
// Whether this process holds the highscore lock file (highscore).
bool HighscoreLockIsHeld();
// The game's part of varn.err: the player, the current level and the stairs.
void WriteGameStateReport(std::FILE* file);

// The screen (the turn's redraw): the map, the status rows and the player's
// square drawn again after a menu or a text covered them.
void RedrawGameView();
// Draws what the rules marked: the squares of the map (dungeon/square_marks.h)
// and the urgent status fields (core/status_flags.h), leaving the cursor and
// the colours as they were; true when anything was drawn. Every terminal
// update calls it first, so whatever waits for a key or for time shows the
// marks, and so does every message before it is printed, so that what was
// marked before a message is shown before it. What is read off the screen or
// drawn over the map at once (a bolt in flight) calls it before.
bool ShowMarkedChanges();
// The one thing a rule draws at once: a bolt, a breath or a missile in
// flight, put on the map square (x, y) in the colour on the highlight
// background over the marked squares, for the wait that follows to show it;
// true when the player sees the square and so the glyph. Once the thing has
// passed, its square is marked to be drawn as it is.
bool ShowFlyingGlyph(int x, int y, char glyph, int colour);

// The character's name, for the names of his log files (player); always
// terminated, "" before a character exists.
const char* CharacterName();

// Choices that travel in the player record (player).
bool StandardKeymapChosen();  // -k: the built-in keymap, no keymap file
bool FastMorePrompts();       // any key answers a more-prompt
// A game whose saved file failed its checksum is never written with a valid one.
bool GameMarkedTampered();
// The configured word for uncursed items; the record keeps a copy.
void StoreUncursedWord(const char* word);

// Direction prompts (rooms): a reversing room turns every chosen direction round.
bool DirectionsReversedHere();

}  // namespace varn
