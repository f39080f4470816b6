// Information screens and small commands.
#pragma once

namespace varn {

// Command BKG: the biography, then the map again.
void BiographyCommand();

}  // namespace varn
