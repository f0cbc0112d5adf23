// The balance chart: the difficulty curve per mode (health left and game time per level, two
// panels) over the coins the player holds after each attempt of the campaign.
#pragma once

#include "Balance.h"

#include <string>
#include <vector>

namespace balance {

constexpr int kChartWidth = 1200;
constexpr int kChartHeight = 900;

// Writes the chart as a PNG; false (with a line on stderr) when it cannot be written.
bool writeChart(const std::vector<Run>& runs, const std::vector<ModeTable>& tables, const std::string& path);

} // namespace balance
