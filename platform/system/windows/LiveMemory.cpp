// What Windows tells of memory. A 32-bit process has 2 to 4 GiB of address space whatever the
// machine holds: that is its limit, as RLIMIT_AS is on Linux.
#include "platform/system/MemoryBudget.h"

#include <windows.h>

namespace MemoryBudget {

Memory LiveMemory() {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) return {};
    return {status.ullTotalPhys, status.ullAvailPhys, status.ullTotalVirtual,
            status.ullTotalVirtual - status.ullAvailVirtual};
}

}  // namespace MemoryBudget
