// Heap allocations made so far by the tween test program, so a test can check a warm path allocates nothing.
#pragma once

long AllocationCount();
