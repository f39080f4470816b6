// Alignment score, bands, deeds and the three pieties.
#pragma once

namespace varn {

// Not saved; effects that change alignment several times in a row switch it off.
extern int LawMessagesEnabled;

int AlignmentBandOf(int score);
int AlignmentBand();
const char* AlignmentCodeOf(int score);
const char* AlignmentCode();
void ChangeAlignment(int n);
void DriftAlignmentTowardNeutral(int n);
int PietyOfBand(int band);
int PietyOfCurrentBand();
void AddPietyOfBand(int band, int n);
void AdjustAllPiety(int n);
void SetLawMessagesEnabled(int v);

}  // namespace varn
