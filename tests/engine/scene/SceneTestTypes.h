#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace scene_test {

/// Reads one field of each kind a scene file can set, keeps what it saw when it woke, and notes its
/// hooks as "<object>.<Hook>" in `Journal` while a test has one set.
class Probe : public engine::Component {
public:
    inline static std::vector<std::string>* Journal = nullptr;

    void ReadFields(engine::FieldReader& reader) override {
        Note("ReadFields");
        reader.Read("count", count);
        reader.Read("speed", speed);
        reader.Read("label", label);
        reader.Read("target", target);
        reader.Read("anchor", anchor);
        reader.Read("peer", peer);
        reader.Read("list", list);
        reader.Read("text", text);
    }
    void Awake() override {
        Note("Awake");
        countAtAwake = count;
        peerAtAwake = peer.Get();
        nameAtAwake = GetGameObject().Name();
        positionAtAwake = GetTransform().Position();
    }
    void OnEnable() override { Note("OnEnable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    int count = 0;
    float speed = 0.0f;
    std::string label;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Transform> anchor;
    engine::Ref<Probe> peer;
    std::vector<engine::Ref<engine::GameObject>> list;
    std::shared_ptr<engine::TextAsset> text;

    int countAtAwake = -1;
    const Probe* peerAtAwake = nullptr;
    std::string nameAtAwake;
    glm::vec3 positionAtAwake{-1.0f};

private:
    void Note(const char* hook) {
        if (Journal != nullptr) {
            Journal->push_back(GetGameObject().Name() + "." + hook);
        }
    }
};

/// A component of another type, for references of the wrong kind.
class Marker : public engine::Component {};

/// Reading code that throws, as a careless component's might.
class Faulty : public engine::Component {
public:
    void ReadFields(engine::FieldReader&) override { throw std::runtime_error("bad cast in Faulty"); }
};

/// Safe to call from every test: registering the same classes again is allowed.
inline void RegisterTestTypes() {
    auto& registry = engine::TypeRegistry::Global();
    registry.Register<Probe>("Probe");
    registry.Register<Marker>("Marker");
    registry.Register<Faulty>("Faulty");
}

/// Journals `Probe` hooks for the lifetime of the scope.
class JournalScope {
public:
    explicit JournalScope(std::vector<std::string>& journal) { Probe::Journal = &journal; }
    ~JournalScope() { Probe::Journal = nullptr; }
    JournalScope(const JournalScope&) = delete;
    JournalScope& operator=(const JournalScope&) = delete;
};

}  // namespace scene_test
