#pragma once

#include "engine/core/Color.h"

#include <functional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::ui {
class Text;
}

namespace game {

/// Ready-made interface effects over the recycle-bin pools ("FloatText", "Effect_Coin",
/// "Effect_RedPacket", "Prefect"), the panel manager's layers and the tweens. The game itself calls
/// none of them. Interface world space is screen pixels: world points are taken as such unless the
/// interface camera turns them into the screen first. A missing pool, layer or template part is
/// logged by the pools and the effect does nothing.
class UIHelper {
public:
    UIHelper() = delete;

    /// A floating text over `worldPos` in layer 1: colour `color`, fades out over 1 s while it rises
    /// by `offset`, then goes back to its pool.
    static void SpawnFloatText(const glm::vec3& worldPos, float offset, const engine::Color& color,
                               std::string_view floatString);
    /// The same in layer 2, on top of its siblings, every text set, no colour; the fade starts after
    /// 0.5 s, the rise takes 1.5 s.
    static void SpawnFloatTipText(const glm::vec3& worldPos, float offset, std::string_view floatString);
    /// `count` coins burst around `startWorldPoint` and fly to `worldPos`; the last coin started calls
    /// `endCall` when its flight ends. Nothing for `count` <= 0.
    static void SpawnBreakUpCoin(const glm::vec3& startWorldPoint, const glm::vec3& worldPos, int count,
                                 std::function<void()> endCall, int layer);
    /// The same with red packets flying to a screen point.
    static void SpawnBreakUpRedPacket(const glm::vec3& startWorldPoint, const glm::vec2& screenPoint,
                                      int count, std::function<void()> endCall, int layer);
    /// The "perfect" picture rises to local y 150 in layer 2 and fades out over 1 s.
    static void SpawnImageTip();
    /// The preferred width of `message` with the settings of `tex`, in design units.
    [[nodiscard]] static float CalculateLengthOfText(std::string_view message, engine::ui::Text& tex);

private:
    static void SpawnBurst(std::string_view poolName, const glm::vec3& start, const glm::vec3& target,
                           int count, std::function<void()> endCall, int layer);
};

}  // namespace game
