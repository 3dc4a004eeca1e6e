#include "core/save_file.h"

#include <cstdio>

namespace ew {

SaveFile::Batch::Batch(SaveFile& file, const GameState& gs) : file_(file), gs_(gs) {
    file_.store_.open(std::string(save::FileName));
}

SaveFile::Batch::~Batch() {
    // A failed write stays pending in the store and goes out with the next close.
    if (!file_.store_.close()) std::fprintf(stderr, "save: config.ini could not be written; will retry\n");
}

SaveFile::Batch& SaveFile::Batch::put(double GameState::*field) {
    if (const SaveKey* k = save::keyOf(field))
        file_.store_.writeNumber(std::string(k->section), std::string(k->key), gs_.*field);
    return *this;
}

SaveFile::Batch& SaveFile::Batch::put(std::string GameState::*field) {
    if (const SaveKey* k = save::keyOf(field))
        file_.store_.writeText(std::string(k->section), std::string(k->key), gs_.*field);
    return *this;
}

SaveFile::Batch& SaveFile::Batch::number(std::string_view section, std::string_view key, double value) {
    file_.store_.writeNumber(std::string(section), std::string(key), value);
    return *this;
}

SaveFile::Batch& SaveFile::Batch::text(std::string_view section, std::string_view key, const std::string& value) {
    file_.store_.writeText(std::string(section), std::string(key), value);
    return *this;
}

void SaveFile::Batch::deleteSection(std::string_view section) { file_.store_.deleteSection(std::string(section)); }

}  // namespace ew
