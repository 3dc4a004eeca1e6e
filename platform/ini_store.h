#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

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
    // Ignored when a name could not be read back (see validSectionName/validKeyName).
    void set(const std::string& section, const std::string& key, std::string value, bool quoted);
    void removeSection(const std::string& section);
    const std::vector<Section>& sections() const { return sections_; }

    // Names come from code; one holding a line break, '[', ']', '=', a control
    // character, surrounding blanks (or, for keys, a leading ';' or '#') would
    // not read back as written.
    static bool validSectionName(const std::string& name);
    static bool validKeyName(const std::string& name);
    // Lines longer than this are taken as damage and skipped when read.
    static constexpr std::size_t kMaxLine = 64 * 1024;
    // The length of the line that set(section, key, value, quoted) would write.
    static std::size_t lineLength(const std::string& key, const std::string& value, bool quoted);

private:
    Section* findSection(const std::string& name);

    std::vector<Section> sections_;
};

// The INI store the game saves through: open, read with a default, write,
// delete a section, close. The parsed file stays in memory between opens; close
// rewrites the file when something changed, through a temporary file renamed
// over the old one, so a kill at any moment leaves the old or the new file.
class IniStore {
public:
    explicit IniStore(std::filesystem::path folder);

    // name is a plain file name inside the folder ("config.ini").
    bool open(const std::string& name);
    double readNumber(const std::string& section, const std::string& key, double fallback) const;
    std::string readText(const std::string& section, const std::string& key,
                         const std::string& fallback) const;
    void writeNumber(const std::string& section, const std::string& key, double value);
    // Ignored when the text would make a line the reader skips (longer than kMaxLine).
    void writeText(const std::string& section, const std::string& key, const std::string& value);
    void deleteSection(const std::string& section);
    // Returns false when the file could not be written; the change stays in
    // memory and is written again at the next close.
    bool close();

    bool isOpen() const { return open_; }
    // True while the named file exists but cannot be read; the store then keeps
    // its changes in memory rather than replace a saved game it never saw.
    bool unreadable(const std::string& name) const;
    // Writes any change a failed close left behind, then flushes the written
    // files and their folder to the disk (pause signal).
    void makeDurable();

    // Writes the named file as it stands, changes not yet on disk included,
    // to a second plain file name in the folder, made durable. A file that
    // cannot be read is copied byte for byte; one that does not exist leaves
    // nothing to keep. False when the copy cannot be written.
    bool keepCopy(const std::string& name, const std::string& copyName);

    // The number as the store writes it: the shortest text that reads back exactly.
    static std::string formatNumber(double value);
    static std::optional<double> parseNumber(const std::string& text);

private:
    // What the file on disk looked like when we last read or wrote it.
    struct FileStamp {
        bool exists = false;
        std::uint64_t device = 0, inode = 0, size = 0;
        std::int64_t mtimeSec = 0, mtimeNsec = 0;
        bool operator==(const FileStamp&) const = default;
    };
    struct Cached {
        IniDocument doc;
        bool loaded = false;
        bool dirty = false;
        // On disk but not readable: never written over, read again at each open.
        bool unreadable = false;
        FileStamp stamp;
    };
    static FileStamp stampOf(const std::filesystem::path& path);
    void load(const std::string& name, Cached& file);
    bool write(const std::string& name, Cached& file);
    void set(const std::string& section, const std::string& key, std::string value, bool quoted);

    std::filesystem::path folder_;
    std::map<std::string, Cached> files_;
    std::string current_;
    bool open_ = false;
    std::vector<std::filesystem::path> unsynced_;
};

}  // namespace ew
