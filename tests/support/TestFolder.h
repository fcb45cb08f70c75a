#pragma once
// Where a test writes its files: a folder of its own under the system's
// temporary folder (TMPDIR), made on first use and removed with everything in
// it when the test ends. Tests that run side by side (ctest -j) never see each
// other's files. The folder of a test that failed is kept for a look, and the
// test's output says where it is.
//
// During SetUpTestSuite the folder belongs to the test suite and goes when the
// suite ends.

#include <filesystem>
#include <string>

namespace talmirex::testing {

// The running test's folder.
const std::filesystem::path& TestFolder();

// A path in the running test's folder, with no file there yet.
std::string FreshTestFile(const std::string& name);

}  // namespace talmirex::testing
