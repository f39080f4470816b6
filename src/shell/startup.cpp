#include "shell/startup.h"

namespace varn {

int32_t QuitCode = 0;
int32_t GameRestored = 0;
int32_t GameRunning = 0;
int32_t StartupIncomplete = 1;
int32_t ScreenHeight = 25;
int32_t ScreenWidth = 80;
std::string ConfigurationFileName;
int32_t UseConfigurationFile = 1;
int32_t MonochromeMode = 0;
int32_t UseStandardKeymap = 0;

// Not built yet: the start-up sequence comes with the start-up component.
int VarnMain(int, char**) { return 0; }

}  // namespace varn
