/*
 * Finds the collider pairs, at least one of them a trigger, that have begun to overlap since the
 * previous update. Each registered collider has a proxy in one dense array, and each layer lists
 * its proxies by index and owns a bounding volume tree. `Update` refreshes the poses, refits the
 * trees it is about to query, tests candidate pairs exactly and compares the sorted result with
 * that of the last update. Indices change when proxies are removed, so the index slots, the tree
 * leaves and the layer lists must always be updated together.
 */
#include "engine/physics/detail/TriggerOverlaps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriggerSpheres.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics_detail {
namespace {

btDbvtVolume ToVolume(const Aabb& box) {
    return btDbvtVolume::FromMM(btVector3(box.min.x, box.min.y, box.min.z),
                                btVector3(box.max.x, box.max.y, box.max.z));
}

// Leaves are refitted only when a proxy leaves its padded box; the pad grows with the proxy's size so
// that slow, small movers rarely touch the tree.
btDbvtVolume PaddedVolume(const Aabb& box) {
    // A sphere of radius 0.5 has a box 1 wide and gets a pad of 0.3 on each side, so it can drift
    // 0.3 along an axis before its leaf must be updated.
    const glm::vec3 pad = (box.max - box.min) * 0.25f + glm::vec3(0.05f);
    return ToVolume(Aabb{box.min - pad, box.max + pad});
}

std::uint64_t PairKey(std::uint64_t serialA, std::uint64_t serialB) {
    // Sorting the serials gives a pair the same key whichever way round it was found: 5 and 9
    // always make (5 << 32) | 9. Serials are used because `Remove` hands indices on to other
    // proxies.
    const std::uint64_t lo = std::min(serialA, serialB) & 0xFFFFFFFFu;
    const std::uint64_t hi = std::max(serialA, serialB) & 0xFFFFFFFFu;
    return (lo << 32) | hi;
}

}  // namespace

// `members` and `triggers` are kept current on every change, while the tree is brought up to date
// only by `RefitTree`; until then it may lack leaves or hold old volumes.
struct TriggerOverlaps::LayerGroup {
    std::vector<std::uint32_t> members;
    btDbvt tree;
    std::uint32_t triggers = 0;
};

// Passes the leaf pairs of a tree-against-tree query to `TestPair`; each leaf carries its proxy's
// index in `dataAsInt`.
class TriggerOverlaps::Collect final : public btDbvt::ICollide {
public:
    explicit Collect(TriggerOverlaps& owner) : _owner(owner) {}

    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        _owner.TestPair(static_cast<std::uint32_t>(a->dataAsInt), static_cast<std::uint32_t>(b->dataAsInt));
    }

private:
    TriggerOverlaps& _owner;
};

// Defaulted here because the owned layer groups can only be destroyed where `LayerGroup` is a
// complete type.
TriggerOverlaps::TriggerOverlaps() = default;

// Sources may outlive this object, so none may keep a pointer to it.
TriggerOverlaps::~TriggerOverlaps() {
    for (TriggerSpheres* source : _sources) {
        source->_overlaps = nullptr;
        source->_bound = 0;
    }
}

// The proxy must be in the array before `AddToLayer` looks it up, and in a layer before `SetIndex`
// writes to the member list. `indexSlot` has to stay valid while the collider is registered, since
// removing another proxy can write to it.
void TriggerOverlaps::Add(Collider& collider, Rigidbody* body, std::uint32_t* indexSlot) {
    Proxy proxy;
    proxy.local = collider.LocalShape();
    proxy.transform = &collider.GetTransform();
    proxy.collider = &collider;
    proxy.body = body;
    proxy.indexSlot = indexSlot;
    proxy.serial = _nextSerial++;
    proxy.trigger = collider.IsTrigger();
    proxy.shape = ToWorld(proxy.local, proxy.transform->LocalToWorldMatrix(), proxy.bounds);
    _proxies.push_back(proxy);
    const auto index = static_cast<std::uint32_t>(_proxies.size() - 1);
    AddToLayer(index, collider.GetGameObject().Layer());
    SetIndex(index);
}

// The last proxy fills the gap, which keeps the array dense: removing 1 of 5 moves proxy 4 to
// index 1, and `SetIndex` tells its slot, leaf and layer. The source and layer must be released
// first, while the old proxy is still in place.
void TriggerOverlaps::Remove(std::uint32_t index) {
    Unbind(_proxies[index]);
    RemoveFromLayer(index);
    const auto last = static_cast<std::uint32_t>(_proxies.size() - 1);
    if (index != last) {
        _proxies[index] = _proxies[last];
        SetIndex(index);
    }
    _proxies.pop_back();
}

void TriggerOverlaps::SetIndex(std::uint32_t index) {
    Proxy& proxy = _proxies[index];
    *proxy.indexSlot = index;
    if (proxy.leaf != nullptr) {
        proxy.leaf->dataAsInt = static_cast<int>(index);
    }
    _layers[static_cast<std::size_t>(proxy.layer)]->members[proxy.indexInLayer] = index;
}

void TriggerOverlaps::AddToLayer(std::uint32_t index, int layer) {
    auto& slot = _layers[static_cast<std::size_t>(layer)];
    if (!slot) {
        slot = std::make_unique<LayerGroup>();
    }
    Proxy& proxy = _proxies[index];
    proxy.layer = layer;
    proxy.indexInLayer = static_cast<std::uint32_t>(slot->members.size());
    slot->members.push_back(index);
    slot->triggers += proxy.trigger ? 1u : 0u;
}

void TriggerOverlaps::RemoveFromLayer(std::uint32_t index) {
    Proxy& proxy = _proxies[index];
    LayerGroup& group = *_layers[static_cast<std::size_t>(proxy.layer)];
    if (proxy.leaf != nullptr) {
        group.tree.remove(proxy.leaf);
        proxy.leaf = nullptr;
    }
    group.triggers -= proxy.trigger ? 1u : 0u;
    const std::uint32_t moved = group.members.back();
    group.members[proxy.indexInLayer] = moved;
    _proxies[moved].indexInLayer = proxy.indexInLayer;
    group.members.pop_back();
}

void TriggerOverlaps::MoveLayer(std::uint32_t index, int layer) {
    RemoveFromLayer(index);
    AddToLayer(index, layer);
}

void TriggerOverlaps::SetTrigger(std::uint32_t index, bool trigger) {
    Proxy& proxy = _proxies[index];
    // Without this return a repeated call would count the same trigger twice.
    if (proxy.trigger == trigger) {
        return;
    }
    LayerGroup& group = *_layers[static_cast<std::size_t>(proxy.layer)];
    group.triggers = trigger ? group.triggers + 1 : group.triggers - 1;
    proxy.trigger = trigger;
}

void TriggerOverlaps::SetBody(std::uint32_t index, Rigidbody* body) {
    _proxies[index].body = body;
}

void TriggerOverlaps::SetShape(std::uint32_t index, const ColliderShape& shape) {
    _proxies[index].local = shape;
}

// `_bound` counts the proxies that read from a source; the first one registers it and `Unbind` of
// the last one takes it off the list. A null source returns the proxy to its transform.
void TriggerOverlaps::SetSource(std::uint32_t index, TriggerSpheres* source, std::uint32_t slot) {
    Proxy& proxy = _proxies[index];
    if (proxy.source != source) {
        Unbind(proxy);
        if (source != nullptr) {
            if (source->_bound++ == 0) {
                source->_overlaps = this;
                _sources.push_back(source);
            }
        }
        proxy.source = source;
    }
    proxy.sourceSlot = slot;
}

void TriggerOverlaps::Unbind(Proxy& proxy) {
    TriggerSpheres* source = proxy.source;
    if (source == nullptr) {
        return;
    }
    proxy.source = nullptr;
    if (--source->_bound == 0) {
        source->_overlaps = nullptr;
        std::erase(_sources, source);
    }
}

// Releases all proxies of the source in one go; their poses come from their transforms from the
// next update on.
void TriggerOverlaps::DropSource(TriggerSpheres& source) {
    for (Proxy& proxy : _proxies) {
        if (proxy.source == &source) {
            proxy.source = nullptr;
        }
    }
    source._bound = 0;
    source._overlaps = nullptr;
    std::erase(_sources, &source);
}

void TriggerOverlaps::SyncPoses() {
    _layerChanges.clear();
    // Sources refresh their slots before any proxy reads them.
    for (TriggerSpheres* source : _sources) {
        source->UpdateTriggerSpheres();
    }
    const auto count = static_cast<std::uint32_t>(_proxies.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        Proxy& proxy = _proxies[i];
        if (proxy.source != nullptr && proxy.body == nullptr && proxy.local.kind == ShapeKind::Sphere &&
            proxy.local.center == glm::vec3(0.0f)) {
            // The owner's slot holds the object's world position and scale exactly as its world
            // matrix would give them, so the pose is the one the transform path below makes.
            const auto slots = proxy.source->TriggerSlots();
            // A slot holds the position in xyz and the scale in w, so radius 0.5 with w = 2 gives
            // 1. A negative w, or a slot number out of range, falls through to the transform.
            if (proxy.sourceSlot < slots.size() && slots[proxy.sourceSlot].w >= 0.0f) {
                const glm::vec4& slot = slots[proxy.sourceSlot];
                proxy.shape.center = glm::vec3(slot);
                proxy.shape.radius = std::abs(proxy.local.radius) * slot.w;
                proxy.bounds.min = proxy.shape.center - glm::vec3(proxy.shape.radius);
                proxy.bounds.max = proxy.shape.center + glm::vec3(proxy.shape.radius);
                if (proxy.transform->GetGameObject().Layer() != proxy.layer) {
                    _layerChanges.push_back(i);
                }
                continue;
            }
        }
        const glm::mat4& m = proxy.transform->LocalToWorldMatrix();
        if (proxy.local.kind == ShapeKind::Sphere) {
            // The crowd's balls: centre and radius only, no copy of the full shape.
            const glm::vec3 c0(m[0]);
            const glm::vec3 c1(m[1]);
            const glm::vec3 c2(m[2]);
            const float scale =
                std::sqrt(std::max(glm::dot(c0, c0), std::max(glm::dot(c1, c1), glm::dot(c2, c2))));
            proxy.shape.center = glm::vec3(m * glm::vec4(proxy.local.center, 1.0f));
            proxy.shape.radius = std::abs(proxy.local.radius) * scale;
            proxy.bounds.min = proxy.shape.center - glm::vec3(proxy.shape.radius);
            proxy.bounds.max = proxy.shape.center + glm::vec3(proxy.shape.radius);
        } else {
            proxy.shape = ToWorld(proxy.local, m, proxy.bounds);
        }
        // Through the transform, which lives inside its object: no extra cache line per ball.
        if (proxy.transform->GetGameObject().Layer() != proxy.layer) {
            _layerChanges.push_back(i);
        }
    }
    for (auto index : _layerChanges) {
        MoveLayer(index, _proxies[index].collider->GetGameObject().Layer());
    }
}

void TriggerOverlaps::RefitTree(LayerGroup& group) {
    bool inserted = false;
    bool updated = false;
    for (auto index : group.members) {
        Proxy& proxy = _proxies[index];
        const btDbvtVolume tight = ToVolume(proxy.bounds);
        if (proxy.leaf == nullptr) {
            // Leaves are made on first use, so a layer that is never queried through its tree has
            // none.
            proxy.leaf = group.tree.insert(PaddedVolume(proxy.bounds), nullptr);
            proxy.leaf->dataAsInt = static_cast<int>(index);
            inserted = true;
        } else if (!proxy.leaf->volume.Contain(tight)) {
            btDbvtVolume padded = PaddedVolume(proxy.bounds);
            group.tree.update(proxy.leaf, padded);
            updated = true;
        }
    }
    // Leaves inserted one by one in scene order (gates along a track) make a deep, list-like tree;
    // a rebuild after insertions and a little rebalancing after moves keep queries logarithmic.
    if (inserted) {
        group.tree.optimizeTopDown();
    } else if (updated) {
        group.tree.optimizeIncremental(1);
    }
}

void TriggerOverlaps::TestPair(std::uint32_t a, std::uint32_t b) {
    const Proxy& first = _proxies[a];
    const Proxy& second = _proxies[b];
    // Two null bodies do not count as the same body, so colliders without one can still meet.
    if (!(first.trigger || second.trigger) || (first.body != nullptr && first.body == second.body)) {
        return;
    }
    // Padded leaves let through neighbours whose real boxes are apart.
    if (first.bounds.max.x < second.bounds.min.x || second.bounds.max.x < first.bounds.min.x ||
        first.bounds.max.y < second.bounds.min.y || second.bounds.max.y < first.bounds.min.y ||
        first.bounds.max.z < second.bounds.min.z || second.bounds.max.z < first.bounds.min.z) {
        return;
    }
    if (Overlaps(first.shape, second.shape)) {
        _current.push_back(Pair{PairKey(first.serial, second.serial), a, b});
    }
}

void TriggerOverlaps::QueryInChunks(const LayerGroup& large, const LayerGroup& small) {
    // Proxies sit in their layer in the order they were made, so neighbours in the list are mostly
    // neighbours in space (balls of one bone, of one figure). One tree query per chunk, with the
    // chunk's bounds, finds the few leaves worth testing; most chunks meet none and cost only the
    // bounds.
    class Gather final : public btDbvt::ICollide {
    public:
        explicit Gather(std::vector<std::uint32_t>& out) : _out(out) {}
        void Process(const btDbvtNode* leaf) override {
            _out.push_back(static_cast<std::uint32_t>(leaf->dataAsInt));
        }

    private:
        std::vector<std::uint32_t>& _out;
    };
    constexpr std::size_t kChunk = 16;
    Gather gather(_candidates);
    const std::size_t count = large.members.size();
    for (std::size_t begin = 0; begin < count; begin += kChunk) {
        const std::size_t end = std::min(count, begin + kChunk);
        // An inverted box, so that the first member's bounds replace it entirely.
        Aabb chunk{glm::vec3(std::numeric_limits<float>::max()),
                   glm::vec3(-std::numeric_limits<float>::max())};
        for (std::size_t k = begin; k < end; ++k) {
            const Aabb& box = _proxies[large.members[k]].bounds;
            chunk.min = glm::min(chunk.min, box.min);
            chunk.max = glm::max(chunk.max, box.max);
        }
        _candidates.clear();
        small.tree.collideTV(small.tree.m_root, ToVolume(chunk), gather);
        if (_candidates.empty()) {
            continue;
        }
        // The chunk's bounds are wider than those of its members, so every member is still tested
        // against every candidate.
        for (std::size_t k = begin; k < end; ++k) {
            const std::uint32_t probe = large.members[k];
            for (auto candidate : _candidates) {
                TestPair(probe, candidate);
            }
        }
    }
}

void TriggerOverlaps::Update(const std::array<std::uint32_t, 32>& layerMasks,
                             std::vector<TriggerEnter>& enters) {
    SyncPoses();
    _current.clear();
    Collect collect(*this);
    for (std::size_t la = 0; la < 32; ++la) {
        LayerGroup* groupA = _layers[la].get();
        if (groupA == nullptr || groupA->members.empty()) {
            continue;
        }
        // Starting at `la` visits each pair of layers once, and only the lower layer's mask is
        // read: for layers 2 and 5, bit 5 of mask 2.
        for (std::size_t lb = la; lb < 32; ++lb) {
            LayerGroup* groupB = _layers[lb].get();
            if (groupB == nullptr || groupB->members.empty() || (layerMasks[la] & (1u << lb)) == 0 ||
                groupA->triggers + groupB->triggers == 0) {
                continue;
            }
            if (la == lb) {
                RefitTree(*groupA);
                groupA->tree.collideTT(groupA->tree.m_root, groupA->tree.m_root, collect);
                continue;
            }
            // The smaller layer supplies the tree, and the larger one needs no refit. With 3 gates
            // and 200 balls, a tree of 3 leaves is queried by 13 chunks.
            LayerGroup& small = groupA->members.size() <= groupB->members.size() ? *groupA : *groupB;
            LayerGroup& large = &small == groupA ? *groupB : *groupA;
            RefitTree(small);
            QueryInChunks(large, small);
        }
    }
    std::sort(_current.begin(), _current.end());
    // Both lists ascend by key, so one pass finds the new pairs: with 3 and 7 before and 3, 5 and
    // 7 now, only 5 is reported. A pair that parts for one update is reported again when it
    // returns.
    auto previous = _previous.begin();
    for (const Pair& pair : _current) {
        while (previous != _previous.end() && previous->key < pair.key) {
            ++previous;
        }
        if (previous == _previous.end() || previous->key != pair.key) {
            enters.push_back(TriggerEnter{_proxies[pair.a].collider, _proxies[pair.b].collider});
        }
    }
    // The old buffer is reused next time. Only the keys of `_previous` are read later, as its
    // indices may by then belong to other proxies.
    std::swap(_current, _previous);
}

}  // namespace engine::physics_detail
