// The folder every test process owns in the system's temporary folder (test_home.cpp).
#pragma once
#include <filesystem>

namespace testsupport {

// Removes the folders in `temp` that test processes made and left behind when they ended without
// their clean-up; folders of running processes and anything else stay.
void removeFoldersOfEndedProcesses(const std::filesystem::path& temp);

}  // namespace testsupport
