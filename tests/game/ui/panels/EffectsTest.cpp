/*
 * Runs two pooled effects, the coin burst and the floating text, inside the fully booted game.
 * Each test spawns through UIHelper, finds the live copies by name among the children of a UI
 * layer, and steps frames of 1/60 s. The bin's spawned count then tells whether the copies have
 * gone back.
 */
#include "GameScreens.h"

#include "engine/ui/CanvasGroup.h"
#include "game/tool/pool/Pools.h"
#include "game/ui/UIText.h"
#include "game/ui/panels/UIHelper.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using testing::GameScreens;

class Effects : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.Ready());
        ASSERT_TRUE(game.ToStartScreen());
    }
    static Pool& Bin(std::string_view name) { return *Pools::Instance()->FindBin(name); }
    /// The shown copies of a bin under the top layer.
    std::vector<engine::GameObject*> Shown(std::string_view name) {
        std::vector<engine::GameObject*> shown;
        for (engine::Transform* child : game.Manager().UILayers[3]->GetTransform().Children()) {
            // Inactive children with the same name are left out; counting them would upset the
            // size check after a spawn.
            if (child->GetGameObject().Name() == name && child->GetGameObject().ActiveSelf()) {
                shown.push_back(&child->GetGameObject());
            }
        }
        return shown;
    }
    GameScreens game{"effects"};
};

TEST_F(Effects, ACoinBurstFliesItsCoinsAndCallsTheEndOnceAfterTheLast) {
    int ended = 0;
    UIHelper::SpawnBreakUpCoin(
        {100, 100, 0}, {400, 800, 0}, 3, [&ended] { ++ended; }, 0);
    EXPECT_EQ(Bin("Effect_Coin").SpawnedCount(), 3);
    const auto coins = Shown("Effect_Coin");
    ASSERT_EQ(coins.size(), 3u);
    for (const engine::GameObject* coin : coins) {
        EXPECT_EQ(coin->GetTransform().LocalScale(), glm::vec3(1.0f));
    }
    game.Frames(36);  // 0.6 s: scattered, waiting
    EXPECT_EQ(ended, 0);
    // 36 + 60 frames make 1.6 s, 0.3 s past the 1.3 s the burst needs.
    game.Frames(60);  // past 0.2 + 0.5 + 0.6 s
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Bin("Effect_Coin").SpawnedCount(), 0) << "every coin went back to its bin";

    UIHelper::SpawnBreakUpCoin({100, 100, 0}, {400, 800, 0}, 5, nullptr, 0);
    for (const engine::GameObject* coin : Shown("Effect_Coin")) {
        EXPECT_EQ(coin->GetTransform().LocalScale(), glm::vec3(0.7f)) << "a burst of exactly five is smaller";
    }
    // The burst of five has no callback, so only this empty burst could raise the count. It must
    // stay at 1: no coins, no end call.
    UIHelper::SpawnBreakUpCoin(
        {100, 100, 0}, {400, 800, 0}, 0, [&ended] { ++ended; }, 0);
    game.Frames(90);
    EXPECT_EQ(ended, 1);
}

TEST_F(Effects, AFloatingTextRisesFadesAndGoesBack) {
    UIHelper::SpawnFloatText({270, 480, 0}, 120, engine::Color{1, 0, 0, 1}, "+25");
    ASSERT_EQ(Bin("FloatText").SpawnedCount(), 1);
    engine::GameObject* copy = nullptr;
    // The text lives in layer 1, while Shown searches layer 3, hence the separate walk.
    for (engine::Transform* child : game.Manager().UILayers[1]->GetTransform().Children()) {
        if (child->GetGameObject().Name() == "FloatText" && child->GetGameObject().ActiveSelf()) {
            copy = &child->GetGameObject();
        }
    }
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponentInChildren<UIText>()->GetText(), "+25");
    const float startY = copy->GetComponent<engine::ui::RectTransform>()->AnchoredPosition().y;
    game.Frames(30);
    EXPECT_GT(copy->GetComponent<engine::ui::RectTransform>()->AnchoredPosition().y, startY);
    EXPECT_LT(copy->GetComponent<engine::ui::CanvasGroup>()->Alpha(), 1.0f);
    // 65 frames in all, about 1.08 s, cover the text's whole life.
    game.Frames(35);
    EXPECT_EQ(Bin("FloatText").SpawnedCount(), 0);
}

}  // namespace
}  // namespace game
