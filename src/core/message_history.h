// The message history: every line that leaves the message rows, kept so the
// player can read again what scrolled past. It lives only while the program
// runs; a saved game does not carry it.
#pragma once

#include <string>

namespace varn {

// Offers one finished message line to the history.
void StoreMessage(const char* text);

// With 0 the next line offered is dropped (and storing resumes after it).
void SetMessageStoring(int on);

// The lines stored so far, oldest first, and how often each came in a row.
int MessageHistoryCount();
std::string MessageHistoryLine(int index);
int MessageHistoryRepeat(int index);
// The number of lines the history holds at most.
int MessageHistoryCapacity();

// The screen of the message history command.
void ShowMessageHistory();

// Start-up (reads Message_Buffer_Size) and shut-down of the history.
void InitializeMessageBuffer();
void DoneMessageBuffer();

}  // namespace varn
