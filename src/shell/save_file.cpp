#include "shell/save_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/checksum_io.h"
#include "core/core_services.h"
#include "core/curses_layer.h"
#include "core/fatal.h"
#include "core/file_names.h"
#include "core/file_writer.h"
#include "core/format.h"
#include "core/print.h"
#include "core/resets.h"
#include "core/system.h"
#include "core/version.h"
#include "dungeon/level_map.h"
#include "dungeon/level_map_file.h"
#include "dungeon/level_table.h"
#include "items/identification.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "magic/spells.h"
#include "monsters/monster_inventory.h"
#include "monsters/monster_list.h"
#include "monsters/monster_memory.h"
#include "monsters/monsters.h"
#include "player/corruptions.h"
#include "player/creation.h"
#include "player/player.h"
#include "player/player_services.h"
#include "player/skills.h"
#include "player/weapon_skills.h"
#include "shell/startup.h"
#include "world/religion.h"

namespace varn {

namespace {

constexpr const char* LevelFilePrefix = "vntl";
constexpr const char* SaveFileExtension = ".svg";
// The saved game ends with five int32 words (checksum_io.h).
constexpr long kTrailerBytes = 20;
// Bit of GameStatusFlags: a saved game of this character failed its checksum.
constexpr int32_t kChecksumFailedFlag = 1;
// The menu of saved games lists at most this many entries, less one, and
// never more than the screen holds below its title and above its prompt.
constexpr int kSavedGameMenuRows = 20;
constexpr int kSavedGameMenuMargin = 9;
// The title of the menu; the dashes on both sides are laid out for its length.
constexpr const char* SavedGameMenuTitle = " Choose a hero to load ";
constexpr int kSavedGameMenuTitleLength = 23;
// Files of the save directory looked at for the menu, at most.
constexpr size_t kMaxScannedSaveFiles = 1000;

bool IsRebuiltEachTime(int level, int branch) {
    const int type = LevelRecordAt(level, branch).linfo;
    return type == kLevelTypeEndlessCaves || type == kLevelTypeEncounterArea;
}

// A level file, or the spare its writer keeps beside it.
struct LevelFile {
    int level;
    int branch;
    bool spare;
};

std::string LevelFileName(const LevelFile& file) {
    const char* name = TemporaryLevelFileName(file.level, file.branch);
    return file.spare ? TemporaryFileNameFor(name) : std::string(name);
}

// The level files and their spares in the current directory, found in one
// listing instead of by trying every name a level can have: only names the
// game gives them count.
std::vector<LevelFile> LevelFilesPresent() {
    std::vector<LevelFile> found;
    const size_t prefix = std::strlen(LevelFilePrefix);
    for (const std::string& name : CurrentDirectoryNames()) {
        if (name.compare(0, prefix, LevelFilePrefix) != 0) continue;
        int level = -1, branch = -1;
        char end = 0;
        const int fields = std::sscanf(name.c_str() + prefix, "%d_%d%c", &level, &branch, &end);
        if (fields < 2 || (fields == 3 && end != '.')) continue;
        if (level < 0 || level >= kDungeonLevels || branch < 0 || branch >= kDungeonBranches) continue;
        for (const bool spare : {false, true}) {
            const LevelFile file{level, branch, spare};
            if (name == LevelFileName(file)) found.push_back(file);
        }
    }
    return found;
}

// The temporary directory's handle; one that cannot be opened ends the
// program as changing to it does.
int LevelFileDirectory() {
    const int handle = DirectoryHandle(TemporaryDirectory);
    if (handle < 0)
        FatalError("Couldn't switch to directory '%s' (%d was called for).", DirectoryPath(TemporaryDirectory),
                   TemporaryDirectory);
    return handle;
}

bool lastSaveSucceeded = false;
// Why the last save was not made, and the levels it left out.
char saveFailure[700] = "";
std::string levelsLeftOut;
// What went wrong with the last level file that failed.
char levelFileProblem[600] = "";
// A level whose file could not be read while the game was saved.
struct UnreadableLevel {
    bool any = false;
    int level = 0;
    int branch = 0;
};
UnreadableLevel unreadableLevel;

// The system's reason of a failed write, as the player reads it.
const char* SystemReason(int error) { return std::strerror(error != 0 ? error : EIO); }

// What the player sees while a game is saved or loaded: a line, then a dot
// for every record and level done. The emergency save may run with the
// screen already closed.
void ShowProgressLine(const char* text) {
    if (!IsScreenActive()) return;
    ClearScreen();
    MoveCursor(0, 0);
    PrintAtCursor("%s", text);
}

void ShowProgressDot() {
    if (IsScreenActive()) PrintAtCursor(".");
}

// ---- Version record ----

struct VersionRecord {
    uint8_t release[4];
};

constexpr FieldSpec kVersionFields[] = {RECORD_FIELD(VersionRecord, release)};
constexpr RecordLayout kVersionRecord = MakeLayout("version data", kVersionFields);
static_assert(kVersionRecord.bytes == 4);

constexpr VersionRecord ThisRelease{{static_cast<uint8_t>(VersionMajor), static_cast<uint8_t>(VersionMinor),
                                     static_cast<uint8_t>(VersionPatch), static_cast<uint8_t>(GammaNumber)}};

bool IsThisRelease(const VersionRecord& v) { return std::memcmp(v.release, ThisRelease.release, 4) == 0; }

// ---- The record sequence ----

// The saved game, record by record, in file order. A component whose state
// lives across turns keeps it in a record of its own: it declares a save and
// a restore over a RecordStream beside its state (a field list of the record
// codec), and the pair goes into this table in the place its record takes in
// the file, before the levels, which stay last. The round trip of
// tests/shell/saved_game_test.cpp then carries it, and a changed layout shows
// in the golden bytes there.
constexpr GameRecordPart kGameRecords[] = {
    {"version", SaveVersionData, RestoreVersionData},
    {"player record", SavePlayerRecord, RestorePlayerRecord},  // with the level table and the clock
    {"screen", SaveScreenState, RestoreScreenState},
    {"inventory", SaveInventory, RestoreInventory},
    {"item knowledge", SaveItemKnowledge, RestoreItemKnowledge},
    {"spell knowledge", SaveSpellKnowledge, RestoreSpellKnowledge},
    {"skills", SaveSkills, RestoreSkills},
    {"monster data", SaveMonsterData, RestoreMonsterData},
    {"monster memory", SaveMonsterMemory, RestoreMonsterMemory},
    {"chaos powers", SaveChaosPowers, RestoreChaosPowers},
    {"religion", SaveReligion, RestoreReligion},
    {"weapon skills", SaveWeaponSkills, RestoreWeaponSkills},
    {"levels", AppendAllLevels, ExtractAllLevels},
};
constexpr size_t kGameRecordCount = sizeof kGameRecords / sizeof kGameRecords[0];
static_assert(kGameRecordCount == 13);

// A level file, part by part.
constexpr RecordPart kLevelFileParts[] = {
    {SaveLevelMap, RestoreLevelMap},
    {SaveLevelItems, RestoreLevelItems},
    {SaveLevelMonsters, RestoreLevelMonsters},
    {SaveMonsterInventories, RestoreMonsterInventories},
};

struct LevelPlace {
    int level;
    int branch;
};

// The levels of record 13 in their order, for the hero where he stands now.
std::vector<LevelPlace> SavedLevels() {
    std::vector<LevelPlace> places;
    for (int level = 1; level < kDungeonLevels; ++level)
        for (int branch = 0; branch < kDungeonBranches; ++branch)
            if (LevelGoesIntoSavedGame(level, branch)) places.push_back({level, branch});
    return places;
}

// Turns checksumming off around the copying of a level file, so that only
// the level's records in the saved game count.
struct ChecksumPause {
    int32_t was = ChecksumActive;
    ChecksumPause() { ChecksumActive = 0; }
    ~ChecksumPause() { ChecksumActive = was; }
    ChecksumPause(const ChecksumPause&) = delete;
    ChecksumPause& operator=(const ChecksumPause&) = delete;
};

// The saved game being read, in the save directory: closed and left however
// the load ends (a damaged file ends the program, which in tests unwinds).
struct SaveFileReading {
    std::FILE* file = nullptr;
    SaveFileReading() {
        SaveCurrentDirectory();
        ChangeToDirectory(SaveDirectory);
    }
    ~SaveFileReading() {
        if (file != nullptr) std::fclose(file);
        RestoreCurrentDirectory();
    }
    SaveFileReading(const SaveFileReading&) = delete;
    SaveFileReading& operator=(const SaveFileReading&) = delete;
};

// The name of the saved game being loaded: PlayerName changes while it is read.
char loadingFileName[32] = "";

[[noreturn]] void EndLoadWith(const char* what) {
    AbortExternalProblem("%s\nThe saved game '%s' cannot be loaded and stays as it is [LA].", what,
                         loadingFileName);
}

void EndLoadOnFailure(const RecordStream& in) {
    if (RecordsOk(in)) return;
    char text[512];
    FormatRecordError(in, text, sizeof text);
    EndLoadWith(text);
}

// The hero on his way from one level to another (BeginLevelChange): where he
// stood, whether his level was filed as he left it, and whether the file of
// the level he goes to was read to its end.
struct LevelChange {
    bool underWay = false;
    bool leftFiled = false;
    bool targetRead = false;
    int level = 0;
    int branch = 0;
    int x = 0;
    int y = 0;
};
LevelChange levelChange;

// A save in the middle of a level change: the level in memory is neither the
// one left nor a whole new one, so nothing of it is written. With the level
// left on file as he left it, the hero goes back there, where he stood, and
// the level he did not reach stays out of the saved game unless its file was
// read whole, to be built anew when he comes to it; false when there is no
// such level to go back to.
bool PutHeroBackBeforeLevelChange() {
    if (!levelChange.leftFiled) return false;
    if (!levelChange.targetRead && Player.mdl >= 0 && Player.mdl < kDungeonLevels && Player.sdl >= 0 &&
        Player.sdl < kDungeonBranches)
        Player.LevelVisited[Player.mdl][Player.sdl] = 0;
    Player.mdl = levelChange.level;
    Player.sdl = levelChange.branch;
    Player.pcx = levelChange.x;
    Player.pcy = levelChange.y;
    levelChange = LevelChange{};
    return true;
}

// Bytes left in a file from where it is read.
long BytesLeft(std::FILE* file) {
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
    const long end = std::ftell(file);
    std::fseek(file, here, SEEK_SET);
    return end < 0 ? -1 : end - here;
}

}  // namespace

const char* TemporaryLevelFileName(int level, int branch) {
    static char name[32];
    FormatInto(name, sizeof name, "%s%0*d_%d", LevelFilePrefix, 2, level, branch);
    return name;
}

const char* SaveFileName() {
    static char name[32];
    FormatInto(name, sizeof name, "%s%s", SaveBaseName(Player.PlayerName), SaveFileExtension);
    return name;
}

const GameRecordPart* GameRecordParts(size_t& count) {
    count = kGameRecordCount;
    return kGameRecords;
}

bool LevelGoesIntoSavedGame(int level, int branch) {
    if (level < 1 || level >= kDungeonLevels || branch < 0 || branch >= kDungeonBranches) return false;
    if (Player.LevelVisited[level][branch]) return true;
    return level == Player.mdl && branch == Player.sdl && IsRebuiltEachTime(level, branch);
}

// ---- Level records and level files ----

void WriteLevelRecords(RecordStream& out) { SaveRecordParts(out, kLevelFileParts); }

void ReadLevelRecords(RecordStream& in) {
    ClearLevelMapForRestore();
    DeleteAllMonsters();
    ClearItemMap();
    ResetMonsterInventories();
    RestoreRecordParts(in, kLevelFileParts);
    // A level cut short is never left part this level and part the one before.
    if (!RecordsOk(in)) ClearLevel();
}

void WriteLevelRecords(std::FILE* file) {
    RecordStream out{file};
    WriteLevelRecords(out);
    EndOnRecordFailure(out);
}

void ReadLevelRecords(std::FILE* file) {
    RecordStream in{file};
    ReadLevelRecords(in);
    EndOnRecordFailure(in);
}

bool SaveTemporaryLevel() {
    const bool setSave = SaveInProgress == 0;
    const bool setFile = FileOperationInProgress == 0;
    SaveInProgress = 1;
    FileOperationInProgress = 1;
    const char* name = TemporaryLevelFileName(Player.mdl, Player.sdl);
    // The level files are reached without changing to their directory, but a
    // current directory that was removed is named here, at the first file of
    // play, rather than by whatever needs it later.
    CheckCurrentDirectory();
    NewFile out;
    bool written = false;
    if (!BeginNewFileIn(out, LevelFileDirectory(), name, FileKeep::WorkingCopy)) {
        FormatInto(levelFileProblem, sizeof levelFileProblem, "The level file '%s' cannot be created (%s).", name,
                   SystemReason(out.error));
    } else {
        RecordStream stream{out.file};
        WriteLevelRecords(stream);
        int reason = stream.error.systemError;
        if (!RecordsOk(stream)) {
            AbandonNewFile(out);
        } else {
            written = FinishNewFile(out) == NewFileResult::Written;
            reason = out.error;
        }
        if (!written)
            FormatInto(levelFileProblem, sizeof levelFileProblem, "The level file '%s' cannot be written (%s).", name,
                       SystemReason(reason));
    }
    if (setSave) SaveInProgress = 0;
    if (setFile) FileOperationInProgress = 0;
    return written;
}

bool TryLoadTemporaryLevel() {
    const bool setFile = FileOperationInProgress == 0;
    FileOperationInProgress = 1;
    const char* name = TemporaryLevelFileName(Player.mdl, Player.sdl);
    std::FILE* file = OpenForReadingIn(LevelFileDirectory(), name);
    bool read = file != nullptr;
    if (file == nullptr) {
        FormatInto(levelFileProblem, sizeof levelFileProblem, "Couldn't open temporary level file '%s' [TLL].", name);
    } else {
        RecordStream in{file};
        ReadLevelRecords(in);
        if (!RecordsOk(in)) {
            FormatRecordError(in, levelFileProblem, sizeof levelFileProblem);
            read = false;
        }
        if (std::fclose(file) != 0 && read) {
            FormatInto(levelFileProblem, sizeof levelFileProblem, "Error when trying to close '%s' [TLL].", name);
            read = false;
        }
    }
    if (read && levelChange.underWay) levelChange.targetRead = true;
    if (setFile) FileOperationInProgress = 0;
    return read;
}

void LoadTemporaryLevel() {
    if (!TryLoadTemporaryLevel()) FatalError("%s", levelFileProblem);
}

const char* LevelFileProblem() { return levelFileProblem; }

void BeginLevelChange(bool leftFiled) {
    levelChange = LevelChange{true, leftFiled, false, Player.mdl, Player.sdl, Player.pcx, Player.pcy};
}

void EndLevelChange() { levelChange = LevelChange{}; }
bool LevelChangeUnderWay() { return levelChange.underWay; }

namespace {

// No level change, save or load under way.
void ResetSaveFileState() {
    EndLevelChange();
    lastSaveSucceeded = false;
    saveFailure[0] = '\0';
    levelsLeftOut.clear();
    levelFileProblem[0] = '\0';
    unreadableLevel = UnreadableLevel{};
    loadingFileName[0] = '\0';
}

const ResetRegistration kSaveFileReset{ResetStage::kShell, "saved games", ResetSaveFileState};

}  // namespace

void InitializeSaveFileHandler() {
    if (!DirectoryExists(TemporaryDirectory)) return;
    SaveCurrentDirectory();
    ChangeToDirectory(TemporaryDirectory);
    for (const LevelFile& file : LevelFilesPresent()) RemoveFile(LevelFileName(file).c_str());
    RestoreCurrentDirectory();
}

void DoneSaveFileHandler() {
    SaveInProgress = 1;
    if (DirectoryExists(TemporaryDirectory)) {
        ChangeToDirectory(TemporaryDirectory);
        // Every level file there goes, so that none outlives the program; one
        // that is already gone is no error.
        for (const LevelFile& file : LevelFilesPresent()) {
            const std::string spareOrLevel = LevelFileName(file);
            const char* name = spareOrLevel.c_str();
            errno = 0;
            if (file.spare) {
                RemoveFile(name);
                continue;
            }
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

// ---- The records of the saved game ----

void SaveVersionData(RecordStream& out) { WriteRecord(out, kVersionRecord, &ThisRelease); }

void RestoreVersionData(RecordStream& in) {
    VersionRecord stored{};
    if (!ReadRecord(in, kVersionRecord, &stored) || IsThisRelease(stored)) return;
    AbortExternalProblem("Required save file version for this game: \"%d.%d.%d Gamma %d\"\n"
                         "Actual save file version: %d.%d.%d Gamma %d",
                         VersionMajor, VersionMinor, VersionPatch, GammaNumber, stored.release[0],
                         stored.release[1], stored.release[2], stored.release[3]);
}

void AppendAllLevels(RecordStream& out) {
    const int level = Player.mdl;
    const int branch = Player.sdl;
    const std::vector<LevelPlace> places = SavedLevels();
    for (const LevelPlace& place : places) {
        if (!RecordsOk(out)) break;
        Player.mdl = place.level;
        Player.sdl = place.branch;
        bool read = false;
        {
            ChecksumPause pause;
            read = TryLoadTemporaryLevel();
        }
        if (!read) {
            unreadableLevel = UnreadableLevel{true, place.level, place.branch};
            FailRecordRule(out, "level file", LevelFileProblem());
            break;
        }
        ShowProgressDot();
        WriteLevelRecords(out);
        ShowProgressDot();
    }
    Player.mdl = level;
    Player.sdl = branch;
}

void ExtractAllLevels(RecordStream& in) {
    const int level = Player.mdl;
    const int branch = Player.sdl;
    if (!LevelGoesIntoSavedGame(level, branch)) {
        FailRecordRule(in, "level list", "the hero's own level is not among its levels");
        return;
    }
    for (const LevelPlace& place : SavedLevels()) {
        Player.mdl = place.level;
        Player.sdl = place.branch;
        ReadLevelRecords(in);
        if (!RecordsOk(in)) break;
        ShowProgressDot();
        bool filed = false;
        {
            ChecksumPause pause;
            filed = SaveTemporaryLevel();
        }
        if (!filed) EndLoadWith(LevelFileProblem());
        ShowProgressDot();
    }
    Player.mdl = level;
    Player.sdl = branch;
}

bool WriteGameRecords(std::FILE* file, bool showProgress, RecordError& error) {
    RecordStream out{file, RecordSource::SavedGame};
    StartChecksum();
    for (const GameRecordPart& part : kGameRecords) {
        part.save(out);
        if (!RecordsOk(out)) break;
        if (showProgress && part.save != AppendAllLevels) ShowProgressDot();
    }
    FinishChecksum();
    if (RecordsOk(out) && !WriteChecksumTrailer(file)) {
        out.error.fault = RecordFault::Write;
        out.error.record = "checksum";
        out.error.systemError = errno;
    }
    error = out.error;
    return RecordsOk(out);
}

void ReadGameRecords(std::FILE* file) {
    RecordStream in{file, RecordSource::SavedGame};
    StartChecksum();
    for (const GameRecordPart& part : kGameRecords) {
        part.restore(in);
        if (!RecordsOk(in)) break;
        if (part.restore != ExtractAllLevels) ShowProgressDot();
    }
    FinishChecksum();
    EndLoadOnFailure(in);
}

// ---- Saving and loading ----

namespace {

enum class SaveOutcome { Saved, WriteFailed, LevelUnreadable };

// Writes the saved game as `name` in the save directory, beside the old one,
// which it replaces only once it is complete and on the disk.
SaveOutcome WriteSavedGame(const char* name) {
    SaveCurrentDirectory();
    ChangeToDirectory(SaveDirectory);
    SaveOutcome outcome = SaveOutcome::WriteFailed;
    NewFile out;
    RecordError error;
    unreadableLevel = UnreadableLevel{};
    if (!BeginNewFile(out, name, FileKeep::Durable)) {
        FormatInto(saveFailure, sizeof saveFailure, "The game cannot be saved: '%s' cannot be created (%s).", name,
                   SystemReason(out.error));
    } else if (!WriteGameRecords(out.file, true, error)) {
        AbandonNewFile(out);
        if (unreadableLevel.any)
            outcome = SaveOutcome::LevelUnreadable;
        else
            FormatInto(saveFailure, sizeof saveFailure, "The game cannot be saved: '%s' cannot be written (%s).",
                       name, SystemReason(error.systemError));
    } else if (FinishNewFile(out) != NewFileResult::Written) {
        FormatInto(saveFailure, sizeof saveFailure, "The game cannot be saved: '%s' cannot be written (%s).", name,
                   SystemReason(out.error));
    } else {
        outcome = SaveOutcome::Saved;
    }
    RestoreCurrentDirectory();
    return outcome;
}

// A level whose file cannot be read is given up: it is built anew when the
// hero comes to it, and the saved game goes without it. Never the hero's own
// level, which the saved game cannot do without.
bool LeaveOutUnreadableLevel() {
    const UnreadableLevel& lost = unreadableLevel;
    if (lost.level == Player.mdl && lost.branch == Player.sdl) {
        FormatInto(saveFailure, sizeof saveFailure, "The game cannot be saved. %s", LevelFileProblem());
        return false;
    }
    Player.LevelVisited[lost.level][lost.branch] = 0;
    if (!levelsLeftOut.empty()) levelsLeftOut += ' ';
    levelsLeftOut += FormatString(
        "%s The level file '%s' is left out of the saved game, and the level is built anew when you come to it.",
        LevelFileProblem(), TemporaryLevelFileName(lost.level, lost.branch));
    return true;
}

}  // namespace

void SaveGame() {
    lastSaveSucceeded = false;
    saveFailure[0] = '\0';
    levelsLeftOut.clear();
    // Halfway to another level the level in memory is nobody's: the game goes
    // back to where it stood before, or is not saved at all.
    const bool levelInMemoryWhole = !levelChange.underWay;
    if (!levelInMemoryWhole && !PutHeroBackBeforeLevelChange()) {
        FormatInto(saveFailure, sizeof saveFailure, "%s",
                   "The game cannot be saved: the level the hero left is not on file.");
        return;
    }
    const int32_t saveCount = Player.SaveCount;
    if (Player.SaveCount < INT32_MAX) ++Player.SaveCount;
    SaveInProgress = 1;
    FileOperationInProgress = 1;
    ShowProgressLine("Saving the game");
    if (levelInMemoryWhole && !SaveTemporaryLevel()) {
        // Nothing was written, and the level in memory is the hero's.
        FormatInto(saveFailure, sizeof saveFailure, "The game cannot be saved. %s", LevelFileProblem());
    } else {
        ShowProgressDot();
        char name[32];
        FormatInto(name, sizeof name, "%s", SaveFileName());
        SaveOutcome outcome = WriteSavedGame(name);
        while (outcome == SaveOutcome::LevelUnreadable && LeaveOutUnreadableLevel()) outcome = WriteSavedGame(name);
        lastSaveSucceeded = outcome == SaveOutcome::Saved;
        // The level in memory is the last one copied. The current one comes
        // back, so that nothing after the save (the clean-up of an error that
        // saves in an emergency, a test, the game going on after a failed
        // save) meets a world that is not whole and files one level under the
        // name of another.
        LoadTemporaryLevel();
    }
    if (!lastSaveSucceeded) Player.SaveCount = saveCount;
    if (IsScreenActive()) ClearScreen();
    SaveInProgress = 0;
    FileOperationInProgress = 0;
}

bool LastSaveSucceeded() { return lastSaveSucceeded; }
const char* SaveFailure() { return saveFailure; }
const char* LevelsLeftOutOfSave() { return levelsLeftOut.c_str(); }

bool SaveFileExists() {
    if (!DirectoryExists(SaveDirectory)) return false;
    SaveCurrentDirectory();
    ChangeToDirectory(SaveDirectory);
    // Whatever else holds the name takes it too; loading it says what it is.
    ReadOpening opening = ReadOpening::Failed;
    std::FILE* file = OpenForReading(SaveFileName(), &opening);
    const bool exists = file != nullptr || opening == ReadOpening::NotAFile;
    const bool closed = file == nullptr || std::fclose(file) == 0;
    RestoreCurrentDirectory();
    if (!closed) FatalError("File error!");
    return exists;
}

void LoadGame() {
    FileOperationInProgress = 1;
    ChecksumFailedOnLoad = 0;
    FormatInto(loadingFileName, sizeof loadingFileName, "%s", SaveFileName());
    ShowProgressLine("Loading the game");
    {
        SaveFileReading reading;
        ReadOpening opening = ReadOpening::Failed;
        reading.file = OpenForReading(loadingFileName, &opening);
        if (opening == ReadOpening::NotAFile)
            EndLoadWith(
                FormatString("The saved game '%s/%s' is not a file.", DirectoryPath(SaveDirectory), loadingFileName)
                    .c_str());
        if (reading.file == nullptr)
            FatalError("The game cannot be loaded: '%s' cannot be opened (%s) [LA].", loadingFileName,
                       std::strerror(errno));
        ReadGameRecords(reading.file);
        const uint32_t computed = RunningChecksum;
        if (BytesLeft(reading.file) < kTrailerBytes) EndLoadWith("The saved game ends before its checksum.");
        ReadChecksumTrailer(reading.file);
        ChecksumFailedOnLoad = computed != RunningChecksum ? 1 : 0;
        if (ChecksumFailedOnLoad) Player.GameStatusFlags |= kChecksumFailedFlag;
        std::FILE* file = reading.file;
        reading.file = nullptr;
        if (std::fclose(file) != 0)
            FatalError("The game cannot be loaded: '%s' could not be closed [LA].", loadingFileName);
    }
    LoadTemporaryLevel();
    if (!IsOnMap(Player.pcx, Player.pcy)) EndLoadWith("The hero stands outside his level.");
    // Only now that the whole game is back is the saved game given up: a
    // crash from here on leaves no saved game, as after every load.
    SaveCurrentDirectory();
    ChangeToDirectory(SaveDirectory);
    if (RemoveFile(loadingFileName) != 0) {
        const int error = errno;
        RestoreCurrentDirectory();
        AbortExternalProblem("The saved game '%s' cannot be removed once it is loaded (%s), so the game cannot go "
                             "on; the saved game stays as it is [LA].",
                             loadingFileName, SystemReason(error));
    }
    RestoreCurrentDirectory();
    ShowProgressDot();
    if (IsScreenActive()) ClearScreen();
    FileOperationInProgress = 0;
}

// ---- The menu of saved games ----

namespace {

struct SavedGameEntry {
    char name[sizeof Player.PlayerName];
    std::string line;
};

// Reads the version and the player record of one file of the save directory
// into an entry, without touching the game's records; false when the file is
// not a saved game of this release that its character's name leads to.
bool ReadSavedGameEntry(const char* file, SavedGameEntry& entry) {
    std::FILE* in = OpenForReading(file);
    if (in == nullptr) return false;
    static uint8_t block[kPlayerRecordBytes];
    static PlayerRecord record;
    RecordStream stream{in, RecordSource::SavedGame};
    VersionRecord version{};
    const bool ok = ReadRecord(stream, kVersionRecord, &version) && IsThisRelease(version) &&
                    std::fread(block, 1, sizeof block, in) == sizeof block &&
                    DecodePlayerRecord(block, record) == nullptr;
    std::fclose(in);
    if (!ok) return false;
    char expected[32];
    FormatInto(expected, sizeof expected, "%s%s", SaveBaseName(record.PlayerName), SaveFileExtension);
    if (std::strcmp(expected, file) != 0) return false;
    FormatInto(entry.name, sizeof entry.name, "%s", record.PlayerName);
    char line[120];
    FormatInto(line, sizeof line, "%-12s  %s %s %s, level %d", record.PlayerName,
               record.PlayerGender == kFemale ? "female" : "male", RaceName(record.pcr),
               ClassName(record.pcc), static_cast<int>(record.pcl));
    entry.line = line;
    return true;
}

std::vector<SavedGameEntry> ScanSavedGames(size_t limit) {
    std::vector<std::string> files;
    if (!DirectoryExists(SaveDirectory)) return {};
    OpenSaveDirectoryScan();
    for (;;) {
        const char* file = NextFileWithExtension(SaveFileExtension);
        if (file[0] == '\0' || files.size() >= kMaxScannedSaveFiles) break;
        files.emplace_back(file);
    }
    // The same order on every system, whatever order the directory keeps.
    std::sort(files.begin(), files.end());
    std::vector<SavedGameEntry> entries;
    SaveCurrentDirectory();
    ChangeToDirectory(SaveDirectory);
    for (const std::string& file : files) {
        if (entries.size() >= limit) break;
        SavedGameEntry entry;
        if (ReadSavedGameEntry(file.c_str(), entry)) entries.push_back(std::move(entry));
    }
    RestoreCurrentDirectory();
    CloseSaveDirectoryScan();
    return entries;
}

}  // namespace

void ListSavedGames() {
    std::memset(Player.PlayerName, 0, sizeof Player.PlayerName);
    const int rows = std::min(kSavedGameMenuRows, ScreenHeight - kSavedGameMenuMargin);
    const std::vector<SavedGameEntry> entries = ScanSavedGames(static_cast<size_t>(std::max(0, rows - 1)));
    if (entries.empty()) {
        NoSavedGames = 1;
        return;
    }
    ClearScreen();
    const std::string dashes(static_cast<size_t>(std::max(0, (ScreenWidth - kSavedGameMenuTitleLength) / 2)), '-');
    PrintFormatted("%s%s%s\n\n", dashes.c_str(), SavedGameMenuTitle, dashes.c_str());
    std::string keys = "Z ";
    for (size_t k = 0; k < entries.size(); ++k) {
        const char letter = static_cast<char>('A' + k);
        keys.push_back(letter);
        // The line as it stands: a name may hold the printer's own marks.
        SetVerbatimPrint();
        PrintFormatted("\t[%c] - %s\n", letter, entries[k].line.c_str());
        ClearVerbatimPrint();
    }
    const char last = static_cast<char>('A' + entries.size() - 1);
    char range[8];
    if (entries.size() == 1)
        FormatInto(range, sizeof range, "%s", "A");
    else
        FormatInto(range, sizeof range, "A-%c", last);
    PrintFormatted("\nWhich hero? [%s], Z or SPACE for none: ", range);
    RefreshScreen();
    const int key = GetKeyFromSet(keys.c_str());
    if (key != 'Z' && key != ' ') {
        const SavedGameEntry& chosen = entries[static_cast<size_t>(key - 'A')];
        std::memcpy(Player.PlayerName, chosen.name, sizeof Player.PlayerName);
    }
    ClearScreen();
}

// ---- What the lower floors ask of saved games ----

bool SavedGameExists() { return SaveFileExists(); }
void ChooseSavedGame() { ListSavedGames(); }

void RestoreSavedGame() {
    GameRestored = 1;
    LoadGame();
}

bool SaveGameInEmergency(char* why, size_t size) {
    // A game that has ended is not saved again: a dead or a quitting hero
    // would come back to life, and a saved one is saved already.
    if (Player.GameEndCode != kGameGoesOn) return Player.GameEndCode == kGameEndSaved && LastSaveSucceeded();
    SaveGame();
    if (!LastSaveSucceeded() && why != nullptr && size > 0) FormatInto(why, size, "%s", SaveFailure());
    return LastSaveSucceeded();
}

}  // namespace varn
