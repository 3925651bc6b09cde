// File chores of the file store: making its folder and moving a damaged store aside.
#pragma once

#include <string>

namespace engine {

/// Why `path` is not a place for the progress store, or "" when it is: absent (a new store), an
/// empty file, or a file that starts as an SQLite database (possibly damaged). A folder, a device,
/// a FIFO, a socket or a file of other data is never ours to open, rename or replace. Touches
/// nothing: only a regular file is opened, and only to read its first bytes.
std::string storePathProblem(const std::string& path);

/// Creates the folders above `path`. False, with `error` set, when they cannot be made.
bool makeStoreFolder(const std::string& path, std::string& error);

/// Renames `path` (file or directory) to "<path>.damaged-YYYYMMDD-HHMMSS", adding "-2", "-3"...
/// when that name is taken, and moves its SQLite companions (-wal, -shm, -journal) along.
/// Never replaces anything. Returns the new name, or "" with `error` set.
std::string moveStoreAside(const std::string& path, std::string& error);

}  // namespace engine
