// Writing and reading the two files of a saved-game slot. The ".dat" file is
// two text lines (description, episode) then 26 raw bytes, CR and LF
// included, so it is read byte by byte after the lines.
#include "world/saved_game.h"

#include "platform/files.h"
#include "platform/folder_lock.h"
#include "platform/runtime.h"
#include "world/buffered_file.h"
#include "world/episode.h"
#include "world/map_file.h"

namespace jex::world {

namespace {

// The commit record names two temporary files on two lines; anything longer
// than this was not written by the game.
constexpr uint64_t kCommitRecordMostBytes = 1024;
constexpr std::string_view kCommitExtension = "new";

int16_t Get16(const uint8_t* b) { return static_cast<int16_t>(b[0] | b[1] << 8); }

std::string Range(int least, int most) { return std::to_string(least) + " to " + std::to_string(most); }

// Finishes one slot's save from its commit record, if it has one.
void RecoverSlot(int slot) {
    std::string record = platform::ResolveFileName(SlotFileName(slot, kCommitExtension));
    if (!platform::IsRegularFileHere(record)) return;
    std::string mapTarget = platform::ResolveFileName(SlotFileName(slot, "map"));
    std::string datTarget = platform::ResolveFileName(SlotFileName(slot, "dat"));
    std::string text;
    try {
        std::vector<uint8_t> bytes = platform::ReadWholeFile(record, kCommitRecordMostBytes);
        text.assign(bytes.begin(), bytes.end());
    } catch (const platform::RuntimeError&) {
        text.clear();
    }
    std::size_t firstEnd = text.find("\r\n");
    std::size_t secondEnd = firstEnd == std::string::npos ? firstEnd : text.find("\r\n", firstEnd + 2);
    std::string mapTemp = firstEnd == std::string::npos ? "" : text.substr(0, firstEnd);
    std::string datTemp =
        secondEnd == std::string::npos ? "" : text.substr(firstEnd + 2, secondEnd - firstEnd - 2);
    // Only the game's own temporary names beside the slot's own files are
    // followed: a record cannot move any other file.
    if (platform::IsTempFileFor(mapTemp, mapTarget) && platform::IsTempFileFor(datTemp, datTarget)) {
        // Said only when a file moved: a record whose renames were all done
        // (a power cut before its removal) changes nothing.
        bool moved = false;
        if (platform::IsRegularFileHere(mapTemp)) moved = platform::RenameIntoPlace(mapTemp, mapTarget) || moved;
        if (platform::IsRegularFileHere(datTemp)) moved = platform::RenameIntoPlace(datTemp, datTarget) || moved;
        if (moved) {
            platform::SyncFolderOf(datTarget);
            platform::ConsoleLine(SlotFileName(slot, "dat") + ": finished the save that was cut off");
        }
    } else {
        platform::ConsoleLine(record + ": not a commit record of this game; removed");
    }
    platform::RemoveFile(record);
}

}  // namespace

StoredHero DecodeStoredHero(const std::array<uint8_t, kHeroRecordBytes>& b) {
    StoredHero h;
    h.HeroX = Get16(&b[0]);
    h.HeroY = Get16(&b[2]);
    uint32_t score = 0;
    for (int i = 0; i < 4; ++i) score |= static_cast<uint32_t>(b[4 + i]) << (8 * i);
    h.Score = static_cast<int32_t>(score);
    h.Invincibility = Get16(&b[8]);
    h.Health = Get16(&b[10]);
    h.Lives = Get16(&b[12]);
    h.HealthBottles = Get16(&b[14]);
    h.Grenades = Get16(&b[16]);
    h.LightningBolts = Get16(&b[18]);
    h.Keys = Get16(&b[20]);
    h.Flying = b[22];
    return h;
}

std::string CheckSlotRecord(const SlotRecord& record, int mapBands) {
    StoredHero h = DecodeStoredHero(record.Hero);
    auto outside = [](int value, int least, int most) { return value < least || value > most; };
    if (outside(record.ScreenColumn, 1, kStoredScreenColumns)) {
        return "screen column " + std::to_string(record.ScreenColumn) + " is not one of 1 to 4";
    }
    if (record.Band >= mapBands) {
        return "band " + std::to_string(record.Band) + " is not in the map's " + std::to_string(mapBands);
    }
    if (outside(h.HeroX, 0, kStoredHeroXMost) || outside(h.HeroY, 0, kStoredHeroYMost)) {
        return "the hero at " + std::to_string(h.HeroX) + "," + std::to_string(h.HeroY) + " is off the screen";
    }
    // No check of the score: it wraps to negative values as the DOS game's did,
    // so a slot saved after that is one the game wrote.
    if (outside(h.Lives, 0, kStoredLivesMost)) {
        return std::to_string(h.Lives) + " lives, not " + Range(0, kStoredLivesMost);
    }
    if (outside(h.Health, kStoredHealthLeast, kStoredHealthMost)) {
        return "health " + std::to_string(h.Health) + ", not " + Range(kStoredHealthLeast, kStoredHealthMost);
    }
    if (outside(h.Invincibility, 0, kStoredInvincibilityMost)) {
        return "invincibility " + std::to_string(h.Invincibility) + ", not " + Range(0, kStoredInvincibilityMost);
    }
    if (outside(h.HealthBottles, 0, kStoredBottlesMost)) {
        return std::to_string(h.HealthBottles) + " bottles, not " + Range(0, kStoredBottlesMost);
    }
    if (h.Grenades < 0) return std::to_string(h.Grenades) + " grenades";
    if (h.LightningBolts < 0) return std::to_string(h.LightningBolts) + " lightning bolts";
    if (outside(h.Keys, 0, kStoredKeyBits)) return "keys " + std::to_string(h.Keys) + " are not the two keys";
    if (h.Flying > 1) return "flying " + std::to_string(h.Flying) + " is neither 0 nor 1";
    return "";
}

std::string SlotFileName(int slot, std::string_view extension) {
    return "save" + std::to_string(slot) + "." + std::string(extension);
}

std::vector<std::string> SlotFileNames() {
    std::vector<std::string> names;
    for (int slot = 1; slot <= kSaveSlots; ++slot) {
        for (std::string_view extension : {std::string_view("map"), std::string_view("dat"), kCommitExtension}) {
            names.push_back(SlotFileName(slot, extension));
        }
    }
    return names;
}

bool SlotExists(int slot) { return platform::FileExists(SlotFileName(slot, "dat")); }

namespace {

// A folder, a pipe or a device in the place of one of the slot's files: the
// save would end at its rename, so it is refused before anything is written.
void RefuseWhatIsInTheWay(int slot) {
    for (std::string_view extension : {std::string_view("map"), std::string_view("dat"), kCommitExtension}) {
        std::string name = platform::ResolveFileName(SlotFileName(slot, extension));
        if (platform::IsNonFileHere(name)) {
            throw SlotRefused{SlotFileName(slot, extension) +
                              ": is not a file (a folder or a device is in its place); the slot cannot be saved"};
        }
    }
}

}  // namespace

void WriteSlot(int slot, const SlotRecord& record) {
    // Another game in the folder never meets this save half done, nor
    // removes its temporary files.
    platform::FolderLock lock;
    RefuseWhatIsInTheWay(slot);
    BufferedWriter mapFile;
    mapFile.Open(SlotFileName(slot, "map"));
    WriteMap(mapFile);
    mapFile.Finish();

    BufferedWriter data;
    data.Open(SlotFileName(slot, "dat"));
    data.WriteBytes(record.Description);
    data.WriteBytes("\r\n");
    data.WriteBytes(record.EpisodeName);
    data.WriteBytes("\r\n");
    data.WriteByte(record.LevelsRemaining);
    data.WriteByte(record.ScreenColumn);
    data.WriteByte(record.Band);
    for (uint8_t b : record.Hero) data.WriteByte(b);
    data.Finish();

    // From the moment the commit record is in place the new slot counts,
    // whatever stops the two renames that follow.
    std::string commit = SlotFileName(slot, kCommitExtension);
    std::string names = mapFile.TempName() + "\r\n" + data.TempName() + "\r\n";
    platform::WriteFileAtomically(commit, std::vector<uint8_t>(names.begin(), names.end()));
    mapFile.Commit();
    data.Commit();
    // Both renames last before the record that would finish them goes.
    platform::SyncFolderOf(mapFile.TempName());
    platform::RemoveFile(platform::ResolveFileName(commit));
}

SlotRecord ReadSlotRecord(int slot) {
    // A file the game cannot read (a folder, a pipe, a huge or unreadable
    // file) is a slot refused like any other, not the end of the game.
    try {
        return ReadCheckedSlotRecord(slot);
    } catch (const platform::RuntimeError& e) {
        throw SlotRefused{e.File() + ": " + e.Reason()};
    }
}

SlotRecord ReadCheckedSlotRecord(int slot) {
    std::string dataName = SlotFileName(slot, "dat");
    BufferedReader in;
    in.Open(dataName);
    SlotRecord record;
    record.Description = in.ReadLine();
    if (record.Description.size() > kSlotDescriptionLength) record.Description.resize(kSlotDescriptionLength);
    record.EpisodeName = in.ReadLine();
    uint8_t tail[3 + kHeroRecordBytes];
    for (uint8_t& b : tail) {
        if (in.AtEnd()) throw SlotRefused{dataName + ": the saved game is cut short"};
        b = in.ReadByte();
    }
    in.Close();
    record.LevelsRemaining = tail[0];
    record.ScreenColumn = tail[1];
    record.Band = tail[2];
    for (int i = 0; i < kHeroRecordBytes; ++i) record.Hero[i] = tail[3 + i];
    std::string problem = CheckSlotRecord(record, MapFileBandCount(SlotFileName(slot, "map")));
    if (!problem.empty()) throw SlotRefused{dataName + ": " + problem};
    if (!record.EpisodeName.empty()) {
        std::string episode = "the episode \"" + platform::QuotedForMessage(record.EpisodeName) + "\" ";
        std::string_view nameProblem = NameProblem(record.EpisodeName);
        if (!nameProblem.empty()) throw SlotRefused{dataName + ": " + episode + std::string(nameProblem)};
        if (!EpisodeIsThere(record.EpisodeName)) {
            throw SlotRefused{dataName + ": " + episode + "is not among the game's episodes"};
        }
    }
    return record;
}

void RecoverSlots() {
    for (int slot = 1; slot <= kSaveSlots; ++slot) RecoverSlot(slot);
    platform::RemoveLeftoverTempFiles(SlotFileNames());
}

}  // namespace jex::world
