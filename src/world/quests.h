// The quests: the words of the player record that say how far each quest has
// come are read and moved on here, so that a quest's stages live in one place.
#pragma once

namespace varn {

// Whether the dwarf elder's current quest is to kill monsters of the target type.
bool IsKillQuestActive();

// A place on the overland map that a quest has made known: the square, counted
// from the corner of the centred fixed map, and the tile that marks it.
struct OverlandPlace {
    int dx = 0;
    int dy = 0;
    int tile = 0;
};

struct OverlandPlaces {
    int count = 0;
    OverlandPlace place[3];
};

// The places to mark when the player comes onto the overland map: the
// carpenter's cave (the headman's quest), the black druid's cave and the cave
// of eternal fear (the assassins' errand). Each quest moves on as its place is
// handed out, so a place is marked once.
OverlandPlaces TakePlacesToMarkOnArrival();
// The places to mark when the player leaves a location for the overland map:
// the puppy's cave, and the unicorn's park or the distorted glade.
OverlandPlaces TakePlacesToMarkOnReturn();
// The player has entered a level of this type: finding the unicorn's park or
// the distorted glade moves its quest on.
void NoteLevelEntered(int levelType);

// Deeds of the quests that the end of the game weighs.
// The lost water dragonling was sent home, and its mother, the great water
// dragon, was never killed nor met other than peaceful.
bool WaterDragonsBefriended();
// The ghost librarian's tome: 0 no service taken, 1 taken but the tome not
// delivered, 2 the tome delivered to the bard.
int LibrarianTomeState();
// The king of cats vanished leaving his ring, and the player never killed an animal.
bool CatKingLeftHisRing();

}  // namespace varn
