// Heap allocations made on this thread, counted by the benchmark program's own operator new.
#pragma once

#include <cstdint>

namespace brelloq::bench {

std::int64_t AllocationsSoFar();

}  // namespace brelloq::bench
