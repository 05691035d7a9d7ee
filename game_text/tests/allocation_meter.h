#pragma once

// The most bytes the heap held while a piece of code ran, counted at the
// allocator itself, so that Qt's containers (which allocate with malloc)
// count as much as the standard library's. Only one meter counts at a time.

#include <QtGlobal>

namespace hueloom::testing {

// Whether this build can count: a glibc build counts through malloc of its
// own, a sanitizer build through the sanitizer's hooks; elsewhere (Windows)
// nothing is counted.
bool allocationMeterCounts();

class AllocationMeter {
public:
    AllocationMeter();  // counts from here, from zero
    ~AllocationMeter(); // stops counting
    AllocationMeter(const AllocationMeter&) = delete;
    AllocationMeter& operator=(const AllocationMeter&) = delete;

    // The most bytes held at once since the meter started, over what was
    // held when it started.
    qint64 peak() const;
};

} // namespace hueloom::testing
