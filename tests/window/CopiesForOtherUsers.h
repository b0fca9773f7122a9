// Copies of programs in a folder of their own that every user may enter, for what a test runs as
// another user: the source and build trees may lie under a folder that only their owner enters.
#pragma once

#include <unistd.h>
#include <filesystem>
#include <string>

class CopiesForOtherUsers {
public:
    CopiesForOtherUsers()
        : folder_(std::filesystem::temp_directory_path() /
                  ("stripview-for-others-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(folder_);
        std::filesystem::permissions(folder_, kEveryoneRuns);
    }
    ~CopiesForOtherUsers() { std::filesystem::remove_all(folder_); }
    CopiesForOtherUsers(const CopiesForOtherUsers&) = delete;
    CopiesForOtherUsers& operator=(const CopiesForOtherUsers&) = delete;

    // The path of a copy of the program at `path` that every user may read and run.
    std::string Copy(const std::filesystem::path& path) {
        const std::filesystem::path copy = folder_ / path.filename();
        std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::permissions(copy, kEveryoneRuns);
        return copy.string();
    }

private:
    static constexpr auto kEveryoneRuns = std::filesystem::perms::owner_all |
                                          std::filesystem::perms::group_read |
                                          std::filesystem::perms::group_exec |
                                          std::filesystem::perms::others_read |
                                          std::filesystem::perms::others_exec;
    std::filesystem::path folder_;
};
