// Every object name the content can put into a world, for checking the names an input file uses.
#pragma once

#include <set>
#include <string>

namespace app {

/// Names of objects in the scenes, fragments and templates under `contentRoot`, and the copy names
/// of the templates ("TextOnSpot(Clone)"). A file that does not parse adds nothing (the loader
/// reports it when it is used).
std::set<std::string> contentObjectNames(const std::string& contentRoot);

}  // namespace app
