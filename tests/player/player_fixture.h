// A fresh player record, empty skill slots and a fixed random sequence.
#pragma once

#include <gtest/gtest.h>

#include "player/attributes.h"
#include "player/player.h"
#include "player/skills.h"
#include "core/exit.h"
#include "core/print.h"
#include "core/random.h"
#include "support/game_world.h"

namespace varn {

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The message rows start empty: what an earlier test said is not this one's.
        test::ResetGameWorld(12345);
        Player.pcl = 1;
        Player.HitPointDivisor = 1;
        Player.Birthday = 210;  // Falcon: no sign rule touches the formulas tested here
        for (int i = 0; i < kAttributeCount; ++i) Player.CurrentAttributes[i] = Player.MaxAttributes[i] = 10;
        Player.pcst = 1000;
    }
    void TearDown() override { test::ResetGameWorld(); }
    // Learns a skill at an exact value.
    static void GiveSkill(int id, int value) {
        LearnSkill(id, value);
        SkillSlots[SkillSlot(id)].value = static_cast<uint8_t>(value);
    }
};

}  // namespace varn
