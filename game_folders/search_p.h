#pragma once

// For tests: how many looks a search still has waiting or under way.

namespace hueloom::game_folders {

class InstallationSearch;

int looksOutstanding(const InstallationSearch& search);

} // namespace hueloom::game_folders
