// The command line of the game: what a run is asked to do.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Display.h"

namespace app {

struct Options {
    bool headless = false;
    bool help = false;
    /// Empty: the start scene ("Logo", else "Menu").
    std::string scene;
    /// Logic frames to run; below 0: until the game quits.
    long long frames = -1;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    /// Empty: the user's data folder. ":memory:" keeps nothing.
    std::string store;
    std::vector<std::pair<std::string, int>> sets;
    std::string input, record, log, dumpStore, dumpState, screenshot;
    /// Size of the --screenshot picture in pixels (the window size it shows).
    int screenshotWidth = 1280, screenshotHeight = 720;
    /// Each store write, before and once committed (see app/WriteAckLog.h).
    std::string writeAck;
    bool autoplay = false;
    /// The bot's campaign ends once it has won this level; the run then stops.
    int lastLevel = 60;
    /// The bot gives up (and the run stops) after this many attempts at one level; 0: never.
    int giveUpAfter = 0;
    /// The bot's campaign record, JSON lines (see app/CampaignJournal.h); needs --autoplay.
    std::string journal;
    /// Stop once this scene has been loaded after the start scene (before its first frame).
    std::string untilScene;
    /// Stop at the end of the first frame in which an object of one of these names is shown.
    std::vector<std::string> untilShown;
    /// Stop at the end of the first frame that leaves the time scale at 0 (a result, a pause).
    bool untilStill = false;
    /// Logic frame length in seconds.
    double dt = 1.0 / 60.0;
    /// The window's renderer; unset: the stored setting, else automatic.
    engine::RendererKind renderer = engine::RendererKind::Auto;
    bool rendererGiven = false;
    /// Where the wall-clock time of each scene's first frame goes (see SceneClock); empty: nowhere.
    std::string sceneTimes;
    /// In the window: log the frame profile every 600 logic frames.
    bool frameProfile = false;
};

/// One command-line option: how it is spelt, shown and read. The one table of them both parses
/// the command line and prints --help.
struct OptionRow {
    enum class Output { No, File, FileOrStandardOutput };
    const char* name;
    /// What follows the name in --help ("NAME", "FILE|-"); nullptr: a switch, which takes no value.
    const char* argument;
    /// The --help text; each '\n' starts a continuation line.
    const char* help;
    /// Sets the option from its value (empty for a switch). Returns "" or what is wrong, as said
    /// after the option's name ("needs a whole number from 0, got 'x'"). Unset for a file option.
    std::string (*read)(Options& options, const std::string& value) = nullptr;
    /// A file option: where its path is kept. An empty name is refused.
    std::string Options::*file = nullptr;
    /// A file written by the run: it may not overwrite the input, the store or another output.
    Output output = Output::No;
    /// A second spelling, not shown in --help.
    const char* alias = nullptr;
};

/// Every option, in --help order.
const std::vector<OptionRow>& optionTable();

/// Parses argv. False with `error` set ("--frames needs a whole number from 0, got 'x'") on a bad
/// command line.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);

/// The usage text (ends with a newline).
const char* usage();

}  // namespace app
