#pragma once

namespace engine {

class AudioDevice;
class Resources;

/// Teaches `resources` to load `AudioClip` assets from ".wav" and ".ogg" files, decoded for
/// `device`. Both must outlive the registration (the loader holds them).
void RegisterAudioAssetKinds(Resources& resources, const AudioDevice& device);

}  // namespace engine
