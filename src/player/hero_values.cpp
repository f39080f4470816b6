#include "player/hero_values.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/resets.h"
#include "dungeon/level_table.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/items.h"
#include "player/calendar.h"
#include "player/conditions.h"
#include "player/derived.h"
#include "player/player.h"
#include "player/skills.h"

namespace varn {

namespace {

// The fields of a carried item that its weight, the capacity it gives and
// the attribute and speed it lends depend on (with the item tables, which
// do not change in play). Plain int32 fields, so records compare bytewise.
struct ItemInputs {
    int32_t id, quantity, special, special2, status, cooked;
};

// What the burden follows: the items carried, and the Strength and Mana the
// capacity comes from. The speed follows these too, and adds SpeedInputs.
struct LoadInputs {
    ItemInputs worn[kBodyPartCount];
    int32_t attributes[kAttributeCount];
    int32_t temporary[kAttributeCount];
    int32_t race, cls, level, corruptions, satiation, ill, superStrength, backpackItems;
};

struct SpeedInputs {
    int32_t alcohol, slowed, baseSpeed, speedBonus, heat, levelType, starSign, athletics;
};

struct Kept {
    LoadInputs load;
    SpeedInputs speed;
    std::vector<ItemInputs> backpack;  // keeps its room, so a turn allocates nothing
    bool loadKnown = false;
    bool speedKnown = false;  // its inputs and the value
    bool burdenKnown = false;
    int burden = 0;
    int speedValue = 0;
};

Kept kept;
LoadInputs nowLoad;
SpeedInputs nowSpeed;
std::vector<ItemInputs> nowBackpack;

void TakeItem(ItemInputs& in, const Item* item) {
    if (item == nullptr) {
        in = ItemInputs{-1, 0, 0, 0, 0, 0};
        return;
    }
    in = ItemInputs{item->id, item->quantity, item->special, item->special2, item->status, item->cooked};
}

void TakeLoadInputs() {
    LoadInputs& in = nowLoad;
    for (int slot = 0; slot < kBodyPartCount; ++slot) TakeItem(in.worn[slot], BodyPartItems[slot]);
    std::memcpy(in.attributes, Player.CurrentAttributes, sizeof in.attributes);
    std::memcpy(in.temporary, Player.TemporaryAttributeModifiers, sizeof in.temporary);
    in.race = Player.pcr;
    in.cls = Player.pcc;
    in.level = Player.pcl;
    in.corruptions = Player.pcp;
    in.satiation = SatiationState();
    in.ill = IsIll();
    in.superStrength = Player.SuperStrengthTimer > 0;
    nowBackpack.clear();
    if (Backpack != nullptr)
        for (const ItemListNode* node = Backpack->next; node != nullptr; node = node->next) {
            nowBackpack.emplace_back();
            TakeItem(nowBackpack.back(), node->item);
        }
    in.backpackItems = static_cast<int32_t>(nowBackpack.size());
}

void TakeSpeedInputs() {
    SpeedInputs& in = nowSpeed;
    in.alcohol = Player.AlcoholLevel;
    in.slowed = IsSlowed();
    in.baseSpeed = Player.BaseSpeed;
    in.speedBonus = Player.SpeedBonusTimer;
    in.heat = Player.HeatCounter;
    in.levelType = CurrentLevelType();
    in.starSign = BirthStarSign();
    in.athletics = SkillValue(kSkillAthletics);
}

bool SameLoad() {
    return kept.loadKnown && std::memcmp(&nowLoad, &kept.load, sizeof nowLoad) == 0 &&
           (nowBackpack.empty() ||
            std::memcmp(nowBackpack.data(), kept.backpack.data(), nowBackpack.size() * sizeof(ItemInputs)) == 0);
}

bool SameSpeedInputs() { return kept.speedKnown && std::memcmp(&nowSpeed, &kept.speed, sizeof nowSpeed) == 0; }

// Both values stand while the carried load and what the capacity comes from
// are as they were.
void CheckLoad() {
    TakeLoadInputs();
    if (SameLoad()) return;
    kept.load = nowLoad;
    kept.backpack.assign(nowBackpack.begin(), nowBackpack.end());
    kept.loadKnown = true;
    kept.burdenKnown = kept.speedKnown = false;
}

// Nothing kept: the next look works both values out.
void ForgetHeroValues() { kept.loadKnown = kept.burdenKnown = kept.speedKnown = false; }

const ResetRegistration kHeroValuesReset{ResetStage::kPlayer, "burden and speed", ForgetHeroValues};

}  // namespace

int BurdenState() {
    CheckLoad();
    if (!kept.burdenKnown) {
        kept.burden = WorkOutBurdenState();
        kept.burdenKnown = true;
    }
    return kept.burden;
}

int PlayerSpeed() {
    CheckLoad();
    TakeSpeedInputs();
    if (!SameSpeedInputs()) {
        kept.speed = nowSpeed;
        kept.speedValue = WorkOutPlayerSpeed();
        kept.speedKnown = true;
    }
    return kept.speedValue;
}

bool HeroValuesAgree() {
    TakeLoadInputs();
    if (!SameLoad()) return true;
    if (kept.burdenKnown && kept.burden != WorkOutBurdenState()) return false;
    TakeSpeedInputs();
    if (SameSpeedInputs() && kept.speedValue != WorkOutPlayerSpeed()) return false;
    return true;
}

}  // namespace varn
