// What the message rows have said, read back from the message history: tests
// of upkeep, growing and small commands look for their texts there.
#pragma once

#include <string>

#include "core/message_history.h"
#include "core/print.h"

namespace varn::test {

// Everything said since the history was last emptied, the pending message
// included. The history wraps a long message over lines; they are joined by
// a blank again, so that a text is found whole.
inline std::string SaidSoFar() {
    ClearMessages();
    std::string all;
    for (int i = 0; i < MessageHistoryCount(); ++i) all += MessageHistoryLine(i) + " ";
    return all;
}

// Empties the history, so that the next texts stand alone.
inline void ForgetMessages() {
    DoneMessageBuffer();
    InitializeMessageBuffer();
}

}  // namespace varn::test
