// The word-wrapping printer over a long help-like page: about three screens of
// text (as much as one call formats) with colour switches, hard blanks and
// kept-together runs, paged on a virtual 80 x 25 terminal.
#include <benchmark/benchmark.h>

#include <string>

#include "core/curses_layer.h"
#include "core/print.h"
#include "shell/startup.h"
#include "core/virtual_terminal.h"

namespace {

std::string LongPage() {
    std::string page;
    for (int paragraph = 0; paragraph < 7; ++paragraph) {
        page += "\x03\xCE" "Section_" + std::to_string(paragraph) + "\x03\xC7 ";
        for (int sentence = 0; sentence < 6; ++sentence) {
            page += "The wanderer reads the \x03\xCB" "old\x03\xC7 runes~ counts the steps "
                    "\x01to the gate\x01 and finds a \x03\xCC" "red\x03\xC7 door~. ";
        }
        page += "\n\tIndented line with\ta tab.\n";
    }
    return page;
}

void BM_PrintFormattedLongPage(benchmark::State& state) {
    varn::UseVirtualTerminal(25, 80);
    varn::ScreenHeight = 25;
    varn::ScreenWidth = 80;
    varn::ResetPrinterState();
    varn::OpenScreen();
    varn::InitializeColors();
    varn::SetColourMode(1);
    varn::SetAutoPage(1);
    const std::string page = LongPage();
    if (page.size() >= 5000) state.SkipWithError("the page no longer fits one formatted text");
    for (auto _ : state) {
        varn::ClearKeyQueue();
        varn::QueueKeys(std::string(200, ' '));
        varn::ClearScreen();
        varn::PrintFormatted("%s", page.c_str());
        benchmark::DoNotOptimize(varn::CursorRow());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
    varn::SetAutoPage(0);
    varn::CloseScreen();
}
BENCHMARK(BM_PrintFormattedLongPage);

void BM_PrintMessageRows(benchmark::State& state) {
    varn::UseVirtualTerminal(25, 80);
    varn::ScreenHeight = 25;
    varn::ScreenWidth = 80;
    varn::ResetPrinterState();
    varn::OpenScreen();
    varn::SkipMorePrompts = 1;  // the (more) prompts pass without keys
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) varn::PrintMessage("The goblin hits you~ and you feel %s.", "weaker");
        varn::ClearMessages();
    }
    varn::CloseScreen();
}
BENCHMARK(BM_PrintMessageRows);

}  // namespace
