// Heap allocation count of the benchmark process (every operator new since start).
#pragma once

namespace bench {
long long Allocations();
}
