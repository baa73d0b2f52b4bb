#include "game/crowd/BallFlights.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/crowd/BodyPartFly.h"
#include "game/tool/pool/ObjPools.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <map>

namespace game {
namespace {

std::map<const engine::World*, engine::Ref<BallFlights>>& Registry() {
    static std::map<const engine::World*, engine::Ref<BallFlights>> registry;
    return registry;
}

}  // namespace

BallFlights& BallFlights::For(engine::World& world) {
    auto& slot = Registry()[&world];
    if (BallFlights* live = slot.Get(); live != nullptr && !live->GetGameObject().IsDestroying()) {
        return *live;
    }
    auto& object = world.CreateObject("[BallFlights]", nullptr, &world.PersistentScene());
    auto& flights = object.AddComponent<BallFlights>();
    flights.Reserve(1024);
    slot = engine::Ref<BallFlights>(&flights);
    return flights;
}

void BallFlights::Reserve(std::size_t count) {
    _flights.reserve(count);
    _ended.reserve(count);
}

void BallFlights::OnDestroy() {
    for (const Flight& flight : _flights) {
        flight.ball->_flight = -1;
        flight.ball->_isFly = false;
    }
    _flights.clear();
    std::erase_if(Registry(),
                  [this](const auto& entry) { return entry.second.Get() == this || !entry.second; });
}

int BallFlights::Add(const Flight& flight) {
    _flights.push_back(flight);
    return static_cast<int>(_flights.size()) - 1;
}

void BallFlights::Remove(int index) {
    const auto at = static_cast<std::size_t>(index);
    if (at + 1 != _flights.size()) {
        _flights[at] = _flights.back();
        _flights[at].ball->_flight = index;
    }
    _flights.pop_back();
}

void BallFlights::Update() {
    Step(GetWorld().GetTime().DeltaTime());
}

void BallFlights::Step(float seconds) {
    const float glide = seconds;
    for (std::size_t i = 0; i < _flights.size();) {
        Flight& flight = _flights[i];
        if (flight.lerp) {
            const float factor = std::min(glide * flight.lerpSpeed, 1.0f);
            glm::vec3 local;
            if (flight.mirror != nullptr) {
                // The holding figure's copy leads; the ball's transform is written once, when the
                // glide ends (`BodyPartFly::SyncTransform`). Neither the ball's component nor its
                // transform is touched while it glides: two scattered cache lines fewer per ball.
                local = glm::mix(*flight.mirror, flight.target, factor);
                *flight.mirror = local;
            } else {
                local = glm::mix(flight.transform->LocalPosition(), flight.target, factor);
                flight.transform->SetLocalPosition(local);
            }
            const glm::vec3 offset = local - flight.target;
            if (glm::dot(offset, offset) < 0.0001f) {
                // Stops where it is, without snapping onto the slot.
                BodyPartFly& ball = *flight.ball;
                ball._offset = offset;
                ball.StopFlying();  // swaps the last flight into `i`
                continue;
            }
        } else {
            engine::Transform& transform = *flight.transform;
            flight.downSpeed -= BodyPartFly::FallAcceleration * seconds;
            transform.SetPosition(transform.Position() + flight.velocity * seconds +
                                  glm::vec3(0.0f, flight.downSpeed, 0.0f) * seconds);
            flight.flyTime += seconds;
            if (flight.flyTime > BodyPartFly::MaxFlyTime) {
                _ended.push_back(flight.ball);
            }
        }
        ++i;
    }
    if (_ended.empty()) {
        return;
    }
    // Given back after the pass: going back to the pool disables the ball, which leaves the pass.
    for (BodyPartFly* ball : _ended) {
        ball->StopFlying();
        ObjPools::Instance()->DeSpawn(&ball->GetGameObject(), 0.0f);
    }
    _ended.clear();
}

}  // namespace game
