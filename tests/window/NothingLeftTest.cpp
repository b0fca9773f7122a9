// The program writes nothing and leaves nothing: not in its working directory, not in the
// user's folders, not after many starts; each run ends with exit code 0 (and, in the sanitizer
// build, without a leak, which would change the exit code).
#include "tests/common/TestPictures.h"
#include "ProgramTest.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>

namespace {

// Every file and folder below `root` with its size and time of last change.
std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> Listing(
    const std::filesystem::path& root) {
    std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> listing;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::uintmax_t size = entry.is_regular_file() ? entry.file_size() : 0;
        listing[entry.path().string()] = {size, entry.last_write_time()};
    }
    return listing;
}

// A session bus of the test's own, as a desktop session has one. Without any, libdbus would
// start one on the X display by itself (its "autolaunch"), which writes ~/.dbus and outlives
// the program: the desktop's doing, not the program's.
class SessionBus {
public:
    SessionBus() {
        const std::string started =
            RunCommand("dbus-daemon --session --fork --print-address=1 --print-pid=1");
        const auto newline = started.find('\n');
        address_ = started.substr(0, newline);
        if (newline != std::string::npos) pid_ = std::atoi(started.c_str() + newline + 1);
    }
    ~SessionBus() {
        if (pid_ > 0) kill(pid_, SIGTERM);
    }
    const std::string& Address() const { return address_; }

private:
    std::string address_;
    int pid_ = 0;
};

class NothingLeftTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_FALSE(bus_.Address().empty()) << "no session bus";
        SetForTheTest("DBUS_SESSION_BUS_ADDRESS", bus_.Address());
        user_ = folder_.parent_path() / ("stripview-user-" + std::to_string(getpid()));
        // The user's folders, empty, for the program to find.
        for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME",
                                     "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
            const std::filesystem::path folder = user_ / variable;
            std::filesystem::create_directories(folder);
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
            SetForTheTest(variable, folder.string());
        }
    }
    void TearDown() override {
        for (const auto& [variable, value] : saved_) {
            if (value)
                setenv(variable.c_str(), value->c_str(), 1);
            else
                unsetenv(variable.c_str());
        }
        std::filesystem::remove_all(user_);
        ProgramTest::TearDown();
    }

    // The programs started see `value`; the variable is as it was after the test.
    void SetForTheTest(const char* variable, const std::string& value) {
        const char* was = std::getenv(variable);
        saved_[variable] = was ? std::optional<std::string>(was) : std::nullopt;
        setenv(variable, value.c_str(), 1);
    }

    void PutPicture(bool good) {
        const std::string path = (folder_ / "test.png").string();
        if (good) {
            ASSERT_TRUE(Gradient(120, 80).save(QString::fromStdString(path), "PNG"));
        } else {
            std::ofstream(path, std::ios::binary) << "\x89PNG\r\n\x1a\n broken";
        }
    }

    // Starts the program, lets it open its window (after the error box for a broken picture),
    // closes it and returns its exit code.
    std::optional<int> RunOnce(bool good) {
        Start();
        if (!good) DismissErrorBox();
        const Window window = WaitForWindow("Form1");
        if (window == 0) return std::nullopt;
        x_.RequestClose(window);
        return program_->WaitForExit(20s);
    }

    SessionBus bus_;
    std::filesystem::path user_;
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(NothingLeftTest, WritesNothingWithAGoodOrABrokenPicture) {
    for (const bool good : {true, false}) {
        PutPicture(good);
        const auto before = Listing(folder_);
        EXPECT_EQ(RunOnce(good), std::optional<int>(0)) << (good ? "good" : "broken");
        EXPECT_EQ(Listing(folder_), before) << "the working directory is as it was";
        for (const auto& entry : std::filesystem::directory_iterator(user_)) {
            for (const auto& made : std::filesystem::recursive_directory_iterator(entry)) {
                ADD_FAILURE() << (good ? "good" : "broken") << " picture: " << made.path()
                              << " was created";
            }
        }
    }
}

TEST_F(NothingLeftTest, FiftyStartsInARowEachEndCleanly) {
    for (int run = 0; run < 50; ++run) {
        const bool good = run % 2 == 0;
        PutPicture(good);
        ASSERT_EQ(RunOnce(good), std::optional<int>(0)) << "run " << run;
    }
}

}  // namespace
