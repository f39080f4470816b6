#include "shell/save_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/checksum_io.h"
#include "core/core_services.h"
#include "dungeon/level_map.h"
#include "dungeon/level_map_file.h"
#include "dungeon/level_table.h"
#include "items/item_lists.h"
#include "monsters/monster_inventory.h"
#include "monsters/monster_list.h"
#include "monsters/monsters.h"
#include "player/creation.h"
#include "player/player.h"
#include "core/fatal.h"
#include "core/file_writer.h"
#include "core/format.h"
#include "core/record_codec.h"
#include "player/player_services.h"
#include "shell/startup.h"
#include "core/system.h"

namespace varn {


namespace {

constexpr const char* LevelFilePrefix = "vntl";

bool IsRebuiltEachTime(int level, int branch) {
    const int type = LevelRecordAt(level, branch).linfo;
    return type == kLevelTypeEndlessCaves || type == kLevelTypeEncounterArea;
}

struct LevelFile {
    int level;
    int branch;
};

// The level files in the current directory, found in one listing instead of
// by trying every name a level can have: only names the game gives its
// levels count.
std::vector<LevelFile> LevelFilesPresent() {
    std::vector<LevelFile> found;
    const size_t prefix = std::strlen(LevelFilePrefix);
    for (const std::string& name : CurrentDirectoryNames()) {
        if (name.compare(0, prefix, LevelFilePrefix) != 0) continue;
        int level = -1, branch = -1;
        char end = 0;
        if (std::sscanf(name.c_str() + prefix, "%d_%d%c", &level, &branch, &end) != 2) continue;
        if (level < 0 || level >= kDungeonLevels || branch < 0 || branch >= kDungeonBranches) continue;
        if (name != TemporaryLevelFileName(level, branch)) continue;
        found.push_back(LevelFile{level, branch});
    }
    return found;
}

}  // namespace

const char* TemporaryLevelFileName(int level, int branch) {
    static char name[32];
    FormatInto(name, sizeof name, "%s%0*d_%d", LevelFilePrefix, 2, level, branch);
    return name;
}

namespace {

// A level file, part by part.
constexpr RecordPart kLevelFileParts[] = {
    {SaveLevelMap, RestoreLevelMap},
    {SaveLevelItems, RestoreLevelItems},
    {SaveLevelMonsters, RestoreLevelMonsters},
    {SaveMonsterInventories, RestoreMonsterInventories},
};

}  // namespace

void WriteLevelRecords(std::FILE* file) {
    RecordStream out{file};
    SaveRecordParts(out, kLevelFileParts);
    EndOnRecordFailure(out);
}

void ReadLevelRecords(std::FILE* file) {
    ClearLevel();
    DeleteAllMonsters();
    ClearItemMap();
    ResetMonsterInventories();
    RecordStream in{file};
    RestoreRecordParts(in, kLevelFileParts);
    EndOnRecordFailure(in);
}

void SaveTemporaryLevel() {
    const bool setSave = SaveInProgress == 0;
    const bool setFile = FileOperationInProgress == 0;
    SaveInProgress = 1;
    FileOperationInProgress = 1;
    const char* name = TemporaryLevelFileName(Player.mdl, Player.sdl);
    SaveCurrentDirectory();
    ChangeToDirectory(TemporaryDirectory);
    NewFile out;
    if (!BeginNewFile(out, name, FileKeep::Temporary)) FatalError("Couldn't open temporary level file '%s' [TSL].", name);
    WriteLevelRecords(out.file);
    if (FinishNewFile(out) != NewFileResult::Written) FatalError("Error when trying to close '%s' [TSL].", name);
    RestoreCurrentDirectory();
    if (setSave) SaveInProgress = 0;
    if (setFile) FileOperationInProgress = 0;
}

void LoadTemporaryLevel() {
    const bool setFile = FileOperationInProgress == 0;
    FileOperationInProgress = 1;
    const char* name = TemporaryLevelFileName(Player.mdl, Player.sdl);
    SaveCurrentDirectory();
    ChangeToDirectory(TemporaryDirectory);
    std::FILE* file = std::fopen(name, "rb");
    if (file == nullptr) FatalError("Couldn't open temporary level file '%s' [TLL].", name);
    ReadLevelRecords(file);
    if (std::fclose(file) != 0) FatalError("Error when trying to close '%s' [TLL].", name);
    RestoreCurrentDirectory();
    if (setFile) FileOperationInProgress = 0;
}

void InitializeSaveFileHandler() {
    if (!DirectoryExists(TemporaryDirectory)) return;
    SaveCurrentDirectory();
    ChangeToDirectory(TemporaryDirectory);
    for (const LevelFile& file : LevelFilesPresent()) RemoveFile(TemporaryLevelFileName(file.level, file.branch));
    RestoreCurrentDirectory();
}

void DoneSaveFileHandler() {
    SaveInProgress = 1;
    if (DirectoryExists(TemporaryDirectory)) {
        ChangeToDirectory(TemporaryDirectory);
        // Every level file there goes, so that none outlives the program; one
        // that is already gone is no error.
        for (const LevelFile& file : LevelFilesPresent()) {
            const char* name = TemporaryLevelFileName(file.level, file.branch);
            errno = 0;
            if (RemoveFile(name) == 0 || errno == ENOENT) continue;
            const bool current = file.level == Player.mdl && file.branch == Player.sdl;
            if (Player.LevelVisited[file.level][file.branch] && !IsRebuiltEachTime(file.level, file.branch) &&
                !current) {
                FatalError("Couldn't delete '%s' [CUS].", name);
            }
        }
    }
    if (DirectoryExists(StartDirectory)) ChangeToStartDirectory();
}

// Not built yet: the saved game itself. The command loop does not offer saving
// until this exists, so nothing calls it for real.
void SaveGame() {}

// Not built yet: SaveGame writes nothing, so no save has succeeded.
bool LastSaveSucceeded() { return false; }

bool SavedGameExists() { return SaveFileExists(); }
void ChooseSavedGame() { ListSavedGames(); }

void RestoreSavedGame() {
    GameRestored = 1;
    LoadGame();
}

bool SaveGameInEmergency() {
    SaveGame();
    return LastSaveSucceeded();
}

// Not built yet: saved games are not written, so there is none to find.
bool SaveFileExists() { return false; }

// Not built yet: with no saved game read, there is nothing to play.
void LoadGame() { QuitCode = 1; }

// Not built yet: no saved game can be listed.
void ListSavedGames() {
    std::memset(Player.PlayerName, 0, sizeof Player.PlayerName);
    NoSavedGames = 1;
}

}  // namespace varn
