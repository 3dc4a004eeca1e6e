#pragma once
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
    static IniDocument parse(const std::string& text);
    std::string serialise() const;

    const Entry* find(const std::string& section, const std::string& key) const;
    void set(const std::string& section, const std::string& key, std::string value, bool quoted);
    void removeSection(const std::string& section);
    const std::vector<Section>& sections() const { return sections_; }

private:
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
    void writeText(const std::string& section, const std::string& key, const std::string& value);
    void deleteSection(const std::string& section);
    // Returns false when the file could not be written; the change stays in
    // memory and is written again at the next close.
    bool close();

    bool isOpen() const { return open_; }
    // Flushes the last written file and its folder to the disk (pause signal).
    void makeDurable();

    // The number as the store writes it: the shortest text that reads back exactly.
    static std::string formatNumber(double value);
    static std::optional<double> parseNumber(const std::string& text);

private:
    struct Cached;
    bool load(const std::filesystem::path& path);

    std::filesystem::path folder_;
    std::filesystem::path path_;
    IniDocument doc_;
    bool open_ = false;
    bool dirty_ = false;
    bool loaded_ = false;
    std::filesystem::file_time_type stamp_{};
    std::uintmax_t size_ = 0;
};

}  // namespace ew
