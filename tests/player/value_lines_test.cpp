// The value lines: which hands get a line, the dice and divisors they show,
// the two-weapon modifier they show and leave alone, the kick and missile
// lines, and the commands that print them without taking time.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/helpers.h"
#include "core/print.h"
#include "items/item_fixture.h"
#include "player/combat.h"
#include "player/combat_values.h"
#include "player/firing.h"
#include "player/value_lines.h"
#include "player/tactics.h"
#include "player/weapon_skills.h"

namespace varn::test {
namespace {

// Checks the lines of text that give a player the to-hit and damage of his hands, his kick and his
// missiles. The fixture fixes class, level, tactic, attributes and skills in the global Player
// first; tests then put items at body parts, or build them loose, and ask for the text. The
// describing calls fill strings, which are compared once unprintable characters are gone, while
// the showing calls are read from the top row of the virtual screen. Expected dice and bonuses
// mostly come from the game's own functions, so the tests pin how a line is put together more than
// the numbers of an item.
class ValueLinesTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        EmptySkillSlots();
        InitializeWeaponSkills();
        Player.pcc = kWizard;
        Player.pcl = 1;
        Player.pcst = 1000;
        Player.TacticSetting = kTacticNormal;
        // The kick line is later compared with exact numbers, +1 to hit and 1d4+0, so current and
        // maximum attributes are fixed here.
        for (int i = 0; i < kAttributeCount; ++i) Player.CurrentAttributes[i] = Player.MaxAttributes[i] = 10;
    }
    // The returned pointer is the very item in the slot: a test may rust, break or light it
    // afterwards and the next line shows the change. The slot keeps the item until
    // DeleteItemAtBodyPart.
    static Item* Hold(int slot, int32_t type) {
        Item* item = PlainItem(type);
        PutItemAtBodyPart(slot, item);
        return item;
    }
    static std::string Plain(const std::string& line) { return StripUnprintable(line.c_str()); }
    // Both lines are built anew on each call, so the result follows the equipment of the moment.
    // An empty string means that this hand gets no line.
    static std::string Right() {
        std::string r, l;
        DescribeMeleeValues(r, l);
        return Plain(r);
    }
    static std::string Left() {
        std::string r, l;
        DescribeMeleeValues(r, l);
        return Plain(l);
    }
    // The signed to-hit of a line, after "to hit ".
    static int ToHitOf(const std::string& line) {
        // The offset 7 is the length of "to hit "; stoi then reads the sign and digits and stops
        // at the comma, so "to hit -2, damage" gives -2. A line without a to-hit gives -999, which
        // no real value should equal.
        const size_t at = line.find("to hit ");
        return at == std::string::npos ? -999 : std::stoi(line.substr(at + 7));
    }
};

// A hand with a weapon gets a line and a hand with a shield gets none. An empty right hand counts
// when the left is empty too, and an empty left hand counts when the right holds a shield.
TEST_F(ValueLinesTest, WhichHandsGetALine) {
    const struct {
        const char* what;
        int32_t right, left;  // -1 empty
        bool rightLine, leftLine;
    } cases[] = {
        {"bare hands", -1, -1, true, false},
        {"a sword and a shield", kItemSword, kItemShield, true, false},
        {"a shield and an empty hand", kItemShield, -1, false, true},
        {"two shields", kItemShield, kItemSmallShield, false, false},
        {"a sword in the left hand", -1, kItemSword, false, true},
        {"two weapons", kItemSword, kItemDagger, true, true},
    };
    for (const auto& c : cases) {
        // The items of the previous row are still held, so both hands are emptied before the next
        // row fills them; the null check covers hands that were left bare.
        for (int slot : {kSlotRightHand, kSlotLeftHand})
            if (ItemAtBodyPart(slot) != nullptr) DeleteItemAtBodyPart(slot);
        if (c.right >= 0) Hold(kSlotRightHand, c.right);
        if (c.left >= 0) Hold(kSlotLeftHand, c.left);
        EXPECT_EQ(!Right().empty(), c.rightLine) << c.what << ": " << Right();
        EXPECT_EQ(!Left().empty(), c.leftLine) << c.what << ": " << Left();
    }
    // The shield and the empty hand: the left fights unarmed.
    DeleteItemAtBodyPart(kSlotRightHand);
    // The last row was the one with two weapons, so both slots are full here and need no null
    // check.
    DeleteItemAtBodyPart(kSlotLeftHand);
    Hold(kSlotRightHand, kItemShield);
    EXPECT_NE(Left().find("Left hand: to hit "), std::string::npos) << Left();
    EXPECT_NE(Left().find(", damage 1d3"), std::string::npos) << Left();
}

TEST_F(ValueLinesTest, DiceAndDivisorsOfTheHand) {
    Item* sword = Hold(kSlotRightHand, kItemSword);
    const std::string dice = MeleeDiceText(kItemSword);
    // The bonus goes through "%+d" so that zero reads "+0", as it does in the line itself.
    const int bonus = PlayerMeleeDamageBonus(Blow{.hand = kSlotRightHand});
    const std::string plain = dice + FormatText("%+d", bonus);
    EXPECT_NE(Right().find(", damage " + plain), std::string::npos) << Right();
    // Rust halves the damage and a break halves it again, hence /2 and then /4. The bonus stands
    // inside the parentheses, so it is divided along with the dice.
    sword->rusty = 1;
    EXPECT_NE(Right().find(", damage (" + plain + ")/2"), std::string::npos) << Right();
    sword->broken = 1;
    EXPECT_NE(Right().find(", damage (" + plain + ")/4"), std::string::npos) << Right();

    DeleteItemAtBodyPart(kSlotRightHand);
    Item* torch = Hold(kSlotRightHand, kItemTorch);
    torch->lit = 1;
    // Being lit is not enough for the fire dice: with special at 0 the same burning torch loses
    // its "+1d4".
    torch->special = 100;
    EXPECT_NE(Right().find("+1d4"), std::string::npos) << Right();
    torch->special = 0;
    EXPECT_EQ(Right().find("+1d4"), std::string::npos) << "a torch without fuel burns nobody: " << Right();

    DeleteItemAtBodyPart(kSlotRightHand);
    // With the torch gone both hands are empty, so the right line now describes unarmed blows: 12
    // + 8 gives the 20 sides.
    Player.pcc = kMonk;
    Player.pcl = 12;
    EXPECT_NE(Right().find(", damage 1d20"), std::string::npos) << "level + 8 sides: " << Right();
}

TEST_F(ValueLinesTest, TheLeftLineShowsTheDoubledPenalty) {
    Hold(kSlotRightHand, kItemDagger);
    Hold(kSlotLeftHand, kItemDagger);
    const int modifier = TwoWeaponModifierNow();
    // With a modifier of 0 the two lines would agree and the comparison below would prove nothing.
    ASSERT_LT(modifier, 0);
    std::string right, left;
    DescribeMeleeValues(right, left);
    // With equal daggers the hands differ by the modifier alone: at -2, a right hand showing +3
    // needs a left hand showing +1.
    EXPECT_EQ(ToHitOf(Plain(left)), ToHitOf(Plain(right)) + modifier) << Plain(right) << " / " << Plain(left);
}

TEST_F(ValueLinesTest, TheCommandsTakeNoTimeAndTheKickKeepsTheColours) {
    // Set to 1 beforehand, so that the 0 afterwards must come from the command.
    Player.ActionTookTime = 1;
    ShowMeleeValues();
    EXPECT_EQ(Player.ActionTookTime, 0);
    EXPECT_NE(ScreenRow(0).find("Right hand: to hit +"), std::string::npos) << ScreenRow(0);
    ClearMessages();

    SetColourMode(1);
    Player.ActionTookTime = 1;
    ShowKickValues();
    EXPECT_EQ(Player.ActionTookTime, 0);
    EXPECT_EQ(ColourEnabled, 1) << "the colour mode comes back";
    EXPECT_NE(ScreenRow(0).find("Kick: to hit +1, damage 1d4+0"), std::string::npos) << ScreenRow(0);
    ClearMessages();

    // Two shields leave neither hand a line, so the command explains itself instead of printing
    // nothing.
    Hold(kSlotRightHand, kItemShield);
    Hold(kSlotLeftHand, kItemSmallShield);
    ShowMeleeValues();
    EXPECT_NE(ScreenRow(0).find("need a weapon or a free hand"), std::string::npos) << ScreenRow(0);

    // No missiles are equipped here, so even the refusal must cost no time.
    Player.ActionTookTime = 1;
    ShowMissileValues();
    EXPECT_EQ(Player.ActionTookTime, 0);
}

TEST_F(ValueLinesTest, TheMissileLineOrWhyThereIsNone) {
    // Nothing to shoot: the command says why, the quiet line says nothing.
    std::string line = "x";
    // The string starts as "x" to prove that it is emptied, not merely left alone.
    DescribeMissileValues(line, 1);
    EXPECT_EQ(line, "");
    EXPECT_EQ(ScreenRow(0).find("missiles first"), std::string::npos) << ScreenRow(0);
    ShowMissileValues();
    EXPECT_NE(ScreenRow(0).find("You need missiles first."), std::string::npos) << ScreenRow(0);
    ClearMessages();

    Item* sling = Hold(kSlotMissileWeapon, kItemSling);
    Item* stones = Hold(kSlotMissiles, kItemStone);
    stones->quantity = 12;
    DescribeMissileValues(line, 1);
    EXPECT_EQ(line, "") << "unknown missile equipment gives no numbers";
    // Both items are marked known together; from here the numbers may be shown.
    sling->known = stones->known = 1;
    DescribeMissileValues(line, 1);
    int range = 0;
    ASSERT_TRUE(GetMissileRange(0, range, 1));
    char toHit[16];
    std::snprintf(toHit, sizeof toHit, "%+d", PlayerMissileToHit(sling, stones));
    EXPECT_EQ(Plain(line), "12 missiles, range " + std::to_string(range) + ", to hit " + toHit + ", damage " +
                               FormatMissileDamage(sling, stones));
    Player.ActionTookTime = 1;
    ShowMissileValues();
    EXPECT_EQ(Player.ActionTookTime, 0);
    EXPECT_NE(ScreenRow(0).find("12 missiles, range"), std::string::npos) << ScreenRow(0);
}

// Unlike in the melee line, the bonus stays outside the brackets and is not divided. Launcher and
// missile each halve the dice when rusty, so both together give /4.
TEST_F(ValueLinesTest, MissileDamageByRust) {
    Item* sling = PlainItem(kItemSling);
    Item* stone = PlainItem(kItemStone);
    const std::string dice = MissileDiceText(kItemStone);
    EXPECT_EQ(FormatMissileDamage(sling, stone), dice + "+0");
    sling->rusty = 1;
    EXPECT_EQ(FormatMissileDamage(sling, stone), "[(" + dice + ")/2]+0");
    stone->rusty = 1;
    EXPECT_EQ(FormatMissileDamage(sling, stone), "[(" + dice + ")/4]+0");
    EXPECT_EQ(FormatMissileDamage(nullptr, stone), "[(" + dice + ")/2]+0") << "thrown: only the missile's rust";
    EXPECT_EQ(FormatMissileDamage(sling, nullptr), "");
    // These items never went to a body part, so the test has to delete them itself.
    DeleteItem(sling);
    DeleteItem(stone);
}

}  // namespace
}  // namespace varn::test
