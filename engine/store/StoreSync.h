// Where a store's file lives in memory until it is copied to lasting storage (the browser's).
#pragma once

namespace engine {

/// Called after the store's file has changed (a commit, a checkpoint). In the browser the file
/// system is copied to lasting storage soon after; on the desktop the commit already lasts and
/// this does nothing.
void storeFileChanged();

}  // namespace engine
