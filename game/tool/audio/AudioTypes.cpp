/*
 * Wires up audio at start-up; the volume hook looks for a live AudioMrg only when called.
 */
#include "game/tool/audio/AudioTypes.h"

#include "game/flow/GameTypeRegistry.h"
#include "game/tool/audio/AudioMrg.h"

namespace game {

void RegisterAudioTypes() {
    RegisterGameType<AudioMrg>("AudioMrg");
    AudioMrg::BindSoundSwitch();
}

}  // namespace game
