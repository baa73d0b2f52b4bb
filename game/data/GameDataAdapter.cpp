/*
 * Keeps the player's progress and switches in static memory and writes each change made through
 * the setters straight to the preferences. Load has to come first: it sets the store pointer and
 * the progress record that the other methods test for. Before it, the guarded getters return
 * defaults and progress changes are refused. Coin changes, ball counts and the sound switch are
 * also passed on to listeners, an event and the volume hook.
 */
#include "game/data/GameDataAdapter.h"
#include "game/flow/Logger.h"
#include "game/flow/SetUpCheck.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/World.h"
#include "engine/platform/Environment.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SystemLanguage.h"
#include "game/ui/EventManager.h"
#include "game/ui/UIUpdateBallCountEvent.h"

namespace game {

namespace {
constexpr std::string_view kNotLoaded = "the player's progress is used before GameDataAdapter::Load";
}  // namespace

// The order matters: ReadSwitch needs the store pointer, and ReadLanguage at the end goes through
// SetLanguage, which needs both the pointer and the progress record. A hook set before this call
// receives the stored sound state through ApplyVolume.
void GameDataAdapter::Load(int maxLevel, engine::Preferences& preferences, std::string_view systemLanguage) {
    _preferences = &preferences;
    _data = GameData{};
    Sound = preferences.GetInt(KeySound, 1);
    Shock = preferences.GetInt(KeyShock, 1);
    ColorBlind = ReadSwitch(KeyColorBlind, 0);
    ReducedMotion = ReadSwitch(KeyReducedMotion, 0);
    HoldCharge = ReadSwitch(KeyHoldCharge, 0);
    ApplyVolume();
    _data->Level = preferences.GetInt(KeyLevel, 1);
    _data->Coin = preferences.GetInt(KeyCoin, 0);
    // Stored values come from a file anyone can edit: a level below 1 would ask for a scene that does
    // not exist, and a negative balance could never buy anything again.
    if (_data->Level < 1) {
        Logger::LogWarning("GameDataAdapter: stored level {} is out of range; level 1 is used", _data->Level);
        // Only the copy in memory is corrected here; the store keeps the old number until the
        // level is next written.
        _data->Level = 1;
    }
    if (_data->Coin < 0) {
        Logger::LogWarning("GameDataAdapter: stored coins {} are out of range; 0 is used", _data->Coin);
        _data->Coin = 0;
    }
    ReadLanguage(systemLanguage);
    ResetCurBallCount();
    IsHide = false;
    _maxLevel = maxLevel;
    Logger::Log("GameDataAdapter: level {}, coins {}, sound {}, vibration {}, language {}", _data->Level,
                _data->Coin, Sound == 1 ? "on" : "off", Shock == 1 ? "on" : "off", _data->LanguageVal);
    Logger::Log("GameDataAdapter: colour-blind mode {}, reduced motion {}, hold to charge {}",
                ColorBlind == 1 ? "on" : "off", ReducedMotion == 1 ? "on" : "off",
                HoldCharge == 1 ? "on" : "off");
}

void GameDataAdapter::Load(int maxLevel) {
    auto* world = engine::World::Current();
    auto* preferences = world ? world->GetServices().preferences : nullptr;
    if (preferences == nullptr) {
        // Without a store the run still plays; nothing of it is kept.
        Logger::LogError("GameDataAdapter: no preference store; progress is kept for this run only");
        // Static because `_preferences` keeps pointing at it after this function returns; a later
        // Load without a store finds the same values again.
        static engine::Preferences memory = engine::Preferences::InMemory();
        preferences = &memory;
    }
    Load(maxLevel, *preferences, engine::SystemLanguage(engine::Environment::Process()).Code());
}

int GameDataAdapter::GetRealLevel() {
    if (!CheckSetUp(_data.has_value(), kNotLoaded)) {
        return 1;
    }
    return _data->Level;
}

int GameDataAdapter::GetLevel() {
    // The second check also keeps the remainder below from dividing by zero.
    if (!CheckSetUp(_data.has_value(), kNotLoaded) ||
        !CheckSetUp(_maxLevel >= 1, "the build has no level scene")) {
        return 1;
    }
    // With 5 scenes, level 7 gives 7 % 5 = 2, while level 5 gives 0 and is mapped to scene 5,
    // since scenes count from 1.
    const int remainder = _data->Level % _maxLevel;
    return remainder == 0 ? _maxLevel : remainder;
}

void GameDataAdapter::UpgradeLevel() {
    if (!CheckSetUp(_data.has_value(), kNotLoaded)) {
        return;
    }
    // Set before the limit test, so a replay of the highest level gets its revive too.
    ReviveCount = 1;
    if (_data->Level == std::numeric_limits<int>::max()) {
        return;  // the last level there can be is replayed
    }
    _data->Level += 1;
    Write(KeyLevel, _data->Level);
}

int GameDataAdapter::Coin() {
    return _data ? _data->Coin : 0;
}

void GameDataAdapter::AddCoin(int coin) {
    if (!CheckSetUp(_data.has_value(), kNotLoaded)) {
        return;
    }
    // The balance stays within 0..the largest int whatever is added or spent.
    const auto sum = static_cast<std::int64_t>(_data->Coin) + coin;
    // Summed in 64 bits so that the addition cannot overflow before the clamp: 10 coins and a
    // change of -25 give -15, which is stored as 0.
    _data->Coin = static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max()));
    Write(KeyCoin, _data->Coin);
    // A listener may add another; call those known now.
    const auto calls = _coinCalls;
    for (const auto& call : calls) {
        call();
    }
}

// Single listeners cannot be removed, and only ResetForTests empties the list, so whatever `call`
// captures must stay valid until then.
void GameDataAdapter::AddUpdateCoinCall(std::function<void()> call) {
    _coinCalls.push_back(std::move(call));
}

LanguageType GameDataAdapter::CurLanguage() {
    return _data ? static_cast<LanguageType>(_data->LanguageVal) : LanguageType::English;
}

void GameDataAdapter::SetLanguage(LanguageType language) {
    if (!CheckSetUp(_data.has_value(), kNotLoaded)) {
        return;
    }
    _data->LanguageVal = static_cast<int>(language);
    Write(KeyLanguage, _data->LanguageVal);
}

void GameDataAdapter::ReadLanguage(std::string_view systemLanguage) {
    if (systemLanguage == "zh") {
        SetLanguage(LanguageType::Chinese);
    } else if (systemLanguage == "ja") {
        SetLanguage(LanguageType::Japanese);
    } else {
        SetLanguage(LanguageType::English);
    }
}

// The value is kept and stored as given, and any value other than 1 counts as off. ApplyVolume
// comes after the assignment because it reads `Sound`.
void GameDataAdapter::SetSoundState(int state) {
    Sound = state;
    Write(KeySound, state);
    ApplyVolume();
}

void GameDataAdapter::SetShockState(int state) {
    Shock = state;
    Write(KeyShock, state);
}

// Unlike the sound and vibration setters, this one reduces its input to 1 or 0 first, so what it
// writes is always a value that ReadSwitch accepts.
void GameDataAdapter::SetColorBlindState(int state) {
    ColorBlind = state == 1 ? 1 : 0;
    Write(KeyColorBlind, ColorBlind);
}

void GameDataAdapter::SetReducedMotionState(int state) {
    ReducedMotion = state == 1 ? 1 : 0;
    Write(KeyReducedMotion, ReducedMotion);
}

void GameDataAdapter::SetHoldChargeState(int state) {
    HoldCharge = state == 1 ? 1 : 0;
    Write(KeyHoldCharge, HoldCharge);
}

// A stored 7 with fallback 0 is logged and read as 0; the store itself is not corrected. Without a
// store the fallback is returned silently.
int GameDataAdapter::ReadSwitch(std::string_view key, int fallback) {
    const int stored = _preferences != nullptr ? _preferences->GetInt(key, fallback) : fallback;
    if (stored != 0 && stored != 1) {
        Logger::LogWarning("GameDataAdapter: stored {} = {} is not a switch; {} is used", key, stored,
                           fallback == 1 ? "on" : "off");
        return fallback;
    }
    return stored;
}

// Setting the hook does not call it; the first call comes with the next Load or SetSoundState. An
// empty function turns it off.
void GameDataAdapter::SetVolumeHook(std::function<void(int)> hook) {
    _volumeHook = std::move(hook);
}

void GameDataAdapter::ApplyVolume() {
    if (_volumeHook) {
        _volumeHook(Sound == 1 ? 100 : 0);
    }
}

// With a target of 10, a count of 12 is stored as 10 and returns true, while 9 is stored as it is
// and returns false. The event fires on every call, even for an unchanged count, and only after
// the store, so its handlers read the clamped number.
bool GameDataAdapter::SetCurBallCount(int count) {
    _levelCurBallCount = count;
    const bool reached = count >= _levelTargetBallCount;
    if (reached) {
        _levelCurBallCount = _levelTargetBallCount;
    }
    Tool::EventManager::TriggerEvent(UIUpdateBallCountEvent{});
    return reached;
}

void GameDataAdapter::Write(std::string_view key, int value) {
    if (_preferences != nullptr) {
        (void)_preferences->SetInt(key, value);  // a failed write logs itself and keeps the value for the run
    }
}

// Clears memory only; values already written to the preferences stay there.
void GameDataAdapter::ResetForTests() {
    _data.reset();
    _preferences = nullptr;
    _maxLevel = 1;
    _levelCurBallCount = 0;
    _levelTargetBallCount = 0;
    _coinCalls.clear();
    _volumeHook = nullptr;
    Sound = 1;
    Shock = 1;
    ColorBlind = 0;
    ReducedMotion = 0;
    HoldCharge = 0;
    ReviveCount = 0;
    IsHide = false;
}

}  // namespace game
