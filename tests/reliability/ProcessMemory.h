// Resident memory of this process, read from /proc/self/status.
#pragma once

#include <malloc.h>

#include <fstream>
#include <string>

namespace reliability {

/// VmRSS in KiB, 0 when it cannot be read.
inline long residentKiB() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

/// Bytes the heap has handed out and not taken back, large (mapped) blocks included: a leak shows
/// here before it shows in RSS.
inline long heapInUseKiB() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long>((m.uordblks + m.hblkhd) / 1024);
}

}  // namespace reliability
