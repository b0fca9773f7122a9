// What open(2) can fail with on reading.
#include "tests/shared/OpenErrors.h"

#include <cerrno>

// Returns one shared list of errno values, built on the first call and kept until exit, so the
// reference stays valid.
const std::vector<int>& OpenErrors() {
    static const std::vector<int> errors{ELOOP, ENAMETOOLONG, EMFILE,    ENFILE, ENOMEM, EIO,
                                         ENXIO, ENODEV,       EOVERFLOW, EFBIG,  EINTR,  EAGAIN,
                                         EBUSY, ETXTBSY,      EROFS,     EISDIR, ESTALE, EINVAL};
    return errors;
}
