#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace ew {

class FileSystem;

// What a service answers later, handed to the game between frames (as a
// browser answers a clipboard request when it has decided).
class LaterAnswers {
public:
    void pump() {
        for (auto pending = std::exchange(queue_, {}); !pending.empty(); pending.pop_front()) pending.front()();
    }

protected:
    void later(std::function<void()> answer) { queue_.push_back(std::move(answer)); }

private:
    std::deque<std::function<void()>> queue_;
};

// The device's clipboard.
class Clipboard : public LaterAnswers {
public:
    // Shown: the device refused, and shows the text selected for the player
    // to copy by hand.
    enum class Put { Copied, Shown, Refused };
    virtual ~Clipboard() = default;
    // Puts the text on the clipboard; onPut says how it went.
    virtual void put(const std::string& text) = 0;
    // Asks for the clipboard's text; onText has it, nullopt when refused or empty.
    virtual void get() = 0;
    std::function<void(Put)> onPut;
    std::function<void(const std::optional<std::string>&)> onText;

protected:
    void answerPut(Put put);
    void answerText(std::optional<std::string> text);
};

// A clipboard in memory: the emulated device's, steered by the driver and tests.
class EmulatedClipboard final : public Clipboard {
public:
    void put(const std::string& text) override;
    void get() override;
    const std::optional<std::string>& text() const { return text_; }
    void set(std::string text) { text_ = std::move(text); }
    // A refusing clipboard neither takes nor gives.
    void setRefusing(bool refusing) { refusing_ = refusing; }
    bool refusing() const { return refusing_; }

private:
    std::optional<std::string> text_;
    bool refusing_ = false;
};

// Files the player takes out of the game or brings into it.
class PlayerFiles : public LaterAnswers {
public:
    // A file larger than this is no save: what is handed in stops there.
    static constexpr std::size_t MaxFile = 1 << 20;
    virtual ~PlayerFiles() = default;
    // Gives the player the text as a file of that name: where it went, to
    // show (a path, or the download's name); nullopt when it could not.
    virtual std::optional<std::string> give(const std::string& name, const std::string& text) = 0;
    // Asks the player for a file or a code; false where there is no way to
    // ask (on the desktop a file is dropped on the window instead).
    virtual bool ask() { return false; }
    bool canAsk() const { return asks_; }
    // What the player brought: a file dropped or picked, a code pasted.
    std::function<void(const std::string&)> onBrought;
    // Hands in what was brought, between frames; false when no one listens.
    bool bring(std::string text);
    // Reads a dropped file and hands it in; false when it cannot be read or
    // no one listens.
    bool bringFile(FileSystem& files, const std::filesystem::path& path);

protected:
    explicit PlayerFiles(bool asks) : asks_(asks) {}

private:
    bool asks_;
};

// Files in the data folder's "exports/": the desktop's, and the emulated
// phone's. Dropped files are handed in by the window (or the driver).
class DataFolderFiles final : public PlayerFiles {
public:
    DataFolderFiles(std::filesystem::path dataDir, FileSystem& files);
    std::optional<std::string> give(const std::string& name, const std::string& text) override;

    struct Given {
        std::string where, text;
    };
    // The last file given, for the driver and tests.
    const std::optional<Given>& lastGiven() const { return last_; }

private:
    std::filesystem::path folder_;
    FileSystem& files_;
    std::optional<Given> last_;
};

}  // namespace ew
