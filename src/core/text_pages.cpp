#include "core/text_pages.h"

namespace varn {

// Not built yet: the text-page viewer; the lines are not shown.
void ShowTextPages(const char*, const std::vector<std::string>&, int, char, int, int, int) {}

}  // namespace varn
