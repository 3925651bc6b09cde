// Whole-run figures of the real game: levels played by the bot, the whole campaign, store writes meanwhile.
#pragma once

namespace benchplay {

/// `edgeguard_bench --play level SCENE [--seed S] [--frames CAP]` and
/// `edgeguard_bench --play campaign [--levels A-B] [--tries N] [--frames CAP] [--seed S]`:
/// one run, printed as JSON lines on stdout (bench/run takes the medians of several runs).
/// argv[0] is the program, argv[1] "--play". Returns the exit code.
int playMain(int argc, char** argv);

}  // namespace benchplay
