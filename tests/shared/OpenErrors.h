// The error codes of the system the tests run on that opening a file for reading can end with,
// besides a missing file, denied access and a file others write to: each should have words of
// its own in the catalogue.
#pragma once

#include <vector>

const std::vector<int>& OpenErrors();
