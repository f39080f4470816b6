// A hero at a meal: a human fighter of 14 in every attribute and of full hit
// points in a small lit room, normally fed, whose (more) prompts answer
// themselves; and the food he is given.
#pragma once

#include "dungeon/visibility.h"
#include "items/items.h"
#include "player/attributes.h"
#include "player/player.h"
#include "support/hero_on_level.h"

namespace varn::test {

class MealTest : public HeroOnLevelTest {
protected:
    void SetUp() override {
        SetUpHeroOnLevel(14);
        StandInSmallRoom();
        UpdateFieldOfView();
        SkipMorePromptsFromNoMessages();
        Player.MaxHitPointsBonus = 30;
        Player.PlayerHitPoints = MaxHitPoints();
        Player.pcst = 1000;
    }
    void TearDown() override {
        StopSkippingMorePrompts();
        HeroOnLevelTest::TearDown();
    }
    // One fresh, uncooked, unpoisoned portion of the food.
    static Item* Food(int32_t type, int32_t status = kStatusUncursed) {
        Item* food = CreateItem(type);
        food->quantity = 1;
        food->status = status;
        food->cooked = 0;
        food->is_poisoned = 0;
        return food;
    }
    static Item* Corpse(int32_t monsterType, int32_t status = kStatusUncursed) {
        Item* corpse = Food(kItemCorpse, status);
        corpse->special = monsterType;
        return corpse;
    }
};

}  // namespace varn::test
