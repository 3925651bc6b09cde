// Numbered sound effects through one audio source.
#include "game/ui/down3.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

// Plays the clips of a list by index through the audio source on its own object. Creation
// publishes the player as Instance, and destruction clears that only if it still points here, so a
// newer player stays registered. A bad number is logged and ignored.
void down3::awake() {
    audiosource = object().get<engine::AudioSource>();
    Instance = this;
    if (!audiosource) engine::Log::error("down3: no audio source on " + object().name + "; effects stay silent");
}

void down3::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void down3::soundPlay(int clip) {
    // With twelve clips, 0 to 11 pass while -1 and 12 are refused; an empty list refuses every
    // number.
    if (clip < 0 || clip >= static_cast<int>(audioClip.size())) {
        engine::Log::error("down3: no sound effect " + std::to_string(clip) + " (there are " + std::to_string(audioClip.size()) + ")");
        return;
    }
    // Silent on purpose here: awake has already logged the missing source.
    if (!audiosource) return;
    audiosource->clip = audioClip[static_cast<std::size_t>(clip)];
    audiosource->Play();
}

void down3::reflect(engine::Fields<down3>& f) {
    f.field("muted", &down3::muted).field("audioClip", &down3::audioClip).field("s", &down3::s).field("b", &down3::b).method("soundPlay", &down3::soundPlay);
}

EDGEGUARD_COMPONENT(down3);
