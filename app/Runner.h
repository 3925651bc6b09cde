// One run of the game from parsed options: set-up, the frame loop, and the files written at exit.
#pragma once

#include "app/Options.h"

namespace app {

/// Exit codes of a run.
enum ExitCode { kExitDone = 0, kExitFailed = 1, kExitBadCommandLine = 2, kExitBadInput = 3, kExitContentError = 4 };

/// Runs the game as the options say and returns the exit code. Nothing is run when an output
/// file cannot be written (2), the input file is bad (3) or the start scene is missing or broken
/// (4). A content error during the run stops it with 4 (any other failure with 1) after the store
/// dump, the state dump and the recording have been written, so nothing of the run is lost.
int run(const Options& options);

}  // namespace app
