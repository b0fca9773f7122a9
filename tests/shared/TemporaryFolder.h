// A folder of a test's own under the system's temporary folder, removed with what it holds
// when the test ends. Its name has Japanese in it, as a user's folders may, so that paths
// reach the system whole.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

class TemporaryFolder : public testing::Test {
protected:
    TemporaryFolder() {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string unique = std::string("stripview-") + test->test_suite_name() + "-" +
                             test->name() + "-" + std::to_string(std::random_device{}());
        for (char& c : unique) {
            if (c == '/') c = '-';  // parameterised tests are named Suite/Test/N
        }
        folder_ = (std::filesystem::temp_directory_path() / unique / u8"画像").lexically_normal();
        std::filesystem::create_directories(folder_);
    }
    ~TemporaryFolder() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_.parent_path(), ignored);
    }

    // Writes `bytes` to a file `name` in the folder and gives its path.
    std::filesystem::path Write(const std::filesystem::path& name, const std::string& bytes) {
        const std::filesystem::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::filesystem::path folder_;
};

// A path as the messages name it, in UTF-8.
inline std::string Utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}
