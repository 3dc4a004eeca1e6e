#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/save_summary.h"
#include "platform/save_backups.h"

namespace ew {

// What a start offers when it would meet a save it cannot read, or a new
// player where a player was: the newest copy of the save that loads, with
// what it holds, or a new game.
class SaveOffer {
public:
    enum class Answer { Quit, LoadTheCopy, NewGame };
    // Asks the player and carries out the answer (loadTheCopy, startNewGame);
    // Quit as well when that failed.
    using Ask = std::function<Answer(SaveOffer&)>;

    explicit SaveOffer(const std::filesystem::path& dataDir, FileSystem& files = systemFileSystem());

    // True when the start may go on: nothing was wrong, nothing could be
    // offered and nothing would be written over, or the answer (from ask,
    // asked only when there is an offer) was carried out.
    bool settle(const Ask& ask);

    // Whether there is a copy to offer; settle asks only then.
    bool offersACopy() const { return copy_.has_value(); }
    const std::string& problem() const { return trouble_->why; }
    const SaveBackups::Candidate& copy() const { return *copy_; }
    const SaveSummary& holds() const { return holds_; }
    // "2026-03-10T14:31:05Z"
    const std::string& written() const { return written_; }
    // The copy as the player is told of it: what it is and where.
    std::string copyName() const;
    // The box's text: the problem, the copy and what it holds, the question.
    std::string question() const;
    // Puts the copy in place of the save, or moves the damaged files aside
    // for a new player; the reason when it cannot.
    std::optional<std::string> loadTheCopy() { return backups_.restore(*copy_); }
    std::optional<std::string> startNewGame() { return backups_.setAside(); }

private:
    SaveBackups backups_;
    std::optional<SaveBackups::Trouble> trouble_;
    std::optional<SaveBackups::Candidate> copy_;
    SaveSummary holds_;
    std::string written_;
};

}  // namespace ew
