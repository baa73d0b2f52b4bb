#include "game/crowd/VoxelPlayer.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SphereSet.h"
#include "game/crowd/BallScene.h"
#include "game/crowd/BodyPartFly.h"
#include "game/crowd/CrowdRandom.h"
#include "game/crowd/VoxelAnimator.h"
#include "game/crowd/VoxelPlayerMgr.h"
#include "game/crowd/VoxelRole.h"
#include "game/crowd/VoxelVehicle.h"
#include "game/crowd/VoxelWeapon.h"
#include "game/tool/pool/ObjPools.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace game {
namespace {

/// Four floats in one register, for sums over glm's columns that the compiler would do lane by lane.
using Lanes = float __attribute__((vector_size(16)));

template <class Four>
Lanes Load(const Four& four) {
    static_assert(sizeof(Four) == sizeof(Lanes));
    Lanes lanes;
    std::memcpy(&lanes, &four, sizeof(lanes));
    return lanes;
}

/// Seconds a let-go ball tumbles before it goes back to the pool.
constexpr float kTumbleTime = 3.0f;

void SitInSlot(BodyPartFly* fly) {
    if (fly == nullptr) {
        return;
    }
    if (auto* collider = fly->BallCollider()) {
        collider->SetIsTrigger(true);
    }
    // A ball in its slot has no rigid body: a kinematic one would still be posed from its transform
    // at every physics step, which for thousands of balls costs more than the rest of the crowd's
    // frame. The trigger collider moves with the ball all the same. A ball that was flung off keeps
    // the body it was given (`GetOrAddBody`) until it sits in a slot again.
    fly->DropBody();
}

void LetGo(engine::GameObject& ball) {
    DetachToPoolScene(ball);
    if (auto* fly = ball.GetComponent<BodyPartFly>()) {
        if (auto* collider = fly->BallCollider()) {
            collider->SetIsTrigger(false);
        }
    }
}

}  // namespace

void VoxelPlayer::ReadFields(engine::FieldReader& reader) {
    reader.Read("_voxelRole", _voxelRole);
    reader.Read("_voxelVehicle", _voxelVehicle);
    reader.Read("_voxelAnimator", _voxelAnimator);
    reader.Read("_voxelWeapon", _voxelWeapon);
    reader.Read("_weaponCount", _weaponCount);
}

void VoxelPlayer::Initi(std::function<void()> removeAction) {
    _removeAction = std::move(removeAction);
    // Balls still held point into the arrays about to be rebuilt.
    for (std::size_t k = 0; k < _drawn.size(); ++k) {
        UnshowBall(static_cast<int>(k));
    }
    _posList.clear();
    int roleSlots = 0;
    int vehicleSlots = 0;
    if (auto* role = _voxelRole.Get()) {
        role->Initi();
        _posList.insert(_posList.end(), role->PosList().begin(), role->PosList().end());
        roleSlots = static_cast<int>(role->PosList().size());
    }
    if (auto* vehicle = _voxelVehicle.Get()) {
        vehicle->Initi();
        _posList.insert(_posList.end(), vehicle->PosList().begin(), vehicle->PosList().end());
        vehicleSlots = static_cast<int>(vehicle->PosList().size());
    }
    if (auto* weapon = _voxelWeapon.Get(); weapon && _weaponCount > 0) {
        weapon->Initi(_weaponCount);
        const int positions = static_cast<int>(weapon->AllPos().size());
        for (int i = 0; i < positions; ++i) {
            _posList.push_back(weapon->GetBodyPart(i));
        }
    }
    _soltBools.assign(_posList.size(), false);
    _allObjects.assign(_posList.size(), nullptr);
    _held = 0;
    BuildFillOrder(roleSlots, vehicleSlots);
    _top = 0.0f;
    if (!_posList.empty()) {
        const engine::Transform* parent = GetTransform().Parent();
        const float base = parent != nullptr ? parent->Position().y : 0.0f;
        float highest = _posList.front().WorldPos.y;
        for (const BodyPartPos& slot : _posList) {
            highest = std::max(highest, slot.WorldPos.y);
        }
        _top = highest + 0.5f * Scale - base;  // the template ball's radius at its scale
    }

    _bones.clear();
    _boneRuns.clear();
    _slotBone.resize(_posList.size());
    for (std::size_t k = 0; k < _posList.size(); ++k) {
        // Slots come grouped by bone: the last bone is nearly always the one.
        engine::Transform* bone = _posList[k].Parent;
        if (_bones.empty() || _bones.back() != bone) {
            const auto it = std::find(_bones.begin(), _bones.end(), bone);
            _slotBone[k] = static_cast<int>(it - _bones.begin());
            if (it == _bones.end()) {
                _bones.push_back(bone);
            }
        } else {
            _slotBone[k] = static_cast<int>(_bones.size()) - 1;
        }
        if (_boneRuns.empty() || _boneRuns.back().bone != _slotBone[k]) {
            _boneRuns.push_back({_slotBone[k], k, k + 1});
        } else {
            _boneRuns.back().end = k + 1;
        }
    }
    _boneMatrices.resize(_bones.size());
    _boneRadii.resize(_bones.size());
    _triggerBones.resize(_bones.size());
    _triggerScales.resize(_bones.size());
    _local.assign(_posList.size(), glm::vec3(0.0f));
    _gliding.assign(_posList.size(), 0);
    _glides.assign(_posList.size(), SlotGlide{});
    _glideBalls.assign(_posList.size(), nullptr);
    _glidesEnded.assign(_posList.size(), 0);
    _glideCount = 0;
    _drawn.assign(_posList.size(), 0);
    _bound.assign(_posList.size(), 0);
    _triggerSlots.assign(_posList.size(), glm::vec4(0.0f, 0.0f, 0.0f, -1.0f));
    _spheres.clear();
    _spheres.reserve(_posList.size());
    auto* set = _sphereSet.Get();
    if (set == nullptr) {
        set = GetGameObject().GetComponent<engine::SphereSet>();
    }
    if (set == nullptr) {
        set = &GetGameObject().AddComponent<engine::SphereSet>();
    }
    _sphereSet = engine::Ref<engine::SphereSet>(set);
    // Made as the renderer gathers the frame: as fresh as the bones it reads.
    set->SetSource([this] {
        UpdateSpheres();
        return Spheres();
    });
}

void VoxelPlayer::BeginSlotGlide(int slot, BodyPartFly& ball, const glm::vec3& target, float lerpSpeed) {
    const auto k = static_cast<std::size_t>(slot);
    if (_gliding[k] == 0) {
        ++_glideCount;
    }
    _gliding[k] = 1;
    _glides[k] = SlotGlide{target, lerpSpeed};
    _glideBalls[k] = &ball;
}

void VoxelPlayer::EndSlotGlide(int slot) {
    const auto k = static_cast<std::size_t>(slot);
    if (k < _gliding.size() && _gliding[k] != 0) {
        _gliding[k] = 0;
        _glideBalls[k] = nullptr;
        --_glideCount;
    }
}

void VoxelPlayer::Update() {
    if (_glideCount > 0) {
        StepGlides(GetWorld().GetTime().DeltaTime());
    }
}

void VoxelPlayer::StepGlides(float seconds) {
    // One pass in slot order over packed arrays, with no call in it: the glides that end are listed
    // and ended after it, in the same order (ending one touches no other slot's glide). The ball's
    // own objects are touched only when its glide ends.
    const std::size_t slots = _gliding.size();
    const std::uint8_t* gliding = _gliding.data();
    const SlotGlide* glides = _glides.data();
    glm::vec3* locals = _local.data();
    std::uint32_t* ended = _glidesEnded.data();
    std::size_t endedCount = 0;
    int left = _glideCount;
    for (std::size_t k = 0; k < slots && left > 0; ++k) {
        if (gliding[k] == 0) {
            continue;
        }
        --left;
        const SlotGlide& glide = glides[k];
        const float factor = std::min(seconds * glide.lerpSpeed, 1.0f);
        // glm::mix and glm::dot, lane by lane in the same order (the fourth lane is the speed).
        glm::vec3& slot = locals[k];
        const Lanes target = Load(glide);
        const Lanes local = Lanes{slot.x, slot.y, slot.z, 0.0f} * (1.0f - factor) + target * factor;
        slot = glm::vec3(local[0], local[1], local[2]);
        const Lanes offset = local - target;
        const Lanes square = offset * offset;
        ended[endedCount] = static_cast<std::uint32_t>(k);
        endedCount += (square[0] + square[1]) + square[2] < BodyPartFly::GlideEnd ? 1 : 0;
    }
    for (std::size_t i = 0; i < endedCount; ++i) {
        const std::size_t k = ended[i];
        // Stops where it is, without snapping onto the slot.
        BodyPartFly& ball = *_glideBalls[k];
        ball._offset = _local[k] - _glides[k].target;
        ball.StopFlying();  // ends the slot's glide
    }
}

void VoxelPlayer::OnDestroy() {
    for (std::size_t k = 0; k < _gliding.size(); ++k) {
        if (_gliding[k] != 0) {
            _glideBalls[k]->ForgetSlotGlide();
            _glideBalls[k] = nullptr;
            _gliding[k] = 0;
        }
    }
    _glideCount = 0;
    // The bones may go before this object is freed: no trigger pass may read them from here on.
    UnbindTriggerSpheres();
    if (auto* set = _sphereSet.Get()) {
        set->SetSource(nullptr);
    }
}

void VoxelPlayer::ShowBall(engine::GameObject& ball, int slot) {
    const auto k = static_cast<std::size_t>(slot);
    _local[k] = ball.GetTransform().LocalPosition();
    _drawn[k] = 1;
    auto* fly = ball.GetComponent<BodyPartFly>();
    if (fly == nullptr) {
        return;
    }
    fly->SetHolder(this, slot, &_local[k]);
    if (auto* collider = fly->BallCollider();
        collider != nullptr && collider->PhysicsLink().physics != nullptr) {
        _bound[k] = Waiting;
        _triggerSlots[k].w = -1.0f;
        collider->PhysicsLink().physics->SetTriggerSpheres(*collider, this, static_cast<std::uint32_t>(slot));
    }
    if (auto* renderer = fly->Renderer()) {
        if (auto* set = _sphereSet.Get()) {
            if (renderer->GetMesh() && set->GetMesh() != renderer->GetMesh()) {
                set->SetMesh(renderer->GetMesh());
                _meshRadius = renderer->GetMesh()->BoundingRadius();
            }
            if (set->SharedMaterial() != renderer->SharedMaterial()) {
                set->SetSharedMaterial(renderer->SharedMaterial());
            }
        }
        renderer->SetEnabled(false);
    }
}

void VoxelPlayer::UnshowBall(int slot) {
    const auto k = static_cast<std::size_t>(slot);
    if (k >= _drawn.size() || _drawn[k] == 0) {
        return;
    }
    _drawn[k] = 0;
    engine::GameObject* ball = _allObjects[k];
    auto* fly = ball != nullptr ? ball->GetComponent<BodyPartFly>() : nullptr;
    // A ball another figure has taken over stays drawn by that figure.
    if (fly == nullptr || fly->Holder() != this) {
        return;
    }
    fly->SetHolder(this, slot, nullptr);
    if (_bound[k] != Unbound) {
        _bound[k] = Unbound;
        if (auto* collider = fly->BallCollider();
            collider != nullptr && collider->PhysicsLink().physics != nullptr) {
            collider->PhysicsLink().physics->SetTriggerSpheres(*collider, nullptr, 0);
        }
    }
    if (auto* renderer = fly->Renderer()) {
        renderer->SetEnabled(true);
    }
}

void VoxelPlayer::StopDrawing(int slot) {
    UnshowBall(slot);
}

void VoxelPlayer::UpdateSpheres() {
    for (std::size_t b = 0; b < _bones.size(); ++b) {
        const glm::mat4& m = _bones[b]->LocalToWorldMatrix();
        _boneMatrices[b] = m;
        // A ball's world scale as its own transform would give it: its uniform local scale under the bone.
        _boneRadii[b] = _meshRadius *
                        std::max({glm::length(glm::vec3(m[0]) * Scale), glm::length(glm::vec3(m[1]) * Scale),
                                  glm::length(glm::vec3(m[2]) * Scale)});
    }
    // Sized once for every slot and cut to the drawn ones after: no capacity check per ball.
    const std::size_t slots = _drawn.size();
    _spheres.resize(slots);
    glm::vec4* out = _spheres.data();
    const std::uint8_t* drawn = _drawn.data();
    const glm::vec3* locals = _local.data();
    // Bone by bone over its run of slots, its columns held in registers.
    for (const BoneRun& run : _boneRuns) {
        const glm::mat4& m = _boneMatrices[static_cast<std::size_t>(run.bone)];
        const Lanes c0 = Load(m[0]);
        const Lanes c1 = Load(m[1]);
        const Lanes c2 = Load(m[2]);
        const Lanes c3 = Load(m[3]);
        const float radius = _boneRadii[static_cast<std::size_t>(run.bone)];
        for (std::size_t k = run.first; k < run.end; ++k) {
            if (drawn[k] == 0) {
                continue;
            }
            const glm::vec3& p = locals[k];
            // Summed as glm's matrix product sums, so the sphere keeps the transform's bits; four
            // lanes at once (the compiler keeps glm's columns apart, one lane at a time).
            const Lanes centre = (c0 * p.x + c1 * p.y) + (c2 * p.z + c3);
            std::memcpy(out, &centre, sizeof(*out));
            out->w = radius;
            ++out;
        }
    }
    _spheres.resize(static_cast<std::size_t>(out - _spheres.data()));
}

void VoxelPlayer::UpdateTriggerSpheres() {
    // The same products, in the same order, as a ball's transform makes: its world matrix is the
    // bone's times (translation, identity rotation, uniform `Scale`), so its axes are the bone's
    // times `Scale` and its position the bone's columns weighted by the local position.
    for (std::size_t b = 0; b < _bones.size(); ++b) {
        const glm::mat4& m = _bones[b]->LocalToWorldMatrix();
        _triggerBones[b] = m;
        const glm::vec3 c0(m[0] * Scale);
        const glm::vec3 c1(m[1] * Scale);
        const glm::vec3 c2(m[2] * Scale);
        _triggerScales[b] =
            std::sqrt(std::max(glm::dot(c0, c0), std::max(glm::dot(c1, c1), glm::dot(c2, c2))));
    }
    const std::size_t slots = _bound.size();
    for (std::size_t k = 0; k < slots; ++k) {
        if (_bound[k] == Waiting) {
            const engine::GameObject* ball = _allObjects[k];
            const auto* fly = ball->GetComponent<BodyPartFly>();
            if (fly == nullptr || fly->BallCollider() == nullptr ||
                fly->BallCollider()->AttachedRigidbody() != nullptr) {
                continue;  // the body that flung it goes at the end of the frame
            }
            const engine::Transform& t = ball->GetTransform();
            const bool exact = t.LocalRotation() == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) &&
                               t.LocalScale() == glm::vec3(Scale) &&
                               t.Parent() == _bones[static_cast<std::size_t>(_slotBone[k])];
            _bound[k] = exact ? Posed : FromTransform;
        }
        if (_bound[k] == FromTransform) {
            // The pass reads this ball's own transform: it must not lag behind a glide.
            if (auto* fly = _allObjects[k]->GetComponent<BodyPartFly>()) {
                fly->SyncTransform();
            }
            continue;
        }
        if (_bound[k] != Posed) {
            continue;
        }
        const auto b = static_cast<std::size_t>(_slotBone[k]);
        const glm::mat4& m = _triggerBones[b];
        const glm::vec3& p = _local[k];
        const glm::vec4 centre = m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3] * 1.0f;
        _triggerSlots[k] = glm::vec4(centre.x, centre.y, centre.z, _triggerScales[b]);
    }
}

int VoxelPlayer::NextFree(int from) const {
    for (int rank = from; rank < static_cast<int>(_order.size()); ++rank) {
        if (!_soltBools[static_cast<std::size_t>(_order[static_cast<std::size_t>(rank)])]) {
            return rank;
        }
    }
    return -1;
}

std::vector<int> VoxelPlayer::SpreadOrder(const BodyPartPosList& slots, int first, int count) {
    // Greedy farthest point: each next slot is the one farthest from every slot taken so far, so
    // that any first few balls spread over the whole figure instead of piling into its first part.
    // Depth counts for little: the camera looks along it, and balls one behind the other add nothing
    // to the outline it sees.
    constexpr glm::vec3 kWeight{1.0f, 1.0f, 0.3f};
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(count));
    if (count <= 0) {
        return order;
    }
    std::vector<float> nearest(static_cast<std::size_t>(count), std::numeric_limits<float>::max());
    std::vector<std::uint8_t> taken(static_cast<std::size_t>(count), 0);
    int next = 0;
    for (int step = 0; step < count; ++step) {
        const auto at = static_cast<std::size_t>(next);
        taken[at] = 1;
        order.push_back(first + next);
        const glm::vec3 p = slots[static_cast<std::size_t>(first + next)].WorldPos * kWeight;
        float best = -1.0f;
        for (int i = 0; i < count; ++i) {
            const auto u = static_cast<std::size_t>(i);
            if (taken[u] != 0) {
                continue;
            }
            const glm::vec3 d = slots[static_cast<std::size_t>(first + i)].WorldPos * kWeight - p;
            nearest[u] = std::min(nearest[u], glm::dot(d, d));
            if (nearest[u] > best) {  // ties: the lowest slot
                best = nearest[u];
                next = i;
            }
        }
    }
    return order;
}

void VoxelPlayer::BuildFillOrder(int roleSlots, int vehicleSlots) {
    const int total = static_cast<int>(_posList.size());
    _order.resize(static_cast<std::size_t>(total));
    for (int k = 0; k < total; ++k) {
        _order[static_cast<std::size_t>(k)] = k;
    }
    if (roleSlots <= 0) {
        return;  // a vehicle or beast alone keeps its own fill order
    }
    const std::vector<int> role = SpreadOrder(_posList, 0, roleSlots);
    // A rider and a vehicle fill side by side, each the same share of its slots, the vehicle in its
    // own order: the smallest crowd of a stage shows both, not a rider's head.
    int r = 0;
    int v = 0;
    for (int rank = 0; rank < roleSlots + vehicleSlots; ++rank) {
        const bool fromRole = v >= vehicleSlots || (r < roleSlots && static_cast<long>(r) * vehicleSlots <=
                                                                         static_cast<long>(v) * roleSlots);
        _order[static_cast<std::size_t>(rank)] =
            fromRole ? role[static_cast<std::size_t>(r++)] : roleSlots + v++;
    }
}

void VoxelPlayer::Occupy(int slot, engine::GameObject& ball) {
    _soltBools[static_cast<std::size_t>(slot)] = true;
    _allObjects[static_cast<std::size_t>(slot)] = &ball;
    ShowBall(ball, slot);
    ++_held;
}

void VoxelPlayer::Free(int slot) {
    UnshowBall(slot);
    auto& ball = _allObjects[static_cast<std::size_t>(slot)];
    if (ball != nullptr) {
        if (auto* fly = ball->GetComponent<BodyPartFly>(); fly && fly->Holder() == this) {
            fly->SetHolder(nullptr, -1);
        }
        --_held;
    }
    ball = nullptr;
    _soltBools[static_cast<std::size_t>(slot)] = false;
}

void VoxelPlayer::UpdateRun() {
    if (auto* role = _voxelRole.Get(); role && !_voxelVehicle) {
        role->SetPlayerRun(_soltBools);
    }
}

void VoxelPlayer::SetCrowd(VoxelPlayerMgr* crowd) {
    _crowd = engine::Ref<VoxelPlayerMgr>(crowd);
}

VoxelPlayerMgr* VoxelPlayer::Crowd() const {
    if (auto* crowd = _crowd.Get()) {
        return crowd;
    }
    return VoxelPlayerMgr::HasInstance() ? VoxelPlayerMgr::Instance() : nullptr;
}

glm::vec3 VoxelPlayer::InsideUnitSphere() {
    return InsideUnitSphereOf(GetWorld().GetRandom());
}

void VoxelPlayer::Add(int count) {
    if (count <= 0) {
        return;
    }
    if (!GetGameObject().ActiveSelf()) {
        GetGameObject().SetActive(true);
    }
    auto* pools = ObjPools::Instance();
    auto* manager = Crowd();
    const auto material = manager ? manager->SphereMaterial() : nullptr;
    const glm::vec3 centre = GetTransform().Position();
    auto remove = [this](engine::GameObject& obj, const glm::vec3& force, bool isAddForce) {
        Sub(obj, force, isAddForce);
    };
    int placed = 0;
    for (int rank = NextFree(0); rank >= 0 && placed < count; rank = NextFree(rank + 1)) {
        const int k = _order[static_cast<std::size_t>(rank)];
        const BodyPartPos& slot = _posList[static_cast<std::size_t>(k)];
        const glm::vec3 p = centre + InsideUnitSphere() * 2.0f;
        engine::GameObject* ball = pools->Spawn(BallTemplate);
        if (ball == nullptr) {
            break;  // the pool said why
        }
        auto& transform = ball->GetTransform();
        transform.SetParent(slot.Parent, true);
        transform.SetPosition({p.x, 0.0f, p.z});
        transform.SetLocalScale(glm::vec3(Scale));
        transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        auto* fly = ball->GetComponent<BodyPartFly>();
        if (fly != nullptr) {
            fly->Fly(slot.LocalPos, remove);
            if (material) {
                if (auto* renderer = fly->Renderer()) {
                    renderer->SetSharedMaterial(material);
                }
            }
            SitInSlot(fly);
        }
        Occupy(k, *ball);
        ++placed;
    }
    UpdateRun();
}

void VoxelPlayer::Assembly(int count, const std::vector<engine::GameObject*>& voxelObjects) {
    if (count <= 0) {
        return;
    }
    auto remove = [this](engine::GameObject& obj, const glm::vec3& force, bool isAddForce) {
        Sub(obj, force, isAddForce);
    };
    const int limit = std::min(count, static_cast<int>(voxelObjects.size()));
    int i = 0;
    for (int rank = NextFree(0); rank >= 0 && i < limit; rank = NextFree(rank + 1), ++i) {
        const int k = _order[static_cast<std::size_t>(rank)];
        engine::GameObject* ball = voxelObjects[static_cast<std::size_t>(i)];
        if (ball == nullptr) {
            continue;
        }
        const BodyPartPos& slot = _posList[static_cast<std::size_t>(k)];
        auto* fly = ball->GetComponent<BodyPartFly>();
        if (fly != nullptr) {
            // Ends a glide in the figure it leaves where it has got to, before the re-parenting
            // writes the transform (the glide would overwrite it with that figure's copy).
            fly->StopFlying();
        }
        auto& transform = ball->GetTransform();
        transform.SetParent(slot.Parent, true);
        transform.SetLocalScale(glm::vec3(Scale));
        if (fly != nullptr) {
            // Takes it from a figure that forgets it next (the crowd manager clears it after this).
            if (fly->Holder() != nullptr && fly->Holder() != this) {
                fly->SetHolder(nullptr, -1);
            }
            fly->Fly(slot.LocalPos, remove);
            SitInSlot(fly);
        }
        Occupy(k, *ball);
    }
    UpdateRun();
}

void VoxelPlayer::Sub(int count) {
    if (count <= 0) {
        return;
    }
    auto* pools = ObjPools::Instance();
    auto& random = GetWorld().GetRandom();
    int gone = 0;
    for (int rank = static_cast<int>(_order.size()) - 1; rank >= 0 && gone < count; --rank) {
        const int k = _order[static_cast<std::size_t>(rank)];
        engine::GameObject* ball = _allObjects[static_cast<std::size_t>(k)];
        if (!_soltBools[static_cast<std::size_t>(k)] || ball == nullptr) {
            continue;
        }
        Free(k);
        LetGo(*ball);
        if (auto* fly = ball->GetComponent<BodyPartFly>()) {
            fly->StopFlying();  // the body moves it from here
            auto& body = fly->GetOrAddBody();
            body.SetIsKinematic(false);
            body.WakeUp();
            body.AddForce(InsideUnitSphereOf(random) * 100.0f, engine::ForceMode::Force);
        }
        pools->DeSpawn(ball, kTumbleTime);
        ++gone;
    }
    UpdateRun();
}

void VoxelPlayer::Sub(engine::GameObject& obj, const glm::vec3& force, bool isAddForce) {
    auto* fly = obj.GetComponent<BodyPartFly>();
    if (fly == nullptr || fly->Holder() != this) {
        return;
    }
    const int k = fly->HolderSlot();
    Free(k);
    LetGo(obj);
    fly->StopFlying();
    auto* pools = ObjPools::Instance();
    if (isAddForce) {
        auto& body = fly->GetOrAddBody();
        body.SetIsKinematic(false);
        body.WakeUp();
        body.AddForce(force * GetWorld().GetRandom().Range(200.0f, 300.0f), engine::ForceMode::Force);
        pools->DeSpawn(&obj, kTumbleTime);
    } else {
        pools->DeSpawn(&obj, 0.0f);
    }
    UpdateRun();
    if (_removeAction) {
        _removeAction();
    }
}

void VoxelPlayer::Clear() {
    for (std::size_t k = 0; k < _allObjects.size(); ++k) {
        UnshowBall(static_cast<int>(k));
        if (auto* ball = _allObjects[k]) {
            if (auto* fly = ball->GetComponent<BodyPartFly>(); fly && fly->Holder() == this) {
                fly->SetHolder(nullptr, -1);
            }
        }
        _allObjects[k] = nullptr;
        _soltBools[k] = false;
    }
    _held = 0;
    _spheres.clear();
    GetGameObject().SetActive(false);
}

void VoxelPlayer::StartAttack() {
    auto* animator = _voxelAnimator.Get();
    if (animator == nullptr) {
        return;
    }
    if (!_voxelVehicle) {
        if (auto* role = _voxelRole.Get()) {
            animator->SetAttackState(role->GetAttackState(_soltBools));
        }
    } else {
        animator->SetAttackState();
    }
}

void VoxelPlayer::RefreshAllMat() {
    auto* manager = Crowd();
    if (manager == nullptr || !manager->SphereMaterial()) {
        return;
    }
    if (auto* set = _sphereSet.Get()) {
        set->SetSharedMaterial(manager->SphereMaterial());
    }
    for (auto* ball : _allObjects) {
        if (ball == nullptr) {
            continue;
        }
        if (auto* renderer = ball->GetComponent<engine::MeshRenderer>()) {
            renderer->SetSharedMaterial(manager->SphereMaterial());
        }
    }
}

void VoxelPlayer::InitiAttackAction(std::function<void()> attackAction) {
    if (auto* animator = _voxelAnimator.Get()) {
        animator->InitiAttackAction(std::move(attackAction));
    }
}

void VoxelPlayer::ResetAniSpeed() {
    if (auto* animator = _voxelAnimator.Get()) {
        animator->ResetSpeed();
    }
}

std::vector<engine::GameObject*> VoxelPlayer::AllObjects() const {
    std::vector<engine::GameObject*> balls;
    AllObjectsInto(balls);
    return balls;
}

void VoxelPlayer::AllObjectsInto(std::vector<engine::GameObject*>& out) const {
    out.clear();
    for (auto* ball : _allObjects) {
        if (ball != nullptr) {
            out.push_back(ball);
        }
    }
}

engine::GameObject* VoxelPlayer::BallAt(int slot) const {
    return slot >= 0 && static_cast<std::size_t>(slot) < _allObjects.size()
               ? _allObjects[static_cast<std::size_t>(slot)]
               : nullptr;
}

}  // namespace game
