// The program under a memory limit of its own: a picture the machine could hold but the limit
// cannot is reported as too large for the machine's memory, and the designed window opens
// instead, whether the limit is met as the picture is judged or only when the window's buffer is
// made.
#include "../common/PngChunks.h"
#include "ProgramTest.h"

#include <unistd.h>

namespace {

// A flat grey picture, written without an encoder's cost.
QByteArray GreyPicture(int side) {
    return PngSignature() + Ihdr(quint32(side), quint32(side), 0) + FilledIdat(side, side, '\x80') +
           Iend();
}

struct LimitCase {
    const char* what;
    int side;
    std::vector<std::string> environment;
    std::vector<std::string> through;  // the limit, set by prlimit; none: shown as it is
};

class MemoryLimitTest : public ProgramTest {};

TEST_F(MemoryLimitTest, APictureOverTheLimitIsReportedAndTheDesignedWindowOpens) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer's shadow memory takes more than any of these limits";
#endif
    const LimitCase cases[] = {
        {"4096 x 4096, no limit", 4096, {}, {}},
        {"4096 x 4096 under 400000 KiB of address space", 4096, {}, {"prlimit", "--as=409600000"}},
        {"8192 x 8192 under 600000 KiB of address space", 8192, {}, {"prlimit", "--as=614400000"}},
        // Without shared memory the window's buffer comes from the heap, which a data limit holds
        // and the budget does not count: the picture (256 MiB) is decoded, and then the 256 MiB
        // of the buffer are refused.
        {"8192 x 8192, its window's buffer refused",
         8192,
         {"QT_XCB_NO_MITSHM=1"},
         {"prlimit", "--data=419430400"}},
    };
    // Only the limit stands in the way: the machine holds the largest picture and its window.
    const std::uint64_t physical = std::uint64_t(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE);
    ASSERT_GT(physical / 2, std::uint64_t(8192) * 8192 * 4 * 2);
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "test.png", std::ios::binary) << GreyPicture(c.side).toStdString();
        const std::filesystem::path errors =
            folder_.parent_path() / (folder_.filename().string() + ".stderr");
        Start({c.environment, errors.string(), c.through});
        if (c.through.empty()) {
            const Window window = WaitForWindow("Form1");
            ASSERT_NE(window, 0u) << "no window appeared";
            EXPECT_EQ(x_.ClientsOf(windowOwner_).size(), 1u) << "shown without a report";
            EXPECT_EQ(x_.ClientArea(window).width, c.side);
            x_.RequestClose(window);
        } else {
            DismissErrorBox();
            WaitForMainWindow();
            EXPECT_EQ(client_.width, 489);
            EXPECT_EQ(client_.height, 351);
            const Rect edit{15, 312, 185, 21};
            EXPECT_EQ(CountOther(shot_, {0, 296, 488, 55}, kBlack, edit), 0) << "an opaque strip";
            const std::vector<std::string> lines = ReportLines(ReadAll(errors));
            ASSERT_EQ(lines.size(), 1u);
            const std::string size = std::to_string(c.side) + " × " + std::to_string(c.side);
            EXPECT_NE(
                lines[0].find("\"test.png\" (" + size + " ピクセル) は大きすぎて読み込めません。"),
                std::string::npos)
                << lines[0];
            x_.RequestClose(window_);
        }
        std::filesystem::remove(errors);
        EXPECT_EQ(program_->WaitForExit(10s), std::optional<int>(0));
    }
}

}  // namespace
