#include "magic/scrolls.h"

#include "core/print.h"

namespace varn {

// Not built yet: scrolls; the writing makes no sense yet and the scroll stays.
bool ReadScroll(Item*) {
    PrintYouMessage("cannot make anything of the writing.");
    return false;
}

}  // namespace varn
