// The general tools of HelperFunc that reach into the scene: layers, animator events, sorting
// orders, camera captures and visibility tests.
#include "game/ui/HelperFunc.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraCapture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/flow/Logger.h"

#include <array>
#include <cmath>
#include <cstring>

namespace game {
namespace {

/// Every transition of `controller`, those from any state first, each list in its order.
std::vector<engine::AnimatorTransition> AllTransitions(const engine::AnimatorController& controller) {
    // The controller's constructor takes one flat list, whereas the getters hand transitions out
    // per source state, so the list is put together again here.
    std::vector<engine::AnimatorTransition> transitions = controller.AnyStateTransitions();
    for (std::size_t state = 0; state < controller.States().size(); ++state) {
        const auto& from = controller.TransitionsFrom(static_cast<int>(state));
        transitions.insert(transitions.end(), from.begin(), from.end());
    }
    return transitions;
}

/// A copy of the animator's controller whose clip `clip` is replaced by `edited` in every state that
/// plays it; the animator starts over with the copy.
void UseEditedClip(engine::Animator& animator, const engine::AnimationClip* clip,
                   const std::shared_ptr<const engine::AnimationClip>& edited) {
    // This reference points into the controller about to be replaced, so everything needed from it
    // is read before SetController and nothing afterwards.
    const engine::AnimatorController& controller = *animator.Controller();
    std::vector<engine::AnimatorState> states = controller.States();
    for (auto& state : states) {
        // Clips are matched by identity, not by name: states sharing this clip all get the edited
        // one, while a different clip of the same name stays. States are changed in place, so
        // their order and indices still fit the transitions.
        if (state.clip.get() == clip) {
            state.clip = edited;
        }
    }
    animator.SetController(std::make_shared<engine::AnimatorController>(
        std::move(states), AllTransitions(controller), controller.Triggers(), controller.DefaultState()));
    animator.Rebind();
}

/// The pixels of `rect` (x, y from the bottom-left, width, height) of `picture` (rows from the top)
/// as a texture of the rectangle's size; pixels beyond the picture stay transparent black.
std::shared_ptr<engine::Texture> CutOut(const engine::Image& picture, int x, int y, int width, int height) {
    // Four bytes per pixel, all zero at first; pixels skipped below keep that value.
    engine::Image part{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) *
                                                                 static_cast<std::size_t>(height) * 4u)};
    for (int row = 0; row < height; ++row) {
        // The rectangle counts y from the bottom, the picture counts rows from the top. With a
        // picture 1080 high, y 100 and height 200, row 0 reads source row 780 and row 199 reads
        // 979.
        const int sourceRow = picture.height - (y + height) + row;  // rect rows from the top
        // Negative means the rectangle reaches above the picture; a value of at least the height
        // means it reaches below.
        if (sourceRow < 0 || sourceRow >= picture.height) {
            continue;
        }
        for (int column = 0; column < width; ++column) {
            const int sourceColumn = x + column;
            if (sourceColumn < 0 || sourceColumn >= picture.width) {
                continue;
            }
            std::memcpy(&part.pixels[(static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                                      static_cast<std::size_t>(column)) *
                                     4u],
                        &picture.pixels[(static_cast<std::size_t>(sourceRow) *
                                             static_cast<std::size_t>(picture.width) +
                                         static_cast<std::size_t>(sourceColumn)) *
                                        4u],
                        4);
        }
    }
    return std::make_shared<engine::Texture>(std::move(part));
}

// Gives the active capture service, or null after logging an error that names the calling
// operation.
engine::CameraCapture* Capturer(std::string_view operation) {
    engine::CameraCapture* capture = engine::CameraCapture::Current();
    if (capture == nullptr) {
        Logger::LogError("{}: nothing draws, so there is nothing to capture", operation);
    }
    return capture;
}

// Prefers the size in the world's services when both sides are positive, then that of the
// interface system, then 0 x 0. With 0 x 0 every rectangle given to CaptureScreen counts as a
// miss.
glm::ivec2 ScreenSize(engine::World& world) {
    const auto& services = world.GetServices();
    if (services.screenWidth > 0 && services.screenHeight > 0) {
        return {services.screenWidth, services.screenHeight};
    }
    return services.ui != nullptr ? services.ui->ScreenSize() : glm::ivec2(0);
}

}  // namespace

std::map<std::string, std::any> HelperFunc::ToObjects(const std::map<std::string, std::string>& dic) {
    std::map<std::string, std::any> objects;
    for (const auto& [key, value] : dic) {
        // Each value is held as a std::string, so a reader must any_cast to exactly that type.
        objects.emplace(key, value);
    }
    return objects;
}

void HelperFunc::ChangeLayer(engine::GameObject* go, std::string_view layerName) {
    if (go == nullptr) {
        Logger::LogError("ChangeLayer ChangeLayer go is null!");
        return;
    }
    // The name is resolved before anything is touched, so an unknown one leaves the whole
    // hierarchy as it was.
    const int layer = engine::LayerMask::NameToLayer(layerName);
    if (layer < 0) {
        Logger::LogError("ChangeLayer: no layer is named '{}'", layerName);
        return;
    }
    go->SetLayer(layer);
    CollectChildren(go->GetTransform(), [layer](engine::GameObject& child) { child.SetLayer(layer); });
}

bool HelperFunc::AddAnimationEvent(engine::Animator* animator, std::string_view clipName,
                                   std::string_view eventFunctionName, float time, std::string_view data) {
    if (animator == nullptr || !animator->Controller()) {
        Logger::LogError("AddAnimationEvent: no animator or no controller for the clip '{}'", clipName);
        return false;
    }
    // Only the first match in state order is edited; states without a clip are passed over.
    for (const auto& state : animator->Controller()->States()) {
        if (!state.clip || state.clip->Name() != clipName) {
            continue;
        }
        std::vector<engine::ClipEvent> events = state.clip->Events();
        // The time is a fraction of the clip: 0.5 on a clip of length 2 puts the event at 1. It is
        // not clamped, so a value above 1 lands past the end.
        events.push_back({time * state.clip->Length(), std::string(eventFunctionName), std::string(data)});
        UseEditedClip(*animator, state.clip.get(), state.clip->WithEvents(std::move(events)));
        // The walk must stop here, because the states it runs over belong to the controller that
        // was just replaced.
        return true;
    }
    Logger::LogError("AddAnimationEvent: the animator on '{}' has no clip named '{}'",
                     animator->GetGameObject().Name(), clipName);
    return false;
}

// Works on a copy of the states and swaps the controller once at the end. Unlike
// AddAnimationEvent, it returns without a log line when there is no animator or controller.
void HelperFunc::CleanAllAnimatorEvent(engine::Animator* animator) {
    if (animator == nullptr || !animator->Controller()) {
        return;
    }
    const engine::AnimatorController& controller = *animator->Controller();
    std::vector<engine::AnimatorState> states = controller.States();
    // One bare copy per clip, so states that shared a clip still share one.
    std::vector<std::pair<const engine::AnimationClip*, std::shared_ptr<const engine::AnimationClip>>> bare;
    for (auto& state : states) {
        if (!state.clip || state.clip->Events().empty()) {
            continue;
        }
        auto found = std::find_if(bare.begin(), bare.end(),
                                  [&state](const auto& entry) { return entry.first == state.clip.get(); });
        if (found == bare.end()) {
            bare.emplace_back(state.clip.get(), state.clip->WithEvents({}));
            found = bare.end() - 1;
        }
        // The old controller still holds the original clips until SetController, so the raw
        // pointers used as keys stay valid while the copied states let go of theirs.
        state.clip = found->second;
    }
    // No clip had events, so the animator keeps its controller and is not restarted for nothing.
    if (bare.empty()) {
        return;
    }
    animator->SetController(std::make_shared<engine::AnimatorController>(
        std::move(states), AllTransitions(controller), controller.Triggers(), controller.DefaultState()));
    animator->Rebind();
}

int HelperFunc::GetCurOrder(const engine::Transform* tr) {
    const auto* canvas = tr != nullptr ? tr->GetGameObject().GetComponent<engine::ui::Canvas>() : nullptr;
    // A result of 0 can mean a canvas of order 0 as well as no canvas or no object.
    return canvas != nullptr ? canvas->SortingOrder() : 0;
}

int HelperFunc::GetCurOrder(const engine::GameObject* go) {
    return GetCurOrder(go != nullptr ? &go->GetTransform() : nullptr);
}

void HelperFunc::SetOrder(engine::Transform* trans, int order) {
    if (trans == nullptr) {
        return;
    }
    if (auto* canvas = trans->GetGameObject().GetComponent<engine::ui::Canvas>()) {
        canvas->SetSortingOrder(order);
    }
}

void HelperFunc::SetOrder(engine::GameObject* go, int order) {
    SetOrder(go != nullptr ? &go->GetTransform() : nullptr, order);
}

void HelperFunc::SetChildsOrder(engine::Transform* trans, int order) {
    if (trans == nullptr) {
        return;
    }
    // The object itself is set separately from its descendants. They all get the same order, not
    // an offset from their current one, and those without a canvas are left alone by SetOrder.
    SetOrder(trans, order);
    CollectChildren(*trans, [order](engine::GameObject& child) { SetOrder(&child, order); });
}

void HelperFunc::SetChildsOrder(engine::GameObject* go, int order) {
    SetChildsOrder(go != nullptr ? &go->GetTransform() : nullptr, order);
}

// Draws the camera at full screen size and cuts the rectangle out afterwards. All checks come
// before the camera is enabled, so a call rejected by them leaves its state untouched.
std::shared_ptr<engine::Texture> HelperFunc::CaptureScreen(engine::Camera* came, glm::vec4 r) {
    if (came == nullptr) {
        Logger::LogError("CaptureScreen: no camera");
        return nullptr;
    }
    engine::CameraCapture* capture = Capturer("CaptureScreen");
    if (capture == nullptr) {
        return nullptr;
    }
    engine::World& world = came->GetGameObject().GetWorld();
    const glm::ivec2 screen = ScreenSize(world);
    // The rectangle cut to the screen, in whole pixels.
    const int x0 = std::max(0, static_cast<int>(std::floor(r.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(r.y)));
    // Rounding the start down and the end up keeps partly covered pixels: x 10.4 with width 20.2
    // gives columns 10 up to but excluding 31, 21 in all.
    const int x1 = std::min(screen.x, static_cast<int>(std::ceil(r.x + r.z)));
    const int y1 = std::min(screen.y, static_cast<int>(std::ceil(r.y + r.w)));
    if (x1 <= x0 || y1 <= y0) {
        Logger::LogError("CaptureScreen: the rectangle ({}, {}, {}, {}) misses the {} x {} screen", r.x, r.y,
                         r.z, r.w, screen.x, screen.y);
        return nullptr;
    }
    came->SetEnabled(true);
    std::array<engine::Camera*, 1> cameras{came};
    const auto picture = capture->RenderCameras(world, cameras, screen.x, screen.y);
    // The camera ends up disabled even if it was enabled before the call, and also when no picture
    // came back.
    came->SetEnabled(false);
    if (!picture) {
        return nullptr;
    }
    return CutOut(*picture, x0, y0, x1 - x0, y1 - y0);
}

std::shared_ptr<engine::Texture> HelperFunc::CaptureCamera(engine::Camera* camera, engine::Camera* camera2,
                                                           glm::vec4 rect) {
    // Either camera can supply the world to draw, so one of the two is enough.
    engine::Camera* any = camera != nullptr ? camera : camera2;
    // Sizes are rounded to the nearest pixel; one that rounds to 0, such as 0.4, is refused below
    // like a negative one.
    const int width = static_cast<int>(std::lround(rect.z));
    const int height = static_cast<int>(std::lround(rect.w));
    if (any == nullptr || width <= 0 || height <= 0) {
        Logger::LogError("CaptureCamera: no camera, or an empty rectangle ({} x {})", rect.z, rect.w);
        return nullptr;
    }
    engine::CameraCapture* capture = Capturer("CaptureCamera");
    if (capture == nullptr) {
        return nullptr;
    }
    std::vector<engine::Camera*> cameras;
    // The list order is the drawing order, so camera2 has to come before camera. Neither camera's
    // enabled state is changed here.
    for (engine::Camera* each : {camera2, camera}) {
        if (each != nullptr) {
            cameras.push_back(each);
        }
    }
    const auto picture = capture->RenderCameras(any->GetGameObject().GetWorld(), cameras, width, height);
    if (!picture) {
        return nullptr;
    }
    // The target is only as large as the rectangle, yet x and y still shift the cut. For width
    // 200, x 0 copies every column, while x 50 copies source columns 50 to 199 and leaves the last
    // 50 transparent.
    return CutOut(*picture, static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)), width,
                  height);
}

bool HelperFunc::IsInView(const glm::vec3& worldPos) {
    const engine::World* world = engine::World::Current();
    const engine::Camera* camera = world != nullptr ? engine::Camera::Main(*world) : nullptr;
    if (camera == nullptr) {
        return false;
    }
    const glm::vec3 viewport = camera->WorldToViewportPoint(worldPos);
    // The depth test is needed because a point behind the camera can also project into the 0 to 1
    // range. The edges count as visible, and nothing checks whether other objects cover the point.
    return viewport.z > 0.0f && viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f &&
           viewport.y <= 1.0f;
}

// Tests only the object's position, not its extent: an object that reaches into the screen from a
// position outside it gives false.
bool HelperFunc::IsInScreen(const engine::Transform* trans) {
    if (trans == nullptr || !trans->GetGameObject().ActiveInHierarchy()) {
        return false;
    }
    engine::World& world = trans->GetGameObject().GetWorld();
    const glm::vec2 screen(ScreenSize(world));
    // Already in pixels for an object with a RectTransform; for others it is replaced by the
    // projected point below.
    glm::vec2 point(trans->Position());
    if (trans->GetGameObject().GetComponent<engine::ui::RectTransform>() == nullptr) {
        const engine::Camera* camera = engine::Camera::Main(world);
        if (camera == nullptr) {
            return false;
        }
        const glm::vec3 viewport = camera->WorldToViewportPoint(trans->Position());
        if (viewport.z <= 0.0f) {
            return false;
        }
        // Scales the viewport fraction to pixels: (0.5, 0.25) on a 1920 x 1080 screen becomes
        // (960, 270), which allows the same bounds test for both kinds of object.
        point = glm::vec2(viewport) * screen;
    }
    return point.x >= 0.0f && point.x <= screen.x && point.y >= 0.0f && point.y <= screen.y;
}

}  // namespace game
