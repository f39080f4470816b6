// Talking to monsters and villagers: the chat texts.
#pragma once

namespace varn {

// Checks that the chat-text table has one entry per monster type.
void InitializeChatTexts();
void DoneChatTexts();

// The TLK command: talks to the monster in a direction the player chooses;
// decides whether the talk took time.
void ChatWithMonster();
// The arena master's talk: while no fight is on he offers the next one and
// sends the hero into the arena with his opponent.
void TalkToArenaMaster();

}  // namespace varn
