#pragma once
// The balance report of a playthrough: a Markdown page and its chart.
#include <filesystem>
#include <string>

#include "tests/play/bot.h"

namespace ew::play {

// Gold, renown and unlocks over game time, each unlock marked; false with
// the reason when the picture could not be written.
bool writeChart(const BotRun& run, const std::filesystem::path& png, std::string* error = nullptr);

// The page: time, taps and sales to each unlock, the waits, the revival,
// the longest unlock; `chart` is the PNG's name as the page links it.
std::string reportMarkdown(const BotRun& run, const BotOptions& options, const std::string& chart);

}  // namespace ew::play
