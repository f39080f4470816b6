// Small operations used everywhere: integer helpers, random choices and dice,
// text formatting with the comma rule, text copies and filters, directions and
// distances, delays, run-length byte I/O for level files, the date text, name
// similarity and the scramble of highscore texts.
//
// Text results live in static or rotating buffers that later calls overwrite:
// callers copy what they keep.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "core/format.h"

namespace varn {

int Max(int a, int b);
int Min(int a, int b);
int Abs(int a);
int Sign(int a);  // -1, 0 or 1

// 0..n-1 for n >= 1. Random(0) gives a full 32-bit random value taken as signed
// and a negative n gives no range at all, so every caller that wants a range
// must pass n >= 1 (guard empty ranges at the call site).
int Random(int n);
void SeedRandom();  // from the clock

// Formats the dice text (at most 79 characters), then rolls it: "NdM", "NdM+K",
// "NdM-K" or a plain number; anything else is a fatal error.
int RollDice(const char* format, ...) VARN_PRINTF(1, 2);
int RollDiceSum(int n, int m);  // n rolls of 1..m; 0 for n <= 0
int RollOpenEnded(int a, int b);

// printf into the next of 10 rotating 100-byte buffers; each '~' becomes a comma
// unless only blanks and then the end or one of ! ( ) . : ; ? [ ] { } follow,
// in which case it is dropped.
const char* FormatText(const char* format, ...) VARN_PRINTF(1, 2);
int IsEndOfClause(const char* text);

const char* IndefiniteArticle(const char* word);  // "an" only before a lower-case vowel
int StartsWithVowel(const char* word);            // A, E, I, O, U in either case
const char* CapitalizeFirst(const char* text);    // 200-byte buffer
const char* LowercaseFirst(const char* text);     // 200-byte buffer
const char* LowercaseCopy(const char* text);      // 4 rotating 3000-byte buffers
const char* AlternatingCaseCopy(const char* text);  // random start, 300-byte buffer
const char* StripUnprintable(const char* text);   // 500-byte buffer
const char* CleanUnderscores(const char* text);   // '_' becomes a blank
int PrintableLength(const char* text);
const char* DateString();  // "month/day/year"
int NameSimilarity(const char* a, const char* b);  // 0..100
const char* ScrambleText(const char* text);        // xor with one fixed byte, 200 bytes
const char* ScrambleHighscoreText(const char* text);
// The scramble in place over exactly `length` bytes (highscore records).
void ScrambleBytes(char* text, size_t length);

// Directions 0 north .. 7 north-west clockwise, -2 the own square, -1 cancelled.
inline constexpr int DirectionDx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
inline constexpr int DirectionDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
inline constexpr int DirectionSelf = -2;
inline constexpr int DirectionCancelled = -1;

// Asks for a direction through the keymap; 0-7, -2 (allowSelf only) or -1.
int GetDirection(int allowSelf);
int OppositeDirection(int d);
// The name of direction d (0 north, clockwise), as in "to the north".
const char* DirectionName(int d);
// The square one step in direction d; d = -2 (or any value outside 0-7) stays put.
void StepInDirection(int x, int y, int& outX, int& outY, int d);
char BoltGlyph(int d);  // '*' for the own square

// The doubled distance of every range and radius: 2 * (max + min / 2).
int Distance(int x1, int y1, int x2, int y2);
int WithinRange(int x, int y, int cx, int cy, int r);

void Delay(int hundredths);
void AnimationDelay();  // Base_Delay_Factor hundredths, default 10, 0..100
int AnimationDelayHundredths();
void RestoreScreenAfterMenu();

// Level-file byte maps as (count, value) pairs; runs over 255 are split.
// Both return the number of bytes handled (less than n on a failed transfer).
int WriteRunLength(const uint8_t* bytes, int n, std::FILE* file);
int ReadRunLength(uint8_t* buffer, int n, std::FILE* file);

}  // namespace varn
