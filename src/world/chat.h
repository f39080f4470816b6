// Talking to monsters and villagers: the chat texts.
#pragma once

namespace varn {

// Checks that the chat-text table has one entry per monster type.
void InitializeChatTexts();
void DoneChatTexts();

}  // namespace varn
