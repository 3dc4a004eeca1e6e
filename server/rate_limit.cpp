/*
 * Refills each key's tokens lazily from the time passed since its last use, under one lock, so
 * that no timer is needed.
 */
#include "server/rate_limit.h"

#include <algorithm>
#include <cmath>

namespace ew::server {

namespace {
// Beyond this many keys, the full buckets are forgotten: they hold nothing a
// new bucket would not.
constexpr std::size_t ForgetAbove = 100'000;
}  // namespace

RateLimiter::Bucket& RateLimiter::refilled(const std::string& key, Clock::time_point now) {
    if (buckets_.size() > ForgetAbove) {
        // Tokens still owed since the last use count here, so an idle bucket qualifies before it
        // is refilled. The key being looked up may go too; it is then added again, full.
        std::erase_if(buckets_, [&](const auto& entry) {
            const double gained = std::chrono::duration<double>(now - entry.second.at).count() * rate_;
            return entry.second.tokens + gained >= burst_;
        });
    }
    auto [it, added] = buckets_.try_emplace(key, Bucket{burst_, now});
    Bucket& b = it->second;
    if (!added) {
        const double gained = std::chrono::duration<double>(now - b.at).count() * rate_;
        b.tokens = std::min(burst_, b.tokens + std::max(0.0, gained));
        b.at = now;
    }
    return b;
}

int RateLimiter::secondsUntilToken(const Bucket& b) const {
    // With 0.5 tokens and a rate of 0.2, 2.5 seconds round up to 3. The floor of 1 keeps a refusal
    // distinct from 0, which means granted.
    return std::max(1, static_cast<int>(std::ceil((1 - b.tokens) / rate_)));
}

int RateLimiter::take(const std::string& key, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    Bucket& b = refilled(key, now);
    if (b.tokens < 1) return secondsUntilToken(b);
    b.tokens -= 1;
    return 0;
}

int RateLimiter::wait(const std::string& key, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    const Bucket& b = refilled(key, now);
    return b.tokens < 1 ? secondsUntilToken(b) : 0;
}

}  // namespace ew::server
