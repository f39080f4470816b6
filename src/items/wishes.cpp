#include "items/wishes.h"

namespace varn {

// Not built yet: the wish prompt and the item table's matching; no wish is
// ever granted, so the callers tell that nothing happens.
bool MakeWish(int) { return false; }

}  // namespace varn
