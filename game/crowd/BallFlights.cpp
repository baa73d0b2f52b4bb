/*
 * Keeps the moving balls of each world in two packed arrays and steps them once a frame, glides
 * first and then free flights. `For` finds or creates the instance of a world through a registry
 * that lives as long as the program. A ball's index into its array is held in the ball's
 * `_flight`, so whatever moves a record must rewrite that index. Both passes end a ball's motion
 * through its `StopFlying`; finished free flights then go back to the pool.
 */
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
    // Inserts an empty entry for a new world. The reference stays valid while the object is made,
    // as `std::map` does not move its entries.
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
    _glides.reserve(count);
    _flights.reserve(count);
    _ended.reserve(count);
}

void BallFlights::OnDestroy() {
    // The balls are told first, while the records still name them, so that none keeps an index
    // into a cleared array.
    for (const Glide& glide : _glides) {
        glide.ball->ForgetFlight();
    }
    for (const Flight& flight : _flights) {
        flight.ball->ForgetFlight();
    }
    _glides.clear();
    _flights.clear();
    std::erase_if(Registry(),
                  [this](const auto& entry) { return entry.second.Get() == this || !entry.second; });
}

int BallFlights::AddGlide(const Glide& glide) {
    _glides.push_back(glide);
    return static_cast<int>(_glides.size()) - 1;
}

int BallFlights::AddFlight(const Flight& flight) {
    _flights.push_back(flight);
    return static_cast<int>(_flights.size()) - 1;
}

// Fills the gap with the last record, so removal takes constant time but does not keep the order.
// Removing index 0 of three moves record 2 to 0 and gives its ball index 0.
void BallFlights::RemoveGlide(int index) {
    const auto at = static_cast<std::size_t>(index);
    if (at + 1 != _glides.size()) {
        _glides[at] = _glides.back();
        _glides[at].ball->_flight = index;
    }
    _glides.pop_back();
}

void BallFlights::RemoveFlight(int index) {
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
    StepGlides(seconds);
    StepFlights(seconds);
}

void BallFlights::StepGlides(float seconds) {
    // `i` advances only when nothing was removed, since the record swapped in has not been stepped
    // yet.
    for (std::size_t i = 0; i < _glides.size();) {
        Glide& glide = _glides[i];
        // At `lerpSpeed` 10 and 0.02 s a glide covers 0.2 of what is left. The cap at 1 keeps a
        // long frame from overshooting.
        const float factor = std::min(seconds * glide.lerpSpeed, 1.0f);
        engine::Transform& transform = glide.ball->GetTransform();
        const glm::vec3 local = glm::mix(transform.LocalPosition(), glide.target, factor);
        transform.SetLocalPosition(local);
        const glm::vec3 offset = local - glide.target;
        // `GlideEnd` is compared with a squared distance, which spares the square root.
        if (glm::dot(offset, offset) < BodyPartFly::GlideEnd) {
            // Stops where it is, without snapping onto the target.
            BodyPartFly& ball = *glide.ball;
            ball._offset = offset;
            ball.StopFlying();  // swaps the last glide into `i`
            continue;
        }
        ++i;
    }
}

void BallFlights::StepFlights(float seconds) {
    for (Flight& flight : _flights) {
        engine::Transform& transform = *flight.transform;
        // Used below as a y velocity, so a falling ball has a negative value here. Updating it
        // before the move makes this frame's acceleration count at once.
        flight.downSpeed -= BodyPartFly::FallAcceleration * seconds;
        transform.SetPosition(transform.Position() + flight.velocity * seconds +
                              glm::vec3(0.0f, flight.downSpeed, 0.0f) * seconds);
        flight.flyTime += seconds;
        if (flight.flyTime > BodyPartFly::MaxFlyTime) {
            _ended.push_back(flight.ball);
        }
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
