#include "support/TestFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <vector>

namespace talmirex::testing {

namespace {

namespace fs = std::filesystem;

// The name gtest knows the test (or the suite) by, as a file name: letters,
// digits, dots and dashes only (parameterised names hold slashes).
std::string FileNameOf(std::string name) {
    for (char& c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.';
        if (!plain) c = '-';
    }
    return name;
}

fs::path MakeFolder(const std::string& owner) {
    std::string pattern = (fs::temp_directory_path() / ("talmirex-" + FileNameOf(owner) + "-XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) {
        throw std::runtime_error("cannot make a folder like " + pattern + ": " + std::strerror(errno));
    }
    return fs::path(buffer.data());
}

// Removes the folder at the end of its test or suite. Appended to gtest's
// listeners on first use, so it hears every end after that.
class FolderKeeper : public ::testing::EmptyTestEventListener {
public:
    const fs::path& FolderOf(const std::string& owner) {
        if (folder_.empty() || owner != owner_) {
            Drop(false);
            owner_ = owner;
            folder_ = MakeFolder(owner);
        }
        return folder_;
    }

    void OnTestEnd(const ::testing::TestInfo& test) override {
        if (owner_ == test.test_suite_name() + std::string(".") + test.name()) Drop(test.result()->Failed());
    }
    void OnTestSuiteEnd(const ::testing::TestSuite& suite) override {
        if (owner_ == suite.name()) Drop(suite.Failed());
    }

private:
    void Drop(bool keep) {
        if (folder_.empty()) return;
        if (keep) {
            std::cout << "the files of " << owner_ << " are kept in " << folder_.string() << "\n";
        } else {
            std::error_code ignored;
            fs::remove_all(folder_, ignored);
        }
        folder_.clear();
        owner_.clear();
    }

    std::string owner_;
    fs::path folder_;
};

FolderKeeper& Keeper() {
    // Owned by gtest's listener list once appended.
    static FolderKeeper* keeper = [] {
        auto* created = new FolderKeeper;
        ::testing::UnitTest::GetInstance()->listeners().Append(created);
        return created;
    }();
    return *keeper;
}

std::string RunningOwner() {
    const ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
    if (const ::testing::TestInfo* test = tests.current_test_info()) {
        return test->test_suite_name() + std::string(".") + test->name();
    }
    if (const ::testing::TestSuite* suite = tests.current_test_suite()) return suite->name();
    throw std::logic_error("TestFolder() outside a test");
}

}  // namespace

const fs::path& TestFolder() { return Keeper().FolderOf(RunningOwner()); }

std::string FreshTestFile(const std::string& name) {
    const fs::path path = TestFolder() / name;
    fs::remove(path);
    return path.string();
}

}  // namespace talmirex::testing
