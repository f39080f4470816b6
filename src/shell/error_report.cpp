// The game's part of the error report varn.err: the state of the player, the
// current level and the stair links at the moment of the error.
#include "core/core_services.h"

#include <cstdio>

#include "dungeon/level_table.h"
#include "monsters/monsters.h"
#include "player/player.h"

namespace varn {

namespace {

// An error report may be written while the player record is damaged, so level and branch are
// checked against the table bounds before kol is read. An index outside them yields 0 instead of a
// read past the array.
int32_t KillsOnCurrentLevel() {
    const int l = Player.mdl, b = Player.sdl;
    if (l < 0 || l >= kDungeonLevels || b < 0 || b >= kDungeonBranches) return 0;
    return Player.kol[l][b];
}

// Writes one output line per dungeon level from 1 up; level 0 is left out. A link of -1 means the
// slot is empty. A visited level 3, branch 0, with slot 0 leading down to level 4 and slot 1 up to
// level 2, both in branch 0, gives "[L: 3,0:V] (0D { 4, 0}) (1U { 2, 0})".
void WriteStairLinks(std::FILE* file) {
    const StairLinkTable& s = Player.Stairs;
    for (int l = 1; l < kDungeonLevels; ++l) {
        for (int b = 0; b < kDungeonBranches; ++b) {
            bool linked = false;
            for (int k = 0; k < 2; ++k)
                if (s.DownLevel[l][b][k] != -1 || s.UpLevel[l][b][k] != -1) linked = true;
            // Branches without a link are skipped, so the bracketed header stands in front of at
            // least one link.
            if (!linked) continue;
            std::fprintf(file, "[L: %d,%d:%c] ", l, b, Player.LevelVisited[l][b] ? 'V' : 'U');
            for (int k = 0; k < 2; ++k) {
                if (s.DownLevel[l][b][k] != -1)
                    std::fprintf(file, "(%dD {%2d, %d}) ", k, static_cast<int>(s.DownLevel[l][b][k]),
                                 static_cast<int>(s.DownBranch[l][b][k]));
                if (s.UpLevel[l][b][k] != -1)
                    std::fprintf(file, "(%dU {%2d, %d}) ", k, static_cast<int>(s.UpLevel[l][b][k]),
                                 static_cast<int>(s.UpBranch[l][b][k]));
            }
        }
        // Ends the line after all branches, so a level without links leaves a blank line and the
        // line's position still tells the level.
        std::fprintf(file, "\n");
    }
}

}  // namespace

// The file must already be open for writing and stays open afterwards. The casts bring the fields
// to the int or long that the format expects, since fprintf does not convert variadic arguments to
// match; a field that outgrows its cast needs a new format too.
void WriteGameStateReport(std::FILE* file) {
    const PlayerRecord& p = Player;
    const LevelRecord& r = CurrentLevelRecord();
    std::fprintf(file, "\n\nPartial Game State Dump\n");
    std::fprintf(file, "-----------------------\n");
    std::fprintf(file, "pcx: %d, pcy: %d, pcl: %d, pcr: %d, pcc: %d, pcms: %ld\n", static_cast<int>(p.pcx),
                 static_cast<int>(p.pcy), static_cast<int>(p.pcl), static_cast<int>(p.pcr), static_cast<int>(p.pcc),
                 static_cast<long>(p.pcms));
    std::fprintf(file, "pcpc: %ld, pcpn: %ld, pcpl: %ld, pcmov: %ld, pcmovl: %ld\n", static_cast<long>(p.Piety[0]),
                 static_cast<long>(p.Piety[1]), static_cast<long>(p.Piety[2]), static_cast<long>(p.pcmov),
                 static_cast<long>(p.pcmovl));
    std::fprintf(file, "pcs: %ld, pcp: %ld, pcdv: %d, pcst: %ld, pcil: %ld, pcmil: %ld\n", static_cast<long>(p.pcs),
                 static_cast<long>(p.pcp), static_cast<int>(p.pcdv), static_cast<long>(p.pcst),
                 static_cast<long>(p.pcil), static_cast<long>(p.pcmil));
    std::fprintf(file, "mdl: %d, sdl: %d, linfo: %d, kol: %ld, ala: %ld, bp: %d\n", static_cast<int>(p.mdl),
                 static_cast<int>(p.sdl), static_cast<int>(r.linfo), static_cast<long>(KillsOnCurrentLevel()),
                 static_cast<long>(r.ala), static_cast<int>(r.bp));
    std::fprintf(file, "ftis: %d, st: %d, hv: %d, sp: %ld, sa: %d, sre: %d\n", static_cast<int>(r.ftis),
                 static_cast<int>(r.st), static_cast<int>(r.hv), static_cast<long>(r.sp), static_cast<int>(r.sa),
                 static_cast<int>(r.sre));
    std::fprintf(file, "sgx: %d, sgy: %d\n", static_cast<int>(r.sgx), static_cast<int>(r.sgy));
    std::fprintf(file, "ht: %d, hthere: %d, hp: %d, hx: %d, hy: %d, ha: %d\n", static_cast<int>(r.ht),
                 static_cast<int>(r.hthere), static_cast<int>(r.hp), static_cast<int>(r.hx), static_cast<int>(r.hy),
                 static_cast<int>(r.ha));
    std::fprintf(file, "mt: %d, sc: %d, tuid: %ld\n", TravellerCount(), WaitingFollowerCount(), NextUniqueMonsterId());
    WriteStairLinks(file);
}

}  // namespace varn
