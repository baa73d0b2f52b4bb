#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "game/data/GameData.h"

namespace engine {
class Preferences;
}

namespace game {

/// The player's progress and switches, kept in the preferences under fixed keys, read once by `Load`
/// and written at the moment they change. Static state only; `ResetForTests` forgets it all.
class GameDataAdapter {
public:
    static constexpr std::string_view KeyLevel = "KeyLevel";
    static constexpr std::string_view KeyCoin = "KeyCoin";
    static constexpr std::string_view KeySound = "KeySound";
    static constexpr std::string_view KeyShock = "KeyShock";
    static constexpr std::string_view KeyLanguage = "KeyLanguage";
    /// The access switches of the start screen's settings, 1 on and 0 off; all off on a fresh device.
    static constexpr std::string_view KeyColorBlind = "KeyColorBlind";
    static constexpr std::string_view KeyReducedMotion = "KeyReducedMotion";
    static constexpr std::string_view KeyHoldCharge = "KeyHoldCharge";

    /// Reads the progress from `preferences` (kept for later writes; must outlive the run) with
    /// `maxLevel` level scenes. `systemLanguage` is the system's language code ("zh", "ja", ...).
    static void Load(int maxLevel, engine::Preferences& preferences, std::string_view systemLanguage);
    /// As above, with the world's preferences and the process environment's language.
    static void Load(int maxLevel);

    [[nodiscard]] static int GetRealLevel();
    /// The build index of the current level's scene: levels loop over scenes 1..maxLevel.
    [[nodiscard]] static int GetLevel();
    static void UpgradeLevel();

    [[nodiscard]] static int Coin();
    static void AddCoin(int coin);
    static void AddUpdateCoinCall(std::function<void()> call);

    [[nodiscard]] static LanguageType CurLanguage();
    static void SetLanguage(LanguageType language);
    /// Maps the system language: Chinese of any kind -> Chinese, Japanese -> Japanese, else English.
    static void ReadLanguage(std::string_view systemLanguage);

    [[nodiscard]] static bool IsSound() { return Sound == 1; }
    [[nodiscard]] static bool IsShock() { return Shock == 1; }
    static void SetSoundState(int state);
    static void SetShockState(int state);
    /// Colour-blind mode: colour zones and score boards carry a letter and a shape per colour.
    [[nodiscard]] static bool IsColorBlind() { return ColorBlind == 1; }
    /// Reduced motion: no looping pulses, smaller press and zoom effects.
    [[nodiscard]] static bool IsReducedMotion() { return ReducedMotion == 1; }
    /// Holding the press charges the battle's energy bar as well as tapping does.
    [[nodiscard]] static bool IsHoldCharge() { return HoldCharge == 1; }
    static void SetColorBlindState(int state);
    static void SetReducedMotionState(int state);
    static void SetHoldChargeState(int state);
    /// Called with the new volume (0 or 100) whenever the sound switch is read or changed.
    static void SetVolumeHook(std::function<void(int)> hook);

    static void ResetCurBallCount() { _levelCurBallCount = 0; }
    static void SetTargetBallCount(int ballCount) { _levelTargetBallCount = ballCount; }
    [[nodiscard]] static int GetTargetBallCount() { return _levelTargetBallCount; }
    [[nodiscard]] static int GetCurBallCount() { return _levelCurBallCount; }
    /// Stores `count`, clamped to the target once it reaches it; true exactly when it reached it.
    static bool SetCurBallCount(int count);
    [[nodiscard]] static bool CheckFail() { return _levelCurBallCount < _levelTargetBallCount; }

    [[nodiscard]] static bool IsLoaded() { return _data.has_value(); }
    static void ResetForTests();

    static inline int Sound = 1;
    static inline int Shock = 1;
    static inline int ColorBlind = 0;
    static inline int ReducedMotion = 0;
    static inline int HoldCharge = 0;
    /// Revives still allowed in the current level; not persisted.
    static inline int ReviveCount = 0;
    static inline bool IsHide = false;

private:
    static void ApplyVolume();
    static void Write(std::string_view key, int value);
    /// A stored switch: 1 or 0; anything else (an edited file) reads as `fallback`.
    static int ReadSwitch(std::string_view key, int fallback);

    static inline std::optional<GameData> _data;
    static inline engine::Preferences* _preferences = nullptr;
    static inline int _maxLevel = 1;
    static inline int _levelCurBallCount = 0;
    static inline int _levelTargetBallCount = 0;
    static inline std::vector<std::function<void()>> _coinCalls;
    static inline std::function<void(int)> _volumeHook;
};

}  // namespace game
