// Attributes, hit points, power points and experience: the operations through
// which every component reads and changes them.
#pragma once

#include <cstdint>

#include "player/player.h"

namespace varn {

constexpr int32_t kMaxPointValue = 9999;
constexpr uint32_t kMaxExperience = kUnreachableExperience - 1;

// Learning share of experience, per mille; not saved.
extern int32_t ExperienceRemainder;

const char* AttributeName(int i);  // "illegal attribute" outside 0..8
// A sentence without its closing mark: that the player became stronger,
// cleverer, ... (a gain) or the opposite (a loss) of attribute i.
const char* AttributeGainMessage(int i);
const char* AttributeLossMessage(int i);
int RollAttribute(int race, int i);
int HitPointDie(int cls);
int PowerPointDie(int cls);

int CurrentAttribute(int i);
int MaxAttribute(int i);
// EffectiveAttribute is declared in player.h.
void SetAttribute(int i, int v);
void ChangeAttribute(int i, int n);
void AddAttributeTraining(int i);
void AddAttributeTrainingBy(int i, int n);
void MarkAttributeDirty(int i);

int ToughnessHitPointBonus(int toughness, int race);
int MaxHitPoints();
void SetHitPoints(int v);
void ChangeHitPoints(int n);
// The hero is dead once his hit points are gone; the end of the turn tells
// it (CheckHeroDeath), where a life may still be saved. Asked in every
// blow and every monster's turn, so it stays inline.
inline bool HeroIsDead() { return Player.PlayerHitPoints <= 0; }
// Kills the hero outright: by the cause given (formatted as SetDeathCause
// formats it) or, without one, by the cause named last. His hit points
// become 0 and their field is marked for the update.
void KillHero(const char* format, ...) VARN_PRINTF(1, 2);
void KillHero();
void AddMaxHitPointsBonus(int n);
// The hit and power points are never above their maxima, which fall with a
// lost attribute or bonus at once, and with hunger, illness, equipment or a
// corruption by the end of the turn (EndOfTurnUpkeep).
void KeepPointsWithinMaxima();
int ClassHitPointBonus();
int HitPointRegeneration();

void HurtPlayer(int n);
void HurtPlayerArmoured(int n);
void KickSelfDamage(int a, int b);
void KickSelfDamageUnarmoured(int a, int b);

int CurrentPowerPoints();
int MaxPowerPoints();
void AddPowerPoints(int n);
void SetPowerPoints(int v);
void AddMaxPowerPointsBonus(int n);

void AddExperience(int64_t n);
void SetExperience(int64_t v);
void AddScoreBonusPoints(int64_t n);

int ChooseRandomRace();
int ChooseRandomClass();

}  // namespace varn
