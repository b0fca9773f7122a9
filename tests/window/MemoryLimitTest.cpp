// The program under a memory limit of its own: a picture the machine could hold but the limit
// cannot is reported as too large for the machine's memory, and the designed window opens
// instead, whether the limit is met as the picture is judged or only when the window's buffer is
// made.
#include "tests/common/CaseName.h"
#include "tests/common/PngChunks.h"
#include "CopiesForOtherUsers.h"
#include "ProgramTest.h"

#include <unistd.h>
#include <zlib.h>
#include <cstdio>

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

namespace {

// An RGB picture of noise, as a photograph compresses: barely, so its file's bytes count too.
QByteArray NoisePicture(int width, int height) {
    std::string raw;
    raw.reserve(std::size_t(width * 3 + 1) * height);
    std::uint32_t state = 2463534242u;
    for (int y = 0; y < height; ++y) {
        raw += '\0';
        for (int x = 0; x < width * 3; ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            raw += char(state);
        }
    }
    uLongf size = compressBound(uLong(raw.size()));
    QByteArray packed(qsizetype(size), '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
              reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()), 1);
    packed.resize(qsizetype(size));
    return PngSignature() + Ihdr(quint32(width), quint32(height), 2) + Chunk("IDAT", packed) +
           Iend();
}

enum class Outcome { Shown, Reported, Hung };

const char* Name(Outcome outcome) {
    switch (outcome) {
        case Outcome::Shown: return "shown";
        case Outcome::Reported: return "reported";
        case Outcome::Hung: return "hung";
    }
    return "";
}

struct SweepCase {
    const char* what;
    int width, height;
};
void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.what; }

class AddressSpaceSweepTest : public ProgramTest, public testing::WithParamInterface<SweepCase> {
protected:
    // How a start under `through` ends up within 20 s: the picture's window, or the error box
    // and then the designed window; either closed again, ending with 0.
    Outcome StartAndClose(const std::vector<std::string>& through) {
        const SweepCase& c = GetParam();
        Start({{}, "/dev/null", through});
        Window form = 0, box = 0;
        WaitUntil(
            [&] {
                for (Window w : x_.ClientsOf(windowOwner_)) {
                    if (x_.Title(w) == "stripview") box = w;
                    if (x_.Title(w) == "Form1") form = w;
                }
                return box || form;
            },
            20s);
        if (!box && !form) return Outcome::Hung;
        const Outcome outcome = box ? Outcome::Reported : Outcome::Shown;
        if (box) {
            RunCommand("xdotool key Return");
            form = WaitForWindow("Form1");
            if (!form) return Outcome::Hung;
        }
        const Rect client = x_.ClientArea(form);
        if (outcome == Outcome::Shown) {
            EXPECT_EQ(client.width, std::min(c.width, 32767));
            EXPECT_EQ(client.height, c.height);
        } else {
            EXPECT_EQ(client.width, 489);
            EXPECT_EQ(client.height, 351);
        }
        x_.RequestClose(form);
        EXPECT_EQ(program_->WaitForExit(10s), std::optional<int>(0));
        return outcome;
    }
};

// Every address-space limit from 300 to 1600 MB, in steps of 100: each start shows the picture
// or reports it as too large, whatever the number of cores (threads the toolkit starts take
// address space the budget must leave room for); none waits for ever.
TEST_P(AddressSpaceSweepTest, EveryLimitShowsThePictureOrReportsIt) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer's shadow memory takes more than any of these limits";
#endif
    const SweepCase& c = GetParam();
    std::ofstream(folder_ / "test.png", std::ios::binary)
        << NoisePicture(c.width, c.height).toStdString();
    std::string table;
    bool shownOnce = false;
    for (int megabytes = 300; megabytes <= 1600; megabytes += 100) {
        SCOPED_TRACE(std::to_string(megabytes) + " MB");
        // As `ulimit -v` takes it: megabytes x 1000 KiB.
        const std::string bytes = std::to_string(std::uint64_t(megabytes) * 1000 * 1024);
        const Outcome outcome = StartAndClose({"prlimit", "--as=" + bytes});
        table += "  " + std::to_string(megabytes) + " MB: " + Name(outcome) + "\n";
        EXPECT_NE(outcome, Outcome::Hung);
        if (outcome == Outcome::Hung) break;  // the rest would wait as long
        shownOnce |= outcome == Outcome::Shown;
        // A limit that once let the picture show lets it show with more room too.
        if (shownOnce) {
            EXPECT_EQ(outcome, Outcome::Shown);
        }
    }
    EXPECT_TRUE(shownOnce) << "shown under none of the limits";
    std::printf("%s under address-space limits:\n%s", c.what, table.c_str());
}

INSTANTIATE_TEST_SUITE_P(Pictures, AddressSpaceSweepTest,
                         testing::Values(SweepCase{"640 x 480", 640, 480},
                                         SweepCase{"4096 x 4096", 4096, 4096}),
                         NameByWhat());

}  // namespace

namespace {

// The threads (processes and their threads) an ordinary user has running now.
int TasksOf(const std::string& user) {
    return std::stoi(RunCommand("ps -L -U " + user + " --no-headers | wc -l"));
}

// Under a limit on the threads its user may run, the program starts none of its own beyond what
// it can have: with room for just the two that Qt keeps (the display connection's reader and
// the session bus's), the picture shows; with room for none, Qt could never show or close a
// window, and the program says so in one line and ends with status 1 instead of waiting.
class ThreadLimitTest : public ProgramTest {
protected:
    // The program started as nobody, in `ulimit -u` of what that user runs now and `room` more
    // for the program and its threads.
    void StartWithRoomFor(int room) {
        const std::string program = copies_.Copy(STRIPVIEW_EXECUTABLE);
        std::filesystem::permissions(folder_, std::filesystem::perms::all);
        const std::string limit = std::to_string(TasksOf("nobody") + room);
        Start({{"HOME=/tmp", "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS"},
               errors_.string(),
               {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "bash", "-c",
                "ulimit -u " + limit + " && exec \"$0\""}},
              program);
    }

    void SetUp() override {
        ProgramTest::SetUp();
#ifdef __SANITIZE_ADDRESS__
        GTEST_SKIP() << "LeakSanitizer's check at the program's end needs a task beyond the limit";
#endif
        if (getuid() != 0) GTEST_SKIP() << "runs the program as another user: needs root";
        errors_ = folder_.parent_path() / (folder_.filename().string() + ".stderr");
    }
    void TearDown() override {
        std::filesystem::remove(errors_);
        ProgramTest::TearDown();
    }

    CopiesForOtherUsers copies_;
    std::filesystem::path errors_;
};

TEST_F(ThreadLimitTest, WithRoomForQtsOwnThreadsThePictureShows) {
    std::ofstream(folder_ / "test.png", std::ios::binary) << NoisePicture(640, 480).toStdString();
    std::filesystem::permissions(folder_ / "test.png", std::filesystem::perms::all);
    StartWithRoomFor(3);
    const Window window = WaitForWindow("Form1");
    ASSERT_NE(window, 0u) << "no window appeared: " << ReadAll(errors_);
    EXPECT_EQ(x_.ClientsOf(windowOwner_).size(), 1u) << "shown without a report";
    EXPECT_EQ(x_.ClientArea(window).width, 640);
    EXPECT_EQ(x_.ClientArea(window).height, 480);
    x_.RequestClose(window);
    EXPECT_EQ(program_->WaitForExit(10s), std::optional<int>(0));
}

TEST_F(ThreadLimitTest, WithRoomForNoThreadItSaysSoAndEnds) {
    StartWithRoomFor(1);
    EXPECT_EQ(program_->WaitForExit(20s), std::optional<int>(1));
    const std::vector<std::string> lines = ReportLines(ReadAll(errors_));
    ASSERT_EQ(lines.size(), 1u) << ReadAll(errors_);
    EXPECT_NE(lines[0].find("スレッドを作成できません"), std::string::npos) << lines[0];
}

}  // namespace
