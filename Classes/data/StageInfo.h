#pragma once

#include <array>

// One zombie type of a spawn list and how many of it a wave brings.
struct StagePair {
    int type = 0;
    int count = 0;
};

// A level's stage record from "StageAttr.json", copied whole into the wave spawner.
// A spawn list ends at its first pair whose type is 0; unused pairs are {0, 0}.
struct StageInfo {
    static constexpr int kPairsPerList = 10;

    int id = 0;
    int nextStage = 0;
    int varPro = 0;
    std::array<StagePair, kPairsPerList> produce1{};
    std::array<StagePair, kPairsPerList> produce2{};
    std::array<StagePair, kPairsPerList> produce3{};
};
