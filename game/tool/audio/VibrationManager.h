#pragma once

namespace engine {
class Vibration;
}

namespace game {

/// Makes the device vibrate while the player's vibration switch is on. Static state only.
class VibrationManager {
public:
    /// Asks for a vibration of `num` milliseconds; nothing for 0 or while the switch is off.
    static void Vibrate(int num);

    /// The platform service the requests go to; set by the application at start-up. Not owned;
    /// null: requests are dropped (said once).
    static void SetService(engine::Vibration* service);
    [[nodiscard]] static engine::Vibration* Service() { return _service; }
    static void ResetForTests();

private:
    static inline engine::Vibration* _service = nullptr;
    static inline bool _toldNoService = false;
};

}  // namespace game
