// Registers StartCalls with the content loader.
#include "engine/content/StartCalls.h"

namespace engine {
EDGEGUARD_COMPONENT(StartCalls);
}
