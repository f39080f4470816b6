// Vaults laid into room levels and the half maps of the half-map levels.
#pragma once

namespace varn {

extern int VaultX, VaultY, VaultWidth, VaultHeight;

void PlaceVault();
void FillVault();
void ConnectVault(int vx, int vy, int x, int y);
void JoinVaultToRoom(int vx, int vy, int x, int y);
void LayHalfLevelMap();


}  // namespace varn
