#pragma once
// Party-buff ratios by the member's talent level, the reaction base by character level, and the
// element-bonus tables by level that hold no entries.
#include "variables/level_table.h"

using TalentLevelTable = LevelTable<double, 15>;

inline constexpr TalentLevelTable yunjinqlvtoratio{
    "yunjinqlvtoratio",
    {32.16, 34.57, 36.98, 40.2, 42.61, 45.02, 48.24, 51.46, 54.67, 57.89, 61.1, 64.32, 68.34, 72.36,
     76.38}};
inline constexpr TalentLevelTable faruzanqlvtoratio{
    "faruzanqlvtoratio",
    {18, 19.4, 20.7, 22.5, 23.8, 25.2, 27, 28.8, 30.6, 32.4, 34.2, 36, 38.3, 40.5, 42.8}};
inline constexpr LevelTable<std::int64_t, 15> monaqlvtoratio{
    "monaqlvtoratio", {42, 44, 46, 48, 50, 52, 54, 56, 58, 60, 60, 60, 60, 60, 60}};
inline constexpr TalentLevelTable raidenelvtoratio{
    "raidenelvtoratio",
    {0.22, 0.23, 0.24, 0.25, 0.26, 0.27, 0.28, 0.29, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3}};
inline constexpr TalentLevelTable kujoelvtoratio{
    "kujoelvtoratio",
    {42.96, 46.18, 49.4, 53.7, 56.92, 60.14, 64.44, 68.74, 73.03, 77.33, 81.62, 85.92, 91.29, 96.66,
     102.03}};
inline constexpr TalentLevelTable bennetqlvtoratio{
    "bennetqlvtoratio",
    {56, 60.2, 64.4, 70, 74.2, 78.4, 84, 89.6, 95.2, 100.8, 106.4, 112, 119, 126, 133}};
inline constexpr LevelTable<std::int64_t, 15> gorouelvtodef{
    "gorouelvtodef", {206, 222, 237, 258, 273, 289, 309, 330, 350, 371, 392, 412, 438, 464, 490}};
inline constexpr TalentLevelTable shenheelvtoratio{
    "shenheelvtoratio",
    {45.66, 49.08, 52.5, 57.07, 60.49, 63.92, 68.48, 73.05, 77.62, 82.18, 86.75, 91.31, 97.02,
     102.73, 108.43}};
inline constexpr LevelTable<std::int64_t, 15> shenheqlvtoratio{
    "shenheqlvtoratio", {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15, 15, 15, 15, 15}};

// Yun Jin's passive by the number of element types in the party (1 to 4).
inline constexpr LevelTable<double, 4> yunjinpartynumtoratio{"yunjinpartynumtoratio",
                                                             {2.5, 5, 7.5, 11.5}};

// Level base of the transformative and additive reactions, character levels 1 to 90.
inline constexpr LevelTable<double, 90> electroReactionBaseBYlv{
    "electroReactionBaseBYlv",
    {8,   9,   9,   10,  11,  12,  12,  13,  16,  17,  18,  20,  22,  23,  27,  29,  31,  34,
     37,  40,  42,  46,  48,  51,  53,  56,  59,  61,  64,  68,  71,  75,  78,  81,  85,  88,
     92,  96,  100, 104, 108, 112, 117, 122, 128, 134, 141, 148, 155, 162, 168, 175, 182, 189,
     199, 208, 217, 226, 236, 246, 257, 270, 283, 296, 312, 326, 340, 354, 368, 383, 397, 412,
     426, 439, 457, 473, 490, 506, 522, 538, 555, 571, 588, 605, 627, 644, 663, 682, 703, 723}};

// Element DMG bonus by character level or weapon level. They hold no entries; the engine copies
// an entry only when one exists, so the bonuses keep what the other sources give them.
inline constexpr EmptyLevelTable cleveltoPhysicalDMGpercent{"cleveltoPhysicalDMGpercent"};
inline constexpr EmptyLevelTable cleveltoPyroDMGpercent{"cleveltoPyroDMGpercent"};
inline constexpr EmptyLevelTable cleveltoCryoDMGpercent{"cleveltoCryoDMGpercent"};
inline constexpr EmptyLevelTable cleveltoElectroDMGpercent{"cleveltoElectroDMGpercent"};
inline constexpr EmptyLevelTable cleveltoAnemoDMGpercent{"cleveltoAnemoDMGpercent"};
inline constexpr EmptyLevelTable weapontoPyroDMGpercent{"weapontoPyroDMGpercent"};
inline constexpr EmptyLevelTable weapontoHydroDMGpercent{"weapontoHydroDMGpercent"};
inline constexpr EmptyLevelTable weapontoElectroDMGpercent{"weapontoElectroDMGpercent"};
inline constexpr EmptyLevelTable weapontoAnemoDMGpercent{"weapontoAnemoDMGpercent"};
inline constexpr EmptyLevelTable weapontoGeoDMGpercent{"weapontoGeoDMGpercent"};
inline constexpr EmptyLevelTable weapontoDendroDMGpercent{"weapontoDendroDMGpercent"};
