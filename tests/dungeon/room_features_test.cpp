// The atmospheres of rooms and their events for the first visit: which
// levels get them, what walking in says and when it waits for a key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeon/living_level_fixture.h"
#include "dungeon/rooms.h"
#include "dungeon/visibility.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/player.h"
#include "core/print.h"
#include "core/virtual_terminal.h"

namespace varn::test {
namespace {

class RoomFeatureTest : public LivingLevelTest {
protected:
    void SetUp() override {
        LivingLevelTest::SetUp();
        // Two lit rooms wall to wall, a corridor square west of the first
        // leading to a doorway.
        LayFixture({" #############", " #.....#.....#", ",......#.....#", " #.....#.....#", " #############"});
        PlaceTile(7, 2, kTileRoomFloor);  // a gap in the shared wall
        west_ = CreateRoom(1, 0, 7, 4);
        east_ = CreateRoom(7, 0, 13, 4);
        SetVirtualKeySource([this] {
            ++keysRead_;
            shown_ += ScreenRow(0) + ScreenRow(1);
            QueueKeys(" ");
        });
    }
    // The hero steps from (fromX, fromY) to (x, y); what he is told.
    std::string Step(int fromX, int fromY, int x, int y) {
        ClearMessages();
        shown_.clear();
        Player.LastPlayerX = fromX;
        Player.LastPlayerY = fromY;
        Player.pcx = x;
        Player.pcy = y;
        UpdateFieldOfView();
        EnterRoom();
        return shown_ + ScreenRow(0) + ScreenRow(1);
    }
    Room* west_ = nullptr;
    Room* east_ = nullptr;
    int keysRead_ = 0;
    std::string shown_;
};

TEST_F(RoomFeatureTest, TheAtmosphereIsToldOnEveryEntryButWaitsOnlyTheFirstTime) {
    west_->permanent_feature = kRoomFeatureVeryOld;
    const std::string first = Step(0, 2, 1, 2);
    EXPECT_NE(first.find("very old"), std::string::npos) << first;
    EXPECT_EQ(keysRead_, 1);
    EXPECT_TRUE(HasRoomFlag(west_, kRoomEntered));
    // Walking inside the room says nothing.
    EXPECT_EQ(Step(1, 2, 2, 2).find("very old"), std::string::npos);
    // Out and in again: told again, but no (more).
    Step(1, 2, 0, 2);
    const std::string again = Step(0, 2, 1, 2);
    EXPECT_NE(again.find("very old"), std::string::npos) << again;
    EXPECT_EQ(keysRead_, 1);
}

TEST_F(RoomFeatureTest, SteppingStraightIntoTheNextRoomDescribesIt) {
    west_->permanent_feature = kRoomFeatureVeryOld;
    east_->permanent_feature = kRoomFeatureStrongWind;
    SetRoomFlags(west_, kRoomEntered);
    // The gap in the wall belongs to the newer room, the eastern one.
    const std::string shown = Step(6, 2, 7, 2);
    EXPECT_NE(shown.find("wind"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("very old"), std::string::npos) << shown;
}

TEST_F(RoomFeatureTest, AnEventIsUsedUpEvenWhenItCannotShow) {
    struct Case {
        int event;
        bool deaf;
        bool blind;
        const char* text;  // a word of what shows, "" for nothing
    };
    const Case cases[] = {
        {0, false, false, "scream"},
        {0, true, false, ""},  // the deaf hero hears no scream
        {2, false, false, "rat"},
        {2, false, true, ""},  // the blind one sees no rat
        {10, false, false, "books"},
        {10, false, true, ""},
    };
    for (const Case& c : cases) {
        west_->permanent_feature = kRoomFeatureCracks;
        west_->one_shot_type = static_cast<int16_t>(c.event);
        west_->flags = 0;
        Player.ConditionTimers[kTimerDeaf] = c.deaf ? 100 : 0;
        Player.ConditionTimers[kTimerBlind] = c.blind ? 100 : 0;
        const std::string shown = Step(0, 2, 1, 2);
        if (*c.text != '\0') {
            EXPECT_NE(shown.find(c.text), std::string::npos) << c.event << ": " << shown;
        } else {
            EXPECT_EQ(shown.find("scream"), std::string::npos) << shown;
            EXPECT_EQ(shown.find("rat"), std::string::npos) << shown;
            EXPECT_EQ(shown.find("books"), std::string::npos) << shown;
        }
        EXPECT_EQ(west_->one_shot_type, -1) << c.event;
        Step(1, 2, 0, 2);
    }
}

TEST_F(RoomFeatureTest, MirrorsAndPaintingsChangeTheHero) {
    struct Case {
        int event;
        int appearance;
        int attribute;  // the attribute that changes
        int by;
    };
    const Case cases[] = {
        {9, 19, kCharisma, 1},
        {9, 18, kPerception, -1},
        {10, 14, kLearning, 1},
        {10, 14, kStrength, -1},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < kAttributeCount; ++i) Player.CurrentAttributes[i] = Player.MaxAttributes[i] = 14;
        Player.CurrentAttributes[kAppearance] = Player.MaxAttributes[kAppearance] = c.appearance;
        Player.PlayerHitPoints = MaxHitPoints();
        const int before = Player.CurrentAttributes[c.attribute];
        west_->permanent_feature = kRoomFeatureCracks;
        west_->one_shot_type = static_cast<int16_t>(c.event);
        west_->flags = 0;
        Step(0, 2, 1, 2);
        EXPECT_EQ(Player.CurrentAttributes[c.attribute], before + c.by) << c.event << " " << c.attribute;
        if (c.event == 9) {
            EXPECT_LE(Player.PlayerHitPoints, MaxHitPoints());
        }
        Step(1, 2, 0, 2);
    }
}

TEST_F(RoomFeatureTest, OnlyPlainRoomsOfTheListedLevelsGetAnAtmosphere) {
    struct Case {
        int32_t levelType;
        bool gets;
    };
    const Case cases[] = {
        {kLevelTypeOrdinary, true},     {VillageCavesType(1), true},  {VillageCavesType(6), true},
        {kLevelTypeVillageCavesLast, false}, {kLevelTypeEndlessCaves, true}, {CreepyCaveType(1), true},
        {CreepyCaveType(6), true},      {kLevelTypeHugeCave, false},  {kLevelTypeWilderness, false},
        {kLevelTypeEndlessSpecial, false},
    };
    for (const Case& c : cases) {
        FreeAllRooms();
        Player.LevelTable[3][0].linfo = c.levelType;
        std::vector<Room*> rooms;
        for (int k = 0; k < 400; ++k) rooms.push_back(CreateRoom(0, 0, 4, 4));
        // A room with a flag or a pit never gets one.
        rooms[0]->flags = kRoomTavern;
        rooms[1]->pit_type = kPitRandom;
        AssignRoomFeatures();
        int features = 0, silences = 0;
        for (const Room* r : rooms) {
            if (r->permanent_feature >= 0) ++features;
            if (r->permanent_feature == kRoomFeatureDeathlySilence) ++silences;
            EXPECT_LT(r->permanent_feature, kRoomFeatureCount);
            if (r->permanent_feature < 0) {
                EXPECT_EQ(r->one_shot_type, -1);
            }
            EXPECT_LT(r->one_shot_type, kRoomEventCount);
        }
        EXPECT_EQ(rooms[0]->permanent_feature, -1);
        EXPECT_EQ(rooms[1]->permanent_feature, -1);
        EXPECT_EQ(features > 0, c.gets) << c.levelType << ": " << features;
        EXPECT_LE(silences, 2) << "the deathly silence is rare";
    }
    FreeAllRooms();
}

}  // namespace
}  // namespace varn::test
