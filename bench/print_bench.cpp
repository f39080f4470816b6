// The word-wrapping printer over a long help-like page: about three screens of
// text (as much as one call formats) with colour switches, hard blanks and
// kept-together runs, paged on a virtual 80 x 25 terminal; and the message
// rows on the real terminal backend, a turn's messages sent once.
#include <benchmark/benchmark.h>

#include <string>

#include "core/curses_layer.h"
#include "core/print.h"
#include "shell/startup.h"
#include "core/virtual_terminal.h"
#include "bench/real_terminal.h"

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

void VirtualTerminal_PrintFormattedLongPage(benchmark::State& state) {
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
BENCHMARK(VirtualTerminal_PrintFormattedLongPage);

// Twenty messages of a busy turn (their (more) prompts passed), the rows
// cleared for the next command, and the terminal brought up to date.
void PrintMessageRows(benchmark::State& state) {
    varn::bench::RealTerminal terminal(25, 80);
    if (!terminal.ok()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    varn::ScreenHeight = 25;
    varn::ScreenWidth = 80;
    varn::ResetPrinterState();
    varn::OpenScreen();
    varn::InitializeColors();
    varn::SkipMorePrompts = 1;  // the (more) prompts pass without keys
    const int64_t before = terminal.BytesSent();
    int turn = 0;
    for (auto _ : state) {
        // Turns alternate their words, so that every update has text to send.
        const char* feeling = ++turn % 2 ? "weaker" : "tired";
        for (int i = 0; i < 20; ++i) varn::PrintMessage("The goblin hits you~ and you feel %s.", feeling);
        varn::UpdateTerminal(true);
        varn::ClearMessages();
    }
    terminal.Settle();
    state.counters["bytes"] =
        benchmark::Counter(static_cast<double>(terminal.BytesSent() - before), benchmark::Counter::kAvgIterations);
    varn::CloseScreen();
}
BENCHMARK(PrintMessageRows);

}  // namespace
