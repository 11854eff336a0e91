#pragma once

#include "songrecord.h"

#include <cstdint>
#include <vector>

namespace vltools {

// Made-up songs for load tests: varied titles (duplicates happen, as in real libraries),
// about 600 characters of verses in Verse/Chorus sections with an occasional Bridge or
// Ending. The same seed gives the same songs on every machine.
std::vector<SongRecord> generateSongs(int count, std::uint32_t seed);

} // namespace vltools
