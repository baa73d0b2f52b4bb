#pragma once

namespace game {

/// Registers the component type "AudioMrg" and ties the sound switch to its volume. Call once at
/// start-up, before the progress store loads.
void RegisterAudioTypes();

}  // namespace game
