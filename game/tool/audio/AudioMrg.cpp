/*
 * Plays named clips through child objects, with separate lives for one-shot and looping players.
 * Play finds or loads the clip; a one-shot then takes an idle player from the pool and a timed
 * routine puts it back, while a loop keeps one player per clip name. Both kinds join _playList,
 * which the volume and pause methods walk, and start through StartPlayer. The containers stay
 * unset until first needed, so methods that may run before Play check for them, and entries can
 * refer to destroyed objects, so each is tested before use.
 */
#include "game/tool/audio/AudioMrg.h"
#include "game/flow/Logger.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/PauseState.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/data/GameDataAdapter.h"

#include <algorithm>

namespace game {
namespace {

// Adds a source only when the object has none, so repeated calls keep returning the same one.
engine::AudioSource& SourceOf(engine::GameObject& player) {
    if (auto* source = player.GetComponent<engine::AudioSource>()) {
        return *source;
    }
    return player.AddComponent<engine::AudioSource>();
}

}  // namespace

float AudioMrg::Play(const std::string& clipName, bool isLoop) {
    if (!_poolList)
        _poolList.emplace();
    if (!_playList)
        _playList.emplace();
    if (!_clipCache)
        _clipCache.emplace();
    if (!_loopCache)
        _loopCache.emplace();

    std::shared_ptr<engine::AudioClip> clip = LoadClip(clipName);
    if (clip == nullptr) {
        Logger::LogError("加载失败:{}未知的音效", clipName);
        return 0.0f;
    }
    if (isLoop) {
        PlayLoop(clipName, clip);
    } else {
        PlayOnce(clipName, clip);
    }
    // For a looping clip this is the length of one pass.
    return clip->Length();
}

std::shared_ptr<engine::AudioClip> AudioMrg::LoadClip(const std::string& clipName) {
    if (auto cached = _clipCache->find(clipName); cached != _clipCache->end()) {
        return cached->second;
    }
    engine::Resources* resources = GetWorld().GetServices().resources;
    if (resources == nullptr) {
        return nullptr;
    }
    auto clip = resources->Load<engine::AudioClip>(std::string(SoundPath) + clipName);
    // A failed load is not cached, so the next Play of that name tries again.
    if (clip != nullptr) {
        _clipCache->emplace(clipName, clip);
    }
    return clip;
}

void AudioMrg::PlayLoop(const std::string& clipName, const std::shared_ptr<engine::AudioClip>& clip) {
    // The first play of a name adds an empty entry here. The reference stays valid because
    // NewPlayer does not touch _loopCache, and a destroyed player is replaced under the same key.
    Player& player = (*_loopCache)[clipName];
    if (!player) {
        player = Player(&NewPlayer(clipName));
    }
    player->SetActive(true);
    _playList->push_back(player);
    StartPlayer(*player, clip, true);
}

void AudioMrg::PlayOnce(const std::string& clipName, const std::shared_ptr<engine::AudioClip>& clip) {
    Player player;
    // Takes the oldest idle player. With two destroyed entries ahead of a live one, both are
    // dropped and the third is used; an emptied pool leads to a new player.
    while (!player && !_poolList->empty()) {
        player = _poolList->front();  // a player destroyed with its scene is skipped
        _poolList->erase(_poolList->begin());
    }
    if (!player) {
        player = Player(&NewPlayer(clipName));
    }
    player->SetActive(true);
    // A pooled player still carries the state of its last use, so parent, position and name are
    // set again.
    player->GetTransform().SetParent(&GetTransform(), false);
    player->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    player->SetName(clipName);
    _playList->push_back(player);
    StartRoutine(ReturnAfter(player, clip->Length()));
    StartPlayer(*player, clip, false);
}

engine::GameObject& AudioMrg::NewPlayer(const std::string& clipName) {
    engine::GameObject& player = GetWorld().CreateObject(clipName, &GetTransform());
    player.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    SourceOf(player).SetPlayOnAwake(false);
    return player;
}

void AudioMrg::StartPlayer(engine::GameObject& player, const std::shared_ptr<engine::AudioClip>& clip,
                           bool loop) const {
    engine::AudioSource& source = SourceOf(player);
    source.SetLoop(loop);
    source.SetClip(clip);
    source.SetPlayOnAwake(false);
    source.SetVolume(_volume);
    source.Play();
}

// The player is taken by value, so the routine keeps its own reference through the wait.
engine::Routine AudioMrg::ReturnAfter(Player player, float seconds) {
    co_await engine::WaitSeconds{seconds};
    if (!player) {
        co_return;
    }
    // Switched off before it joins the pool, which is why PlayOnce has to activate whatever it
    // takes.
    player->SetActive(false);
    _poolList->push_back(player);
    // A one-shot is listed once while in use, so removing the first match is enough; looping
    // players do not pass through here.
    if (auto listed = std::find(_playList->begin(), _playList->end(), player); listed != _playList->end()) {
        _playList->erase(listed);
    }
}

void AudioMrg::SetVolume(float v) {
    // Stored before the list check, so a volume set ahead of the first Play still counts:
    // StartPlayer reads it at each start.
    _volume = v;
    if (!_playList) {
        return;
    }
    for (const Player& player : *_playList) {
        if (player) {
            SourceOf(*player).SetVolume(v);
        }
    }
}

void AudioMrg::StopAll() {
    if (!_playList) {
        return;
    }
    for (const Player& player : *_playList) {
        if (player) {
            SourceOf(*player).Pause();
        }
    }
}

void AudioMrg::StartAll() {
    if (!_playList) {
        return;
    }
    for (const Player& player : *_playList) {
        if (player) {
            SourceOf(*player).Play();
        }
    }
}

void AudioMrg::Update() {
    const engine::PauseState* pause = GetWorld().GetServices().pause;
    const bool paused = pause != nullptr && pause->Paused();
    // Work is done only when the pause state changes; a missing pause service counts as not
    // paused.
    if (paused == _pausedWithGame) {
        return;
    }
    // Recorded even when nothing has been played yet, so the later resume is still seen as a
    // change.
    _pausedWithGame = paused;
    if (!paused) {
        for (const Player& player : _heldByPause) {
            if (player) {
                SourceOf(*player).UnPause();
            }
        }
        _heldByPause.clear();
        return;
    }
    if (!_playList) {
        return;
    }
    // Only what is playing: a looping player is listed once per play, and one that was already
    // paused or stopped stays so after the resume.
    for (const Player& player : *_playList) {
        // A loop switched off by StopAudio is still listed, and the active check passes over it.
        if (player && player->ActiveInHierarchy()) {
            auto& source = SourceOf(*player);
            if (source.IsPlaying()) {
                source.Pause();
                _heldByPause.push_back(player);
            }
        }
    }
}

void AudioMrg::StopAudio(const std::string& clipName) {
    if (!_loopCache) {
        _loopCache.emplace();
        return;
    }
    // Using find means that stopping a clip that never looped adds no entry. The player stays
    // cached, and the next PlayLoop of that name switches the same one on.
    if (auto found = _loopCache->find(clipName); found != _loopCache->end() && found->second) {
        found->second->SetActive(false);
    }
}

engine::GameObject* AudioMrg::LoopPlayer(const std::string& clipName) const {
    if (!_loopCache) {
        return nullptr;
    }
    auto found = _loopCache->find(clipName);
    return found != _loopCache->end() ? found->second.Get() : nullptr;
}

void AudioMrg::BindSoundSwitch() {
    // The hook captures nothing and asks for the live instance on each call, so it does not depend
    // on one manager's lifetime; with none alive the change is dropped. A value of 100 arrives
    // unscaled as 100.0f.
    GameDataAdapter::SetVolumeHook([](int volume) {
        if (AudioMrg* audio = Instance()) {
            audio->SetVolume(static_cast<float>(volume));
        }
    });
}

}  // namespace game
