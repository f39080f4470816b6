#include "world/chat.h"

namespace varn {

// Not built yet: there is no chat-text table to check.
void InitializeChatTexts() {}

void DoneChatTexts() {}

}  // namespace varn
