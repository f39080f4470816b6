// What the character is and has been: the hero information screen, the
// biography, and the sections of the character logs that tell the same facts
// as text (the character sheet, the status summary and the life summary).
#pragma once

#include <string>

namespace varn {

// The colours the two screens use (GameColor), when menus are coloured.
inline constexpr int kInfoLabelColour = 6;
inline constexpr int kInfoValueColour = 14;
inline constexpr int kInfoTextColour = 7;
inline constexpr int kInfoAboveColour = 2;
inline constexpr int kInfoBelowColour = 4;

// The words of the character's hair, eye and skin colours.
const char* HairColourName();
const char* EyeColourName();
const char* SkinColourName();

// The body height as the biography shows it: "180 cm", or feet and inches
// ("5' 10\"", the inches only when they are not 0) unless Metric_Measuring is true.
std::string HeightText(int centimetres, bool metric);

// The colour of attribute i's total on the information screen: above the
// current value, below it, at the potential, or none of these.
int AttributeTotalColour(int i);

// The screens: each draws, waits for the space prompt and gives the map back.
void ShowPlayerInformation();
void ShowBiography();
// Only the drawing of the two screens (colours as Colored_Menus says).
void DrawPlayerInformation();
void DrawBiography();

// Log sections (the text log, through LogText and LogFormat).
void WriteCharacterSheet();
void WriteStatusSummary();
void WriteLifeSummarySection();
void WriteLifeSummary();

}  // namespace varn
