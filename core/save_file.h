#pragma once
#include <string>
#include <string_view>

#include "core/game_state.h"
#include "core/save_keys.h"
#include "platform/ini_store.h"

namespace ew {

// "config.ini", written through: every change is opened, written and closed
// in the handler that makes it. Keys are named only by the key table: a field,
// or a SaveKey found there.
class SaveFile {
public:
    explicit SaveFile(IniStore& store) : store_(store) {}

    // One open, the reads and writes, one close at the end of its scope. A
    // batch made while another is open joins it: everything reaches the file
    // in one replacement, when the outermost closes.
    class Batch {
    public:
        Batch(SaveFile& file, const GameState& gs);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        // Writes a persisted field under its key.
        Batch& put(double GameState::*field);
        Batch& put(std::string GameState::*field);
        // Writes a value under a key of the table (a repeated record's, which no field holds).
        Batch& put(const SaveKey& key, double value);
        Batch& put(const SaveKey& key, const std::string& value);
        // What the file holds under a key; `absent` when it holds nothing.
        double number(const SaveKey& key, double absent) const;
        std::string text(const SaveKey& key, const std::string& absent) const;
        // What the file holds under a field's key, which may differ from the field.
        double number(double GameState::*field, double absent) const;
        void deleteSection(std::string_view section);

    private:
        SaveFile& file_;
        const GameState& gs_;
    };

    Batch batch(const GameState& gs) { return Batch(*this, gs); }
    template <class... Fields>
    void write(const GameState& gs, Fields... fields) {
        Batch b(*this, gs);
        (b.put(fields), ...);
    }

    // True while the last write of the file failed (a full disk, a folder
    // that refuses writes); the change waits in the store for the next write.
    // A save the store will not write over, because it could not read it
    // whole, is no failure of the disk.
    bool failing() const { return failing_; }

private:
    IniStore& store_;
    int openBatches_ = 0;
    bool failing_ = false;
};

}  // namespace ew
