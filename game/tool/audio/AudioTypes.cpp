#include "game/tool/audio/AudioTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/tool/audio/AudioMrg.h"

namespace game {

void RegisterAudioTypes() {
    engine::TypeRegistry::Global().Register<AudioMrg>("AudioMrg");
    AudioMrg::BindSoundSwitch();
}

}  // namespace game
