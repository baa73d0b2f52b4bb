#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/flow/Singleton.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioClip;
}

namespace game {

/// The game's sound player: plays clips from "Sounds/" by name, once or looping, caches the clips,
/// reuses its one-shot players and gives every player one volume (0 silent, 1 or more full). Its
/// players are child objects, each with one audio source. Scene singleton; main thread only.
class AudioMrg : public Singleton<AudioMrg> {
public:
    using Player = engine::Ref<engine::GameObject>;

    static constexpr std::string_view SoundPath = "Sounds/";

    /// Plays "Sounds/<clipName>"; the clip's length in seconds, or 0 (after an error line) when it
    /// cannot be loaded. A looping clip has one player for the whole run.
    float Play(const std::string& clipName, bool isLoop);
    /// Gives `v` to every player in use and to every later one.
    void SetVolume(float v);
    /// Pauses every player in use.
    void StopAll();
    /// Starts every player in use again, from the beginning of its clip.
    void StartAll();
    /// Switches off the looping player of `clipName`; it stays listed as in use.
    void StopAudio(const std::string& clipName);
    /// Follows the game's pause (focus loss, Escape): the players that are playing when the game
    /// pauses are paused with it and carry on where they were when it resumes.
    void Update() override;
    [[nodiscard]] bool IsPausedWithGame() const { return _pausedWithGame; }

    /// Ties the sound switch of the progress store to the volume of the live manager (100 on, 0 off).
    /// Must run before the store loads, and again after its test reset.
    static void BindSoundSwitch();

    [[nodiscard]] float Volume() const { return _volume; }
    /// Players in use, in play order (a looping player once per play); null until the first play.
    [[nodiscard]] const std::vector<Player>* PlayList() const { return _playList ? &*_playList : nullptr; }
    /// Idle one-shot players, ready for reuse; null until the first play.
    [[nodiscard]] const std::vector<Player>* PoolList() const { return _poolList ? &*_poolList : nullptr; }
    /// The looping player of `clipName`, or null.
    [[nodiscard]] engine::GameObject* LoopPlayer(const std::string& clipName) const;
    [[nodiscard]] std::size_t CachedClipCount() const { return _clipCache ? _clipCache->size() : 0; }

private:
    std::shared_ptr<engine::AudioClip> LoadClip(const std::string& clipName);
    void PlayLoop(const std::string& clipName, const std::shared_ptr<engine::AudioClip>& clip);
    void PlayOnce(const std::string& clipName, const std::shared_ptr<engine::AudioClip>& clip);
    engine::GameObject& NewPlayer(const std::string& clipName);
    void StartPlayer(engine::GameObject& player, const std::shared_ptr<engine::AudioClip>& clip,
                     bool loop) const;
    engine::Routine ReturnAfter(Player player, float seconds);

    std::optional<std::map<std::string, std::shared_ptr<engine::AudioClip>>> _clipCache;
    std::optional<std::vector<Player>> _poolList;
    std::optional<std::vector<Player>> _playList;
    std::optional<std::map<std::string, Player>> _loopCache;
    float _volume = 100.0f;
    bool _pausedWithGame = false;
    std::vector<Player> _heldByPause;
};

}  // namespace game
