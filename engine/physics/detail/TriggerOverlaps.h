#pragma once

#include "engine/physics/ColliderShape.h"
#include "engine/physics/detail/ShapeOverlap.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct btDbvtNode;

namespace engine {
class Collider;
class Rigidbody;
class Transform;
class TriggerSpheres;
}  // namespace engine

namespace engine::physics_detail {

/// A pair that began to overlap in the last update.
struct TriggerEnter {
    Collider* a;
    Collider* b;
};

/// The trigger pass: every enabled collider as a proxy in contiguous arrays, grouped by layer. Per
/// update each proxy takes its transform's pose; for every pair of colliding layers, the proxies of
/// the larger group are queried against a dynamic AABB tree (btDbvt) of the smaller one, whose leaves
/// are refitted lazily with a margin, and candidate pairs get an exact shape test. Pairs are compared
/// with the previous update by key (sorted), so the cost grows with proxies plus actual overlaps.
class TriggerOverlaps {
public:
    TriggerOverlaps();
    ~TriggerOverlaps();
    TriggerOverlaps(const TriggerOverlaps&) = delete;
    TriggerOverlaps& operator=(const TriggerOverlaps&) = delete;

    /// `indexSlot` is kept up to date with the proxy's index as proxies move in the arrays.
    void Add(Collider& collider, Rigidbody* body, std::uint32_t* indexSlot);
    void Remove(std::uint32_t index);
    void SetTrigger(std::uint32_t index, bool trigger);
    void SetBody(std::uint32_t index, Rigidbody* body);
    void SetShape(std::uint32_t index, const ColliderShape& shape);
    /// Poses the proxy from `source`'s slot `slot` from now on (null: from its transform again).
    void SetSource(std::uint32_t index, TriggerSpheres* source, std::uint32_t slot);
    /// `source` is going: its proxies take their transforms' poses again.
    void DropSource(TriggerSpheres& source);
    [[nodiscard]] std::size_t Count() const { return _proxies.size(); }
    [[nodiscard]] std::size_t PairCount() const { return _previous.size(); }
    [[nodiscard]] Collider* ColliderAt(std::uint32_t index) const { return _proxies[index].collider; }

    /// Poses from transforms (or bound sphere owners), then pairs; new pairs are appended to `enters` in a
    /// stable order.
    void Update(const std::array<std::uint32_t, 32>& layerMasks, std::vector<TriggerEnter>& enters);

private:
    struct Proxy {
        WorldShape shape;
        Aabb bounds;
        ColliderShape local;
        Transform* transform = nullptr;
        Collider* collider = nullptr;
        Rigidbody* body = nullptr;
        TriggerSpheres* source = nullptr;
        std::uint32_t* indexSlot = nullptr;
        std::uint32_t sourceSlot = 0;
        btDbvtNode* leaf = nullptr;
        std::uint64_t serial = 0;
        std::uint32_t indexInLayer = 0;
        int layer = 0;
        bool trigger = false;
    };
    struct Pair {
        std::uint64_t key;
        std::uint32_t a;
        std::uint32_t b;
        bool operator<(const Pair& other) const { return key < other.key; }
    };
    struct LayerGroup;
    class Collect;

    void SyncPoses();
    void MoveLayer(std::uint32_t index, int layer);
    void RemoveFromLayer(std::uint32_t index);
    void AddToLayer(std::uint32_t index, int layer);
    void RefitTree(LayerGroup& group);
    void TestPair(std::uint32_t a, std::uint32_t b);
    void QueryInChunks(const LayerGroup& large, const LayerGroup& small);
    void SetIndex(std::uint32_t index);
    void Unbind(Proxy& proxy);

    std::vector<Proxy> _proxies;
    std::array<std::unique_ptr<LayerGroup>, 32> _layers;
    std::vector<Pair> _current;
    std::vector<Pair> _previous;
    std::vector<std::uint32_t> _layerChanges;
    std::vector<std::uint32_t> _candidates;
    std::vector<TriggerSpheres*> _sources;  // every owner with a bound proxy, once
    std::uint64_t _nextSerial = 1;
};

}  // namespace engine::physics_detail
