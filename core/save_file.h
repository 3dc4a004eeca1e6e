#pragma once
#include <string>
#include <string_view>

#include "core/game_state.h"
#include "core/save_keys.h"
#include "platform/ini_store.h"

namespace ew {

// "config.ini", written through: every change is opened, written and closed
// in the handler that makes it.
class SaveFile {
public:
    explicit SaveFile(IniStore& store) : store_(store) {}

    // One open, the writes, one close at the end of its scope.
    class Batch {
    public:
        Batch(SaveFile& file, const GameState& gs);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        // Writes a persisted field under its key.
        Batch& put(double GameState::*field);
        Batch& put(std::string GameState::*field);
        // Keys outside the field table (the client sections).
        Batch& number(std::string_view section, std::string_view key, double value);
        Batch& text(std::string_view section, std::string_view key, const std::string& value);
        void deleteSection(std::string_view section);
        IniStore& store() { return file_.store_; }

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

    IniStore& store() { return store_; }

private:
    IniStore& store_;
};

}  // namespace ew
