/*
 * Plays short interface effects on pooled copies and measures text. The text and picture effects
 * take a layer and the current world's tween manager, place a copy, and run FadeOut and
 * RiseAndReturn side by side; the second gives the copy back to its pool. SpawnBurst, to which
 * both break-up methods forward, instead runs one sequence per copy that ends with its return. A
 * copy may carry state from its last use, so the spawning code sets scale, position and, where it
 * fades, alpha anew.
 */
#include "game/ui/panels/UIHelper.h"

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/tool/pool/Pools.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIText.h"

#include <cmath>
#include <numbers>

namespace game {
namespace {

// Looked up on each call rather than kept, since the current world can change; callers must expect
// null.
engine::TweenManager* Tweens() {
    engine::World* world = engine::World::Current();
    return world != nullptr ? world->GetServices().tweens : nullptr;
}

/// The layer container `index` of the panel manager, or null.
engine::ui::RectTransform* Layer(std::size_t index) {
    UIManager* manager = UIManager::Instance();
    return manager != nullptr ? manager->UILayerRects[index].Get() : nullptr;
}

/// A copy of the pool `name` under `layer` with scale one at the local point of `worldPos`.
engine::GameObject* SpawnInLayer(std::string_view name, engine::ui::RectTransform& layer,
                                 const glm::vec3& worldPos, glm::vec2& local) {
    // Instance needs no null test here: the layer came from Layer, which returns null when there
    // is no manager. The caller gets the local point back as the start of the rise.
    local = UIManager::Instance()->WoldPosToRectTransformPos(worldPos, layer);
    engine::GameObject* copy = Pools::Spawn(name, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (copy == nullptr) {
        return nullptr;
    }
    copy->GetTransform().SetParent(&layer.GetTransform(), false);
    copy->GetTransform().SetLocalScale(glm::vec3(1.0f));
    if (auto* rect = copy->GetComponent<engine::ui::RectTransform>()) {
        // Pins both anchors to the parent's centre, so the anchored position is an offset from
        // there whatever anchors the template had.
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetAnchoredPosition(local);
    } else {
        copy->GetTransform().SetLocalPosition({local, 0.0f});
    }
    return copy;
}

/// Fades the copy's canvas group from 1 to 0 over `seconds` after `delay`.
void FadeOut(engine::TweenManager& tweens, engine::GameObject& copy, float seconds, float delay) {
    auto* group = copy.GetComponent<engine::ui::CanvasGroup>();
    if (group == nullptr) {
        return;
    }
    // The last use of this copy ended at alpha 0, so without this a reused copy would start
    // invisible.
    group->SetAlpha(1.0f);
    const engine::Ref<engine::ui::CanvasGroup> ref(group);
    tweens
        .Fade(
            engine::Ref<engine::GameObject>(&copy), [ref] { return ref ? ref->Alpha() : 0.0f; },
            [ref](float alpha) {
                if (ref) {
                    ref->SetAlpha(alpha);
                }
            },
            0.0f, seconds)
        .SetDelay(delay);
}

/// Moves the copy's anchored y from `from` to `to` over `seconds`, then gives it back.
void RiseAndReturn(engine::TweenManager& tweens, engine::GameObject& copy, float from, float to,
                   float seconds) {
    // Changes y alone and reads x afresh at each step, so the copy keeps its column. Completion
    // returns the copy to the pool, so any fade on it must end no later than the rise: the callers
    // pair a fade of 1 s with a rise of 1 s, or a 0.5 s delay plus 1 s with a rise of 1.5 s.
    const engine::Ref<engine::GameObject> ref(&copy);
    tweens
        .Value(ref, from, to, seconds,
               [ref](float y) {
                   if (ref) {
                       if (auto* rect = ref->GetComponent<engine::ui::RectTransform>()) {
                           rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
                       }
                   }
               })
        .OnComplete([ref] { Pools::Despawn(ref.Get()); });
}

}  // namespace

void UIHelper::SpawnFloatText(const glm::vec3& worldPos, float offset, const engine::Color& color,
                              std::string_view floatString) {
    engine::ui::RectTransform* layer = Layer(1);
    engine::TweenManager* tweens = Tweens();
    glm::vec2 local{0.0f};
    // Layer and tweens are tested before spawning: without tweens nothing would ever give the copy
    // back to its pool.
    engine::GameObject* copy =
        layer != nullptr && tweens != nullptr ? SpawnInLayer("FloatText", *layer, worldPos, local) : nullptr;
    if (copy == nullptr) {
        return;
    }
    if (auto* text = copy->GetComponentInChildren<UIText>(true)) {
        text->SetColor(color);
        text->SetText(std::string(floatString));
    }
    FadeOut(*tweens, *copy, 1.0f, 0.0f);
    // With a local y of 200 and an offset of 80 the text climbs from 200 to 280; a negative offset
    // makes it sink.
    RiseAndReturn(*tweens, *copy, local.y, local.y + offset, 1.0f);
}

void UIHelper::SpawnFloatTipText(const glm::vec3& worldPos, float offset, std::string_view floatString) {
    engine::ui::RectTransform* layer = Layer(2);
    engine::TweenManager* tweens = Tweens();
    glm::vec2 local{0.0f};
    engine::GameObject* copy =
        layer != nullptr && tweens != nullptr ? SpawnInLayer("FloatText", *layer, worldPos, local) : nullptr;
    if (copy == nullptr) {
        return;
    }
    // Siblings draw in order, so the last one lies on top of tips that are still showing.
    copy->GetTransform().SetAsLastSibling();
    for (UIText* text : copy->GetComponentsInChildren<UIText>(true)) {
        text->SetText(std::string(floatString));
    }
    // The text stays fully visible for 0.5 s and fades over the next 1 s, which ends together with
    // the 1.5 s rise.
    FadeOut(*tweens, *copy, 1.0f, 0.5f);
    RiseAndReturn(*tweens, *copy, local.y, local.y + offset, 1.5f);
}

// Scatters copies around the start, holds them there, then sends each to the target on its own
// sequence. The whole trip takes 0.2 + 0.5 + 0.3 to 0.6 s, so between 1.0 and 1.3 s. The copies
// differ in flight time, so some may still be on their way when endCall runs.
void UIHelper::SpawnBurst(std::string_view poolName, const glm::vec3& start, const glm::vec3& target,
                          int count, std::function<void()> endCall, int layer) {
    engine::World* world = engine::World::Current();
    engine::TweenManager* tweens = Tweens();
    if (count <= 0 || world == nullptr || tweens == nullptr) {
        return;
    }
    engine::ui::RectTransform* parent = Layer(3);
    // Drops the depth of the start point; both public callers pass a target with z 0 too, so the
    // flight stays in one plane.
    const glm::vec3 from(start.x, start.y, 0.0f);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* coin = Pools::Spawn(poolName, from, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (coin == nullptr) {
            continue;
        }
        // Interface copies draw only under a canvas: the top layer holds them.
        if (parent != nullptr) {
            coin->GetTransform().SetParent(&parent->GetTransform(), true);
        }
        auto& random = world->GetRandom();
        // Set on every spawn because the pool may hand out a copy scaled by an earlier burst: a
        // burst of 5 uses 0.7, other counts use 1.
        coin->GetTransform().SetLocalScale(glm::vec3(count == 5 ? 0.7f : 1.0f));
        coin->GetTransform().SetPosition(from);
        coin->GetTransform().SetEulerAngles({0.0f, 0.0f, random.Range(0.0f, 360.0f)});
        (void)layer;  // sorting order of a sprite renderer: interface copies draw in sibling order
        const float angle = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        // The square root spreads the points evenly over the disc instead of crowding its centre.
        // A draw of 0.25 gives 0.5 * 1.2 = 0.6, so a quarter of the draws fall within half the
        // radius, which covers a quarter of the area.
        const float radius = std::sqrt(random.Range(0.0f, 1.0f)) * 1.2f;
        const glm::vec3 scatter = from + glm::vec3(std::cos(angle), std::sin(angle), 0.0f) * radius;
        const engine::Ref<engine::GameObject> ref(coin);
        // Only the copy with the highest index carries the end call, so it runs at most once per
        // burst.
        const bool last = i == count - 1;
        auto sequence = tweens->NewSequence();
        sequence.Append(tweens->Move(coin->GetTransform(), scatter, 0.2f));
        sequence.AppendInterval(0.5f);
        sequence.Append(tweens->Move(coin->GetTransform(), target, random.Range(0.3f, 0.6f)));
        sequence.AppendCallback([ref, last, endCall] {
            // The copy goes back before endCall runs, so a callback that starts another burst can
            // already reuse it.
            Pools::Despawn(ref.Get());
            if (last && endCall) {
                endCall();
            }
        });
    }
}

void UIHelper::SpawnBreakUpCoin(const glm::vec3& startWorldPoint, const glm::vec3& worldPos, int count,
                                std::function<void()> endCall, int layer) {
    SpawnBurst("Effect_Coin", startWorldPoint, {worldPos.x, worldPos.y, 0.0f}, count, std::move(endCall),
               layer);
}

void UIHelper::SpawnBreakUpRedPacket(const glm::vec3& startWorldPoint, const glm::vec2& screenPoint,
                                     int count, std::function<void()> endCall, int layer) {
    // Interface world space is screen pixels, so the screen point is the target as it stands.
    SpawnBurst("Effect_RedPacket", startWorldPoint, {screenPoint.x, screenPoint.y, 0.0f}, count,
               std::move(endCall), layer);
}

void UIHelper::SpawnImageTip() {
    engine::ui::RectTransform* layer = Layer(2);
    engine::TweenManager* tweens = Tweens();
    engine::World* world = engine::World::Current();
    if (layer == nullptr || tweens == nullptr || world == nullptr) {
        return;
    }
    engine::GameObject* copy = Pools::Spawn("Prefect", glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (copy == nullptr) {
        return;
    }
    // Unlike the floating texts there is no world point to convert: the copy starts at the layer's
    // centre.
    copy->GetTransform().SetParent(&layer->GetTransform(), false);
    copy->GetTransform().SetLocalScale(glm::vec3(1.0f));
    if (auto* rect = copy->GetComponent<engine::ui::RectTransform>()) {
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    if (auto* image = copy->GetComponentInChildren<engine::ui::Image>(true)) {
        if (engine::Resources* resources = world->GetServices().resources) {
            // The picture is set on each spawn, and the native size is taken after it because the
            // size follows from the sprite.
            image->SetSprite(resources->Load<engine::ui::Sprite>("UI/Atlas/main/perfect_en"));
            image->SetNativeSize();
        }
    }
    FadeOut(*tweens, *copy, 1.0f, 0.0f);
    // Starts at y 0, as placed above, and lasts as long as the fade, so the copy is fully
    // transparent when it returns to the pool.
    RiseAndReturn(*tweens, *copy, 0.0f, 150.0f, 1.0f);
}

// Measures by putting the message into the given text for a moment, so font, size and style are
// those of that text. The old string is held as a copy, because SetText replaces the original, and
// is put back before returning; the text therefore changes twice during a call.
float UIHelper::CalculateLengthOfText(std::string_view message, engine::ui::Text& tex) {
    const std::string shown = tex.GetText();
    tex.SetText(std::string(message));
    const float width = tex.PreferredWidth();
    tex.SetText(shown);
    return width;
}

}  // namespace game
