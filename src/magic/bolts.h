// Bolts, beams and balls: the engines that carry magic across the map. A
// damage bolt flies from the hero or a monster in one of the eight directions
// and may bounce off walls; a beam flies the same way and kills, paralyses,
// poisons, stuns or webs what it meets; a ball bursts over a round area.
// Wands, spells, class powers, tools, traps, exploding monsters and missiles
// call them.
#pragma once

#include <cstdint>

#include "core/game_colors.h"
#include "core/helpers.h"
#include "core/source.h"
#include "player/conditions.h"

namespace varn {

// Bolts longer than this, and beams longer than the second, fly without a
// pause on each square: the player would wait too long for them.
constexpr int kBoltPausedRange = 30;
constexpr int kBeamPausedRange = 20;

// What a hero pays in alignment when his magic hurts a peaceful shopkeeper
// or catches a peaceful monster, and when his ball catches a companion.
constexpr int kHarmingShopkeeperAlignment = -500;
constexpr int kCatchingPeacefulAlignment = -500;
constexpr int kCatchingCompanionAlignment = -750;
// An invisible hero on a level no more dangerous than this gets away with
// catching a shopkeeper in his ball.
constexpr int kShopkeeperOverlooksBallDepth = 5;

// Who caused a ball: the hero, or no one at all (a trap, a crystal, the
// improved fireball): the ball spares nobody then. Other values are the id of
// the monster that caused it, which the ball spares.
constexpr int32_t kBallByHero = -1;
constexpr int32_t kBallByNobody = -4;

// The pause after a ball is drawn, in hundredths of a second.
constexpr int kBallDrawnDelay = 5;
// A cold ball freezes water only this near its centre (doubled unit), or
// within a third of its radius when that is more.
constexpr int kBallFreezingRadius = 2;
// The balls around the hero and the improved fireball: at least this many
// dice, and at least this radius.
constexpr int kMinBallDice = 3;
constexpr int kMinBallRadius = 2;
// A stun or paralysis beam takes a monster only when its roll beats the
// monster's level plus this.
constexpr int kBeamResistLevelBonus = 5;

// The effects of a beam, by the letter wands and spells give them.
enum class BeamEffect : char { Death = 'D', Paralysis = 'I', Poison = 'P', Stun = 'S', Web = 'W' };

// A damage bolt. The dice text holds at most one %d, which is filled with the
// bolt's remaining range at each roll, so the damage falls as it flies.
// `name` is the bolt's noun in hit messages and the death cause, `subject`
// the noun of the bounce, vanish and ignore messages. Direction -2 is the own
// square.
struct Bolt {
    int direction = DirectionSelf;
    int range = 0;
    const char* dice = "0";
    const char* name = "bolt";
    const char* subject = "bolt";
    Element element = Element::None;
    bool bounces = false;
    int colour = kColorWhite;
};
// A beam of the effect; value 1 and value 2 are its strength and duration as
// each effect reads them. An empty name is "ray".
struct Beam {
    int direction = DirectionSelf;
    int range = 0;
    BeamEffect effect = BeamEffect::Stun;
    int value1 = 0, value2 = 0;
    const char* name = "";
    int colour = kColorWhite;
};

// Bolts and beams fly from the square of their source, the hero or a monster
// (nothing flies from a monster that is gone). What the hero's own magic
// earns or costs him (the kill, alignment, a keeper's anger, the monster's
// memory that he harmed it) comes only with the hero as the source; a
// monster hit by another's bolt or beam turns on that monster instead, and
// resists by the level of whoever sent it. The damage of a monster's bolt
// is named as that monster's by its caller, as for its breath. Fatal for a
// source that stands on no square.
void FireBolt(Source from, const Bolt& bolt);
// Returns 1 when the player saw the beam take effect on a monster.
int FireEffectBeam(Source from, const Beam& beam);

// Redraws the squares a bolt or beam of that range from the source crossed.
void EraseBoltPath(Source from, int direction, int range, bool bounces);
// A ray drawn along the path that does nothing; it turns straight back from
// walls.
void AnimateRay(Source from, int direction, int range, bool bounces, int colour);

// A ball of the element bursts at (x, y): radius in the doubled unit of
// Distance, the damage already rolled. casterId is kBallByHero, kBallByNobody
// or the id of the monster that caused it; with byHero set the kills and the
// anger of the monsters caught are the hero's. Fatal for an element other
// than fire, lightning, acid and cold. The harm is the source's: those caught
// turn on a monster source.
void ExplodeBall(int x, int y, int32_t casterId, int radius, int damage, int byHero, Element element, Source source);

// Balls centred on the hero; with useEffectivity the effectivity of the
// matching spell adds to the damage.
void FireBallAroundPc(int useEffectivity);
void AcidBallAroundPc(int useEffectivity);
void IceBallAroundPc(int useEffectivity);
void LightningBallAroundPc(int useEffectivity);

// The improved fireball: it flies from the hero towards the target square and
// bursts where it stops, the hero's own square within its blast.
void LaunchFireball(int targetX, int targetY, int useEffectivity);

}  // namespace varn
