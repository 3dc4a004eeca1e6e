/*
 * Puts reads and writes of the save between one open and one close of the store, however deeply
 * batches nest. A count in the SaveFile, shared by its batches, tells the first constructor to
 * open and the last destructor to close. In between, puts and reads turn a SaveKey into the
 * store's section and key strings.
 */
#include "core/save_file.h"

#include <cstdio>

namespace ew {

SaveFile::Batch::Batch(SaveFile& file, const GameState& gs) : file_(file), gs_(gs) {
    if (file_.openBatches_++ == 0) file_.store_.open(std::string(save::FileName));
}

SaveFile::Batch::~Batch() {
    // With two batches open the count falls from 2 to 1 and this one returns, leaving its changes
    // to the other's close.
    if (--file_.openBatches_ > 0) return;
    // A failed write stays pending in the store and goes out with the next close.
    const std::string name(save::FileName);
    const bool failed = !file_.store_.close() && !file_.store_.unreadable(name);
    // failing_ still holds the previous close's outcome, so a message appears when the state
    // changes, not at each close.
    if (failed && !file_.failing_)
        std::fprintf(stderr, "save: %s could not be written (%s); will retry at every change\n", name.c_str(),
                     file_.store_.lastError().c_str());
    if (!failed && file_.failing_) std::fprintf(stderr, "save: %s is written again\n", name.c_str());
    file_.failing_ = failed;
}

SaveFile::Batch& SaveFile::Batch::put(double GameState::*field) {
    // A field with no key in the table is skipped without an error.
    if (const SaveKey* k = save::keyOf(field)) put(*k, gs_.*field);
    return *this;
}

SaveFile::Batch& SaveFile::Batch::put(std::string GameState::*field) {
    if (const SaveKey* k = save::keyOf(field)) put(*k, gs_.*field);
    return *this;
}

SaveFile::Batch& SaveFile::Batch::put(const SaveKey& key, double value) {
    file_.store_.writeNumber(std::string(key.section), std::string(key.key), value);
    return *this;
}

SaveFile::Batch& SaveFile::Batch::put(const SaveKey& key, const std::string& value) {
    file_.store_.writeText(std::string(key.section), std::string(key.key), value);
    return *this;
}

double SaveFile::Batch::number(const SaveKey& key, double absent) const {
    return file_.store_.readNumber(std::string(key.section), std::string(key.key), absent);
}

std::string SaveFile::Batch::text(const SaveKey& key, const std::string& absent) const {
    return file_.store_.readText(std::string(key.section), std::string(key.key), absent);
}

double SaveFile::Batch::number(double GameState::*field, double absent) const {
    const SaveKey* k = save::keyOf(field);
    return k ? number(*k, absent) : absent;
}

void SaveFile::Batch::deleteSection(std::string_view section) { file_.store_.deleteSection(std::string(section)); }

}  // namespace ew
