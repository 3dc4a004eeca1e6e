#pragma once
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace ew::server {

// Token buckets by key (an address, a player): each holds up to `burst`
// tokens and gains `perSecond` a second; a request takes one.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;
    RateLimiter(double burst, double perSecond) : burst_(burst), rate_(perSecond) {}

    // 0 when a token was taken; otherwise the whole seconds until one is there.
    int take(const std::string& key, Clock::time_point now = Clock::now());
    // Whether the key has a token left, taking none.
    int wait(const std::string& key, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens;
        Clock::time_point at;
    };
    Bucket& refilled(const std::string& key, Clock::time_point now);
    int secondsUntilToken(const Bucket& b) const;

    double burst_, rate_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace ew::server
