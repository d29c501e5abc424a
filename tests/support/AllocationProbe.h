#pragma once

#include <cstddef>

namespace outfitter::test {

// The largest single request that operator new has seen since the last reset. The test
// program replaces the global operator new to keep it.
std::size_t LargestAllocation();
void ResetLargestAllocation();

} // namespace outfitter::test
