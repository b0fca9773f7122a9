// The hostile test.png files only POSIX makes: what opening refuses before reading a byte.
#include "tests/shared/HostilePictureTest.h"

#include "tests/common/CaseName.h"

#include <sys/stat.h>

namespace {

const HostileRow posixRows[] = {
    {"dangling link",
     [](const std::filesystem::path& p) {
         std::filesystem::create_symlink(p.string() + ".nowhere", p);
     },
     "refused EFOpenError"},
    // Opening it for reading would block until a writer came.
    {"FIFO", [](const std::filesystem::path& p) { mkfifo(p.c_str(), 0600); },
     "refused EFOpenError"},
    // It would never end.
    {"link to /dev/zero",
     [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
     "refused EFOpenError"},
};
INSTANTIATE_TEST_SUITE_P(Posix, HostilePictureTest, testing::ValuesIn(posixRows), NameByWhat());

}  // namespace
