/*
 * Answers the clipboard and hands in brought files through a queue, while files given to the
 * player are written at once. Clipboard results and brought text wait until pump runs them, and
 * each callback is looked up at that moment, not when the answer was queued.
 */
#include "platform/save_exchange.h"

#include "platform/atomic_file.h"
#include "platform/file_system.h"

namespace ew {

void Clipboard::answerPut(Put put) {
    later([this, put] {
        if (onPut) onPut(put);
    });
}

void Clipboard::answerText(std::optional<std::string> text) {
    later([this, text = std::move(text)] {
        if (onText) onText(text);
    });
}

void EmulatedClipboard::put(const std::string& text) {
    if (refusing_) return answerPut(Put::Refused);
    text_ = text;
    answerPut(Put::Copied);
}

// The answer holds the text as it was at the request; a put made before the pump does not alter
// it.
void EmulatedClipboard::get() { answerText(refusing_ ? std::nullopt : text_); }

bool PlayerFiles::bring(std::string text) {
    if (!onBrought) return false;
    // The extra byte marks an oversized text: 1,048,577 bytes go on for anything above 1,048,576,
    // and exactly 1,048,576 pass uncut.
    if (text.size() > MaxFile) text.resize(MaxFile + 1);
    later([this, text = std::move(text)] {
        if (onBrought) onBrought(text);
    });
    return true;
}

bool PlayerFiles::bringFile(FileSystem& files, const std::filesystem::path& path) {
    const FileStamp stamp = files.stamp(path);
    if (!stamp.exists) return false;
    // Something far larger than a save is not read whole: its first bytes say enough.
    if (stamp.size > MaxFile) return bring(std::string(MaxFile + 1, '?'));
    const std::optional<std::string> text = readWholeFile(files, path);
    return text && bring(*text);
}

DataFolderFiles::DataFolderFiles(std::filesystem::path dataDir, FileSystem& files)
    : PlayerFiles(false), folder_(std::move(dataDir) / "exports"), files_(files) {}

std::optional<std::string> DataFolderFiles::give(const std::string& name, const std::string& text) {
    files_.makeFolder(folder_);
    const std::filesystem::path path = folder_ / name;
    if (!writeFileAtomically(files_, path, text, Durability::PowerSafe)) return std::nullopt;
    // Set only after the write succeeded, so a failed give leaves the earlier file recorded.
    last_ = Given{path.string(), text};
    return last_->where;
}

}  // namespace ew
