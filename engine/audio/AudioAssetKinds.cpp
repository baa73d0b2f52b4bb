/*
 * The registered loader keeps a reference to the device, so whether it is open is asked at each
 * load, not at registration.
 */
#include "engine/audio/AudioAssetKinds.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"

namespace engine {

void RegisterAudioAssetKinds(Resources& resources, const AudioDevice& device) {
    resources.RegisterKind<AudioClip>({".wav", ".ogg"}, [&device](const std::filesystem::path& file) {
        return std::shared_ptr<Asset>(AudioClip::LoadFile(file, device));
    });
}

}  // namespace engine
