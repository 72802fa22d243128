#pragma once
// The names and shapes of the 21 sample data files, in the order they are loaded.
// Shared by the reader and by the program that writes the files, so neither can
// drift from the other. Free of Qt on purpose.

#include <array>

namespace tallowby {

struct DataFileShape {
    const char* fileName;
    int rows;
    int columns;
};

inline constexpr std::array<DataFileShape, 21> kDataFileShapes = {{
    {"001.txt", 73, 4},   {"002.txt", 146, 6},  {"003.txt", 73, 100}, {"021.txt", 31, 10},   {"022.txt", 31, 10},
    {"023.txt", 64, 8},   {"024.txt", 11, 10},  {"026.txt", 1, 16000}, {"041.txt", 112, 8},  {"042.txt", 112, 16},
    {"061.txt", 73, 8},   {"062.txt", 73, 8},   {"063.txt", 32, 6},   {"064.txt", 600, 6},   {"066.txt", 600, 10},
    {"068.txt", 288, 2},  {"069.txt", 12, 4},   {"076.txt", 31, 6},   {"077.txt", 300, 8},   {"083.txt", 61, 8},
    {"084.txt", 5000, 16},
}};

} // namespace tallowby
