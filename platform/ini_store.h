#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace ew {

// The parsed contents of one INI file: sections in file order, keys in order.
// Values are kept decoded (texts unescaped).
class IniDocument {
public:
    struct Entry {
        std::string key, value;
        bool quoted = false;  // written as a text, not a number
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    // Reads whatever can be read; damaged lines are skipped, never fatal.
    // A key given twice keeps its last value; a section given twice is merged.
    static IniDocument parse(const std::string& text);
    std::string serialise() const;

    const Entry* find(const std::string& section, const std::string& key) const;
    // Ignored, returning false, when a name could not be read back (see
    // validSectionName/validKeyName) or the line would be longer than kMaxLine.
    bool set(const std::string& section, const std::string& key, std::string value, bool quoted);
    void removeSection(const std::string& section);
    const std::vector<Section>& sections() const { return sections_; }

    // Names come from code; one holding a line break, '[', ']', '=', a control
    // character, surrounding blanks (or, for keys, a leading ';' or '#') would
    // not read back as written.
    static bool validSectionName(const std::string& name);
    static bool validKeyName(const std::string& name);
    // Lines longer than this are taken as damage and skipped when read, and
    // never written: an entry read whose written form would be longer (raw
    // control bytes grow fourfold when quoted) is skipped too.
    static constexpr std::size_t kMaxLine = 64 * 1024;
    // The length of the line that set(section, key, value, quoted) would write.
    static std::size_t lineLength(const std::string& key, const std::string& value, bool quoted);

private:
    Section* findSection(const std::string& name);

    std::vector<Section> sections_;
};

// The INI store the game saves through: open, read with a default, write,
// delete a section, close. The file is read once, at its first open (the store
// owns it from then on: a change from outside is written over, never taken
// in), and stays parsed in memory between opens; close
// rewrites the file when something changed, through a temporary file renamed
// over the old one, so a kill at any moment leaves the old or the new file.
//
// Those writes are not flushed to the disk, so that a close costs no fsync: a
// power cut may leave "config.ini" empty or zero-filled. At most every
// kCheckpointSeconds, and at makeDurable(), the store makes a durable copy of
// each changed file, "<name>.good"; the first open of a file that is missing,
// empty, zero-filled, cut short or has lost the sections of that copy reads
// the copy instead. A damaged file (or copy) about to be written over is kept
// as "<name>.unreadable-N" first. Every file is written sealed (platform/file_seal.h), so that one cut
// short is told from a whole one; a file cut short with no whole copy is never
// loaded in part, and never written over.
class IniStore {
public:
    static constexpr double kCheckpointSeconds = 4;
    using Clock = std::function<double()>;  // seconds, never going back

    explicit IniStore(std::filesystem::path folder, FileSystem& files = systemFileSystem(), Clock clock = {});

    // name is a plain file name inside the folder ("config.ini").
    bool open(const std::string& name);
    double readNumber(const std::string& section, const std::string& key, double fallback) const;
    std::string readText(const std::string& section, const std::string& key,
                         const std::string& fallback) const;
    // False, changing nothing, when the line would be longer than the reader
    // takes (kMaxLine) or a name could not be read back.
    bool writeNumber(const std::string& section, const std::string& key, double value);
    bool writeText(const std::string& section, const std::string& key, const std::string& value);
    void deleteSection(const std::string& section);
    // Returns false when the file could not be written; the change stays in
    // memory and is written again at the next close.
    bool close();

    bool isOpen() const { return open_; }
    // The named file's writes carry write numbers above number from now on:
    // copies of it this store did not make (the backups of an earlier game)
    // must not look newer than what it writes.
    void writeNumbersAbove(const std::string& name, std::uint64_t number);
    // Why the last file operation that failed did.
    std::string lastError() const { return files_.error(); }
    // True while the named file exists but cannot be read, or is cut short
    // with no whole copy; the store then keeps its changes in memory rather
    // than replace a saved game it never saw whole.
    bool unreadable(const std::string& name) const;
    // Why the first open read the durable copy in place of the file; empty
    // when it did not.
    std::string recovered(const std::string& name) const;
    // The file as the store holds it, sealed; nullopt before its first open or
    // while it cannot be read.
    std::optional<std::string> contents(const std::string& name) const;

    // Makes a durable copy of every file changed since the last one, when the
    // last was made kCheckpointSeconds ago or more (called once a frame).
    // True when it made one.
    bool checkpointIfDue();
    // Writes any change a failed close left behind, then makes the durable
    // copies now (pause signal, quitting, before a backup, before the store
    // is told a purchase was received). False when some change is not in a
    // durable copy: a file that could not be written, one that cannot be
    // read, or one open half way through its changes.
    bool makeDurable();

    // The name of the durable copy of a file.
    static std::string goodCopyName(const std::string& name) { return name + ".good"; }
    // Why a saved text cannot be the whole file, when it cannot; good is the
    // durable copy's document, when there is one.
    static std::optional<std::string> damageOf(const std::string& text, const IniDocument* good);
    // The write number a whole sealed text carries (platform/file_seal.h); 0
    // for any other text.
    static std::uint64_t writeNumberOf(const std::string& text);
    // Writes the named file as it stands, changes not yet on disk included,
    // to a second plain file name in the folder, made durable. A file that
    // cannot be read is copied byte for byte; one that does not exist leaves
    // nothing to keep. False when the copy cannot be written.
    bool keepCopy(const std::string& name, const std::string& copyName);

    // The number as the store writes it: the shortest text that reads back exactly.
    static std::string formatNumber(double value);
    static std::optional<double> parseNumber(const std::string& text);

private:
    struct Cached {
        IniDocument doc;
        bool loaded = false;
        bool dirty = false;
        // On disk but not readable: never written over, read again at each open.
        bool unreadable = false;
        // Written since its durable copy was made.
        bool sinceCheckpoint = false;
        std::string recovered;
        // How many times the file had been written when it was last read or written.
        std::uint64_t written = 0;
    };
    static std::string sealed(const Cached& file);
    void load(const std::string& name, Cached& file, bool first);
    // Moves a damaged file out of the way of the writes to come, never deleting it.
    void setAside(const std::filesystem::path& path);
    bool write(const std::string& name, Cached& file);
    bool set(const std::string& section, const std::string& key, std::string value, bool quoted);
    // False when some change could not be made durable.
    bool checkpoint();

    std::filesystem::path folder_;
    FileSystem& files_;
    Clock clock_;
    std::map<std::string, Cached> cache_;
    std::string current_;
    bool open_ = false;
    std::optional<double> lastCheckpoint_;
};

}  // namespace ew
