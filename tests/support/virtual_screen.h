// Test helpers for the virtual terminal: open a screen of a given size with
// clean printer state, and read cells, rows and colours back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varn::test {

// Selects the virtual terminal, sets ScreenHeight/ScreenWidth, opens the screen,
// turns colours on (unless monochrome) and resets every printer, message and
// console state, and forgets the cached colour of the player. The key queue
// starts empty.
void OpenVirtualScreen(int rows = 25, int cols = 80, bool monochrome = false);
// Closes the screen. The virtual terminal stays selected, so a later test that
// forgets to select it never reaches a real terminal.
void CloseVirtualScreen();

// Row y with trailing blanks cut. This and RowColours read the screen as the
// next terminal update shows it: with what the rules marked drawn.
std::string ScreenRow(int y);
// The rows of a screen text (VirtualScreenText or a key snapshot), at least
// `rows` of them, missing ones empty.
std::vector<std::string> ScreenRows(const std::string& screen, int rows = 25);
// How many times the part stands in the text (overlapping ones too).
int CountOf(const std::string& text, const std::string& part);
// The colours of `length` cells from (x, y) as hex digits, one per cell ("7eee6").
std::string RowColours(int x, int y, int length);

// A fixture that opens an 80 x 25 virtual screen for each test and closes it after.
class VirtualScreenTest : public ::testing::Test {
protected:
    void SetUp() override { OpenVirtualScreen(); }
    void TearDown() override { CloseVirtualScreen(); }
};

}  // namespace varn::test
