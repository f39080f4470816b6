#include "monsters/kill_list.h"

#include "core/logging.h"

namespace varn {

// Not built yet: the kill list. Its headline says it is missing, and there is
// no list to write.
void WriteKillListHeader() { LogText("The kill list is not kept yet."); }

void WriteKillList(int) {}

void ShowKillList() {
    LogFramedTitle("Killed monsters");
    LogText("");
    WriteKillListHeader();
    LogText("");
}

}  // namespace varn
