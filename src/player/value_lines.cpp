/*
 * Builds the text of the player's melee, kick and missile values and prints it for the value
 * commands. The numbers come from the combat code, while the dice of bare hands and kicks are
 * worked out here. The melee and missile strings stay empty when a hand does not strike or nothing
 * can be shot, and the Show functions print only what is filled. Asking for values sets
 * ActionTookTime to 0.
 */
#include "player/value_lines.h"

#include "core/format.h"
#include "core/helpers.h"
#include "core/print.h"
#include "items/inventory.h"
#include "items/item_types.h"
#include "items/items.h"
#include "player/combat.h"
#include "player/combat_values.h"
#include "player/firing.h"
#include "player/conditions.h"
#include "player/player.h"

namespace varn {

namespace {

// A number between the colour switches of the printers.
std::string Lit(const std::string& text) {
    return std::string(1, ColourToggleByte) + text + std::string(1, ColourToggleByte);
}

std::string Signed(int v) { return FormatString("%+d", v); }

bool IsShieldAt(int slot) { return ClassAtBodyPartOrNone(slot) == kClassShield; }

// The left hand strikes with any item that is not a shield; empty, it strikes only when the right
// hand carries a shield.
bool HandStrikes(int hand) {
    if (hand == kSlotRightHand) return RightHandStrikes();
    return !IsShieldAt(kSlotLeftHand) && (IsShieldAt(kSlotRightHand) || ItemAtBodyPart(kSlotLeftHand) != nullptr);
}

void PrintValueLine(const std::string& line) { PrintMessage("%s", StripUnprintable(line.c_str())); }

}  // namespace

void FormatMeleeValues(const char* label, const Blow& blow, std::string& out) {
    out.clear();
    const int hand = blow.hand;
    if (!HandStrikes(hand)) return;
    const int toHit = PlayerMeleeToHit(blow);
    int bonus = PlayerMeleeDamageBonus(blow);
    const int level = Player.pcl;
    const Item* item = ItemAtBodyPart(hand);
    std::string dice;
    bool torch = false;
    if (MonkFightsBareHanded()) {
        // At level 10 a monk rolls 1d18 and adds 10 / 4 = 2 to the bonus.
        dice = FormatString("1d%d", level + 8);
        bonus += level / 4;
    } else if (BeastfighterFightsBareHanded()) {
        // The die grows by two sides at every third level: level 10 gives 2 * 3 + 4, so 1d10, and
        // the bonus gains 5.
        dice = FormatString("1d%d", 2 * (level / 3) + 4);
        bonus += level / 2;
    } else if (item != nullptr) {
        dice = MeleeDiceText(item->id);
        torch = HoldsLitTorch(hand);
    } else {
        dice = HasClaws() ? "3d3" : "1d3";
    }
    // Broken and rusty each double the divisor, so an item that is both shows for example
    // (1d8+3)/4. The bonus and the torch's die stand inside the brackets and are divided with the
    // dice.
    int divisor = 1;
    if (item != nullptr && item->broken) divisor *= 2;
    if (item != nullptr && item->rusty) divisor *= 2;
    std::string damage = dice + Signed(bonus) + (torch ? "+1d4" : "");
    if (divisor >= 2) damage = "(" + damage + ")/" + FormatString("%d", divisor);
    out = FormatString("%s: to hit ", label) + Lit(Signed(toHit)) + ", damage " + Lit(damage);
}

void DescribeMeleeValues(std::string& right, std::string& left) {
    // The lines' numbers are those of the next attack's blows.
    FormatMeleeValues("Right hand", NextAttackBlow(kSlotRightHand), right);
    // The left hand's line shows the penalty as it stands when the second
    // blow trains Two Weapon Combat, which doubles it.
    Blow second = NextAttackBlow(kSlotLeftHand);
    second.twoWeaponModifier *= 2;
    FormatMeleeValues("Left hand", second, left);
}

void ShowMeleeValues() {
    Player.ActionTookTime = 0;
    std::string right, left;
    DescribeMeleeValues(right, left);
    if (right.empty() && left.empty()) {
        PrintYouMessage("need a weapon or a free hand to fight.");
        return;
    }
    if (!right.empty()) PrintValueLine(left.empty() ? right : right + "\n");
    if (!left.empty()) PrintValueLine(left);
}

void FormatKickValues(std::string& out) {
    const int toHit = PlayerKickToHit();
    int die = 4;
    int bonus = PlayerKickDamageBonus();
    // A monk gets the better kick only with empty hands and no burden: at level 10 it is 1d16
    // instead of 1d4, with 2 more on the bonus.
    if (Player.pcc == kMonk && HandsAreEmpty() && BurdenState() == kBurdenNone) {
        die = 2 * (Player.pcl / 3) + 10;
        bonus += Player.pcl / 4;
    }
    out = "to hit " + Lit(Signed(toHit)) + ", damage " + Lit(FormatString("1d%d", die) + Signed(bonus));
}

void ShowKickValues() {
    Player.ActionTookTime = 0;
    // The caller's colour mode is kept here and put back after printing, because the kick line is
    // printed with colours off.
    const int32_t colours = ColourEnabled;
    SetColourMode(0);
    std::string line;
    FormatKickValues(line);
    PrintValueLine("Kick: " + line);
    SetColourMode(colours);
}

// Unlike the melee line, the bonus stays outside the division: a rusty missile from a rusty
// launcher reads [(1d6)/4]+3. A null launcher adds no rust, and a null missile gives an empty
// text.
std::string FormatMissileDamage(const Item* launcher, const Item* missile) {
    if (missile == nullptr) return "";
    int divisor = 1;
    if (launcher != nullptr && launcher->rusty) divisor *= 2;
    if (missile->rusty) divisor *= 2;
    const std::string dice = MissileDiceText(missile->id);
    const int bonus = PlayerMissileDamageBonus(launcher, missile);
    if (divisor == 1) return dice + Signed(bonus);
    return FormatString("[(%s)/%d]%+d", dice.c_str(), divisor, bonus);
}

void DescribeMissileValues(std::string& out, int quiet) {
    out.clear();
    int range = 0;
    // The string was cleared first, so leaving here hands the caller an empty line, which
    // ShowMissileValues does not print.
    if (!GetMissileRange(0, range, quiet)) return;
    const Item* missiles = ItemAtBodyPart(kSlotMissiles);
    if (missiles == nullptr) return;
    const Item* launcher = LauncherForMissile(missiles);
    out = Lit(FormatString("%d", static_cast<int>(missiles->quantity))) + " missiles, range " +
          Lit(FormatString("%d", range)) + ", to hit " + Lit(Signed(PlayerMissileToHit(launcher, missiles))) +
          ", damage " + Lit(FormatMissileDamage(launcher, missiles));
}

void ShowMissileValues() {
    Player.ActionTookTime = 0;
    std::string line;
    DescribeMissileValues(line, 0);
    if (!line.empty()) PrintValueLine(line);
}

}  // namespace varn
