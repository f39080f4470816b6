// Bolts, beams and balls: the engines that carry magic across the map. A
// damage bolt flies from the hero in one of the eight directions and may
// bounce off walls; a beam flies the same way and kills, paralyses, poisons,
// stuns or webs what it meets; a ball bursts over a round area. Wands, spells,
// class powers, tools, traps, exploding monsters and missiles call them.
#pragma once

#include <cstdint>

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

// A damage bolt from the hero. The dice text holds at most one %d, which is
// filled with the bolt's remaining range at each roll, so the damage falls as
// it flies. `name` is the bolt's noun in hit messages and the death cause,
// `subject` the noun of the bounce, vanish and ignore messages. Direction -2
// is the hero's own square.
void FireBolt(int direction, int range, const char* dice, const char* name, const char* subject, Element element,
              int bounce, int colour);

// A beam of the effect from the hero; value 1 and value 2 are its strength
// and duration as each effect reads them. An empty name is "ray". Returns 1
// when the player saw it take effect on a monster.
int FireEffectBeam(int direction, int range, int value1, int value2, BeamEffect effect, const char* name, int colour);

// Redraws the squares a bolt or beam of that range crossed.
void EraseBoltPath(int direction, int range, int bounce);
// A ray drawn along the path that does nothing.
void AnimateRay(int direction, int range, int bounce, int colour);

// A ball of the element bursts at (x, y): radius in the doubled unit of
// Distance, the damage already rolled. casterId is kBallByHero, kBallByNobody
// or the id of the monster that caused it; with byHero set the kills and the
// anger of the monsters caught are the hero's. Fatal for an element other
// than fire, lightning, acid and cold.
void ExplodeBall(int x, int y, int32_t casterId, int radius, int damage, int byHero, Element element);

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
