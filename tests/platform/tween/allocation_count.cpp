// The one file of the tween test program that replaces operator new with the counting one.
#include "tests/platform/tween/allocation_count.h"

#include "autoplay/allocation_counter.h"

long AllocationCount() {
    return allocations.load();
}
