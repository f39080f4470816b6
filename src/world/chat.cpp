#include "world/chat.h"

#include "core/helpers.h"
#include "core/print.h"
#include "dungeon/arena.h"
#include "dungeon/level_map.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/player.h"

namespace varn {

// Not built yet: there is no chat-text table to check.
void InitializeChatTexts() {}

void DoneChatTexts() {}

// Not built yet: the people's words. Of them all only the arena master
// answers, so that his fights can be fought; anyone else keeps silent.
void ChatWithMonster() {
    PrintMessage("Talk to whom?");
    const int d = GetDirection(0);
    if (d < 0 || d > 7) {
        Player.ActionTookTime = 0;
        return;
    }
    const int x = Player.pcx + DirectionDx[d], y = Player.pcy + DirectionDy[d];
    Monster* m = IsOnMap(x, y) ? MonsterMapAt(x, y) : nullptr;
    if (m == nullptr) {
        PrintMessage("There is nobody to talk to.");
        Player.ActionTookTime = 0;
        return;
    }
    if (m->type == kMonsterArenaMaster) {
        TalkToArenaMaster();
        return;
    }
    PrintMessage("%s does not answer.", MonsterNameCapitalised(m));
}

// Not built yet: the master's speeches; he only offers the next fight.
void TalkToArenaMaster() {
    if (IsArenaFightOn()) {
        PrintQuotedMessage("The fight is still on!");
        return;
    }
    if (!AskYesNo("fight in the arena", 1)) return;
    EnterArena();
    PlaceArenaOpponent();
}

}  // namespace varn
