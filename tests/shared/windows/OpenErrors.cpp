// What CreateFileW can fail with on reading, from local disks, removable media and network
// shares.
#include "tests/shared/OpenErrors.h"

#include <windows.h>

// Hands out one list of Win32 error codes, from exhausted handles and memory through malformed
// names, absent drives and device faults to network and logon trouble. Each call returns a
// reference to the same vector, so callers share it and copy nothing. The codes for a file not
// found, access denied and a sharing violation are not in it, so a test that walks the list does
// not cover them.
const std::vector<int>& OpenErrors() {
    // Built on the first call and kept until the program ends, which keeps the returned reference
    // valid.
    static const std::vector<int> errors{ERROR_TOO_MANY_OPEN_FILES,
                                         ERROR_NOT_ENOUGH_MEMORY,
                                         ERROR_OUTOFMEMORY,
                                         ERROR_NO_SYSTEM_RESOURCES,
                                         ERROR_INVALID_NAME,
                                         ERROR_BAD_PATHNAME,
                                         ERROR_FILENAME_EXCED_RANGE,
                                         ERROR_INVALID_DRIVE,
                                         ERROR_NOT_READY,
                                         ERROR_DEV_NOT_EXIST,
                                         ERROR_CRC,
                                         ERROR_IO_DEVICE,
                                         ERROR_GEN_FAILURE,
                                         ERROR_FILE_CORRUPT,
                                         ERROR_DISK_CORRUPT,
                                         ERROR_BAD_NETPATH,
                                         ERROR_BAD_NET_NAME,
                                         ERROR_NETNAME_DELETED,
                                         ERROR_NETWORK_UNREACHABLE,
                                         ERROR_LOGON_FAILURE,
                                         ERROR_CANT_ACCESS_FILE,
                                         ERROR_CANT_RESOLVE_FILENAME,
                                         ERROR_DELETE_PENDING,
                                         ERROR_NOT_SUPPORTED,
                                         ERROR_INVALID_PARAMETER};
    return errors;
}
