#pragma once
// The balance report of the bot over many seeds: a Markdown page and its chart.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/play/seeds.h"

namespace ew::play {

// Game time to each number of unlocks, the median, the 10th to 90th
// percentile and the slowest seed; false with the reason when the picture
// could not be written.
bool writeChart(const std::vector<SeedResult>& seeds, const std::filesystem::path& png, std::string* error = nullptr);

// The page: the distribution over the seeds to the end and to each unlock,
// the game after the revival, every stall, the earlier bot's stalls beside
// (`firstBot`, its CSV, empty when there is none) and the questions the
// figures raise; `chart` is the PNG's name as the page links it.
std::string reportMarkdown(const std::vector<SeedResult>& seeds, const BotOptions& options, const std::string& chart,
                           const std::string& firstBot = "");

}  // namespace ew::play
