// Heap allocation count of the benchmark process (every operator new since start).
#pragma once

namespace bench {
long long Allocations();
// While armed, every allocation calls AllocationTrap(), a breakpoint target for finding the caller.
void ArmAllocationTrap(bool armed);
void AllocationTrap();
}  // namespace bench
