/*
 * Decides at construction whether the save is in trouble and which copy could stand in for it;
 * settle then turns that into whether the start may go on. The copy, its summary and its date are
 * filled together, so question and copyName need a copy to be there, and settle returns before it
 * reaches either when there is none.
 */
#include "core/save_offer.h"

#include <cstdio>

#include "platform/calendar.h"

namespace ew {

SaveOffer::SaveOffer(const std::filesystem::path& dataDir, FileSystem& files)
    : backups_(files, dataDir), trouble_(backups_.trouble()) {
    if (!trouble_) return;
    const auto copies = backups_.loadable();
    if (copies.empty()) return;
    copy_ = copies.front();
    holds_ = summariseSave(copy_->text);
    // Nanoseconds become days, the unit formatIso is given: 43,200,000,000,000 makes 0.5.
    written_ = datetime::formatIso(static_cast<double>(copy_->when) / 1e9 / 86400);
}

std::string SaveOffer::copyName() const { return copy_->label + " (" + copy_->path.string() + ")"; }

std::string SaveOffer::question() const {
    // "2026-03-10T14:31:05Z" gives "2026-03-10" and "14:31". An empty written_ would make the
    // second substr throw, so this is for an offer with a copy only.
    const std::string date = written_.substr(0, 10) + " " + written_.substr(11, 5) + " UTC";
    return "The saved game cannot be loaded: " + problem() + ".\n\nThe newest copy that loads is " + copy_->label +
           ", written " + date + ": " + describeSave(holds_) +
           ".\n\nLoad the copy, or start a new game? Either way the damaged file is kept beside the save.";
}

bool SaveOffer::settle(const Ask& ask) {
    if (!trouble_) return true;
    std::fprintf(stderr, "edgewright: the saved game cannot be loaded: %s\n", problem().c_str());
    if (!copy_) {
        // Nothing to come back to: a new player, unless that would write over a save.
        if (!trouble_->unreadable) return true;
        std::fprintf(stderr, "edgewright: no backup of it can be read either; it is left as it is\n");
        return false;
    }
    std::fprintf(stderr, "edgewright: the newest copy that loads is %s, written %s: %s\n", copyName().c_str(),
                 written_.c_str(), describeSave(holds_).c_str());
    const Answer answer = ask(*this);
    if (answer == Answer::LoadTheCopy) std::fprintf(stderr, "edgewright: loaded %s\n", copyName().c_str());
    if (answer == Answer::NewGame) std::fprintf(stderr, "edgewright: a new game begins\n");
    return answer != Answer::Quit;
}

}  // namespace ew
