// Building a level the first time it is entered, and the geometric pieces
// (walls, rooms, tunnels, doors, stairs) every builder uses.
#pragma once

#include <cstdint>

namespace varn {

constexpr int kLevelMessageSize = 1000;

extern int32_t TunnelStyle;    // 0 L-shaped, 1 winding and stopping, 2 winding and cutting
extern int32_t BuildingLevel;  // set exactly while BuildLevel runs
extern char LevelMessage[kLevelMessageSize];

void BuildLevel();

void BuildRoom(int x, int y, int w, int h);
void DrawWallLine(int x1, int y1, int x2, int y2);
void DrawWallRectangle(int x1, int y1, int x2, int y2);
void FillRoomFloor(int x1, int y1, int x2, int y2);
void DigTunnel(int x1, int y1, int x2, int y2);
void DigStraightTunnel(int x1, int y1, int x2, int y2);
void DigHorizontalTunnel(int x1, int x2, int y);
void DigVerticalTunnel(int x, int y1, int y2);
bool LineAvoidsPermanentRock(int x1, int y1, int x2, int y2);
bool IsOpenRect(int x1, int y1, int x2, int y2);
void UnlightRect(int x1, int y1, int x2, int y2);
void LightRect(int x1, int y1, int x2, int y2);
int RandomTunnelDoor();
int RandomDoorKind();
void PlaceStairs(int kind);
void AddSecretCorridorDoors();
void SealLevelBorder();
void SetLevelMonsterStates();
void ClearLevelMessage();
// Rooms that a later piece cut off from the others (a vault laid over the
// tunnel that joined them) are joined again by the shortest way through
// rock that keeps out of the vault.
void RejoinCutOffRooms();
// Appends a note to the arrival text, dropping what does not fit.
void AppendLevelMessage(const char* text);

// Draws random squares until accept holds, up to a generous bound, then
// scans the area column by column for the first that does; false when no
// square of the area fits. The area is x0..x1 by y0..y1 inclusive.
bool FindRandomSquare(int x0, int y0, int x1, int y1, bool (*accept)(int x, int y, void* context),
                      void* context, int& outX, int& outY);

}  // namespace varn
