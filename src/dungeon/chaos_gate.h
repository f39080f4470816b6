// The Chaos gate in the great vault, its guardians that open it again, the
// tremor that turns the elemental temple's stairs, the stone circle's portal,
// and the waking of the guardians of vaults and half maps.
#pragma once

namespace varn {

// The hero has stepped onto the gate.
void StepOntoChaosGate();
// After each player action that took time, when the clock charges its cost.
void ReopenChaosGate();
// One of the five elemental features of the temple has been dispelled.
void ChaosTremorStairs();
// Whether the portal of the stone circle on the overland map shows.
bool IsStoneCirclePortalOpen();

// Ambushing monsters of the type near (x, y) in a vault or half map wake.
void WakeGuardiansNear(int type, int x, int y);

// A prompt that waits for the at sign; a player (or a lost terminal) that
// sends other keys gets through after this many of them.
void PressAtPrompt();
constexpr int kAtPromptPatience = 30;

// The gate reopens only once the hero is this far east of the levers.
constexpr int kGateLeverColumns = 20;
// The fifth dispelled elemental feature turns the stairs.
constexpr int kElementalFeatures = 5;
// The portal shows at the last hour of the first day of a month, counted
// from this shift of the year, while the ratling's artifacts are all given.
constexpr int kPortalHour = 23;
constexpr int kPortalDayShift = 90;
// Guardians within this many columns and rows of the one who noticed wake.
constexpr int kWakeColumns = 4;
constexpr int kWakeRows = 3;

}  // namespace varn
