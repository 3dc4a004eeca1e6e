/*
 * Hands screen names from a caller to one background thread and hands the resulting draw lists
 * back, with a single slot in each direction. A new ask overwrites a name still waiting, and its
 * serial number outdates an answer still being made. One mutex guards both slots, the serials and
 * the stop flag, but is released while the hook runs, so neither asking nor taking waits for it.
 */
#pragma once
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/draw_list.h"

namespace ew::app {

// Runs the shell's previews hook on a thread of its own, the latest ask first.
class PreviewWorker {
public:
    using Hook = std::function<std::vector<DrawList>(const std::string&)>;
    explicit PreviewWorker(Hook hook) : hook_(std::move(hook)), thread_([this] { run(); }) {}
    ~PreviewWorker() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        // Waits for a hook call already under way; a name still waiting is dropped, as run() tests
        // stop_ first.
        thread_.join();
    }
    PreviewWorker(const PreviewWorker&) = delete;
    PreviewWorker& operator=(const PreviewWorker&) = delete;

    void ask(const std::string& screen) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            asked_ = screen;
            ++serial_;
        }
        wake_.notify_one();
    }
    // The answer to the latest ask, once.
    std::optional<std::vector<DrawList>> take() {
        std::lock_guard<std::mutex> lock(mutex_);
        // If B (serial 2) is asked while A (serial 1) is being made, A's answer arrives marked 1
        // and is withheld until B's replaces it.
        if (!answer_ || answerSerial_ != serial_) return std::nullopt;
        auto out = std::move(answer_);
        answer_.reset();
        return out;
    }

private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || asked_; });
            if (stop_) return;
            const std::string screen = std::move(*asked_);
            // A moved-from optional still holds a value, so without this the wait would end at
            // once and run the hook again.
            asked_.reset();
            const std::uint64_t serial = serial_;
            lock.unlock();
            std::vector<DrawList> lists;
            try {
                lists = hook_(screen);
            } catch (const std::exception&) {
                // Nothing made ahead: the screen draws its pictures when shown.
            }
            lock.lock();
            answer_ = std::move(lists);
            answerSerial_ = serial;
        }
    }

    Hook hook_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<std::string> asked_;
    std::optional<std::vector<DrawList>> answer_;
    std::uint64_t serial_ = 0, answerSerial_ = 0;
    bool stop_ = false;
    // Declared last, so that what run() uses is constructed before the thread starts.
    std::thread thread_;
};

}  // namespace ew::app
