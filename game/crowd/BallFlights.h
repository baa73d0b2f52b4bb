#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace game {

class BodyPartFly;

/// Every moving ball of a world in one contiguous array, stepped in one pass each frame: a glide
/// eases the ball's local position towards its slot; a free flight moves it in world space and falls.
/// Reading and writing each ball through its own component's update would cost a virtual call and
/// two pointer chases per ball; here one pass walks packed records. Lives on a hidden object of the
/// persistent scene, made on first use. Costs nothing per ball that is not moving.
class BallFlights final : public engine::Component {
public:
    struct Flight {
        engine::Transform* transform;
        BodyPartFly* ball;
        glm::vec3* mirror;   // glide: the holding figure's copy of the local position, which leads
                             // the transform while set (null: the transform moves)
        glm::vec3 target;    // glide: the slot's local position
        glm::vec3 velocity;  // free flight: units per second
        float downSpeed;     // free flight: the fall's speed so far
        float flyTime;       // free flight: seconds so far
        float lerpSpeed;
        bool lerp;
    };

    /// The world's flights, made on first use.
    [[nodiscard]] static BallFlights& For(engine::World& world);

    /// Steps every flight by `seconds`; balls whose free flight has ended go back to the pool.
    void Step(float seconds);
    [[nodiscard]] std::size_t Count() const { return _flights.size(); }
    /// Room for this many flights without allocating.
    void Reserve(std::size_t count);

    void Update() override;
    void OnDestroy() override;

private:
    friend class BodyPartFly;
    int Add(const Flight& flight);
    void Remove(int index);
    [[nodiscard]] Flight& At(int index) { return _flights[static_cast<std::size_t>(index)]; }

    std::vector<Flight> _flights;
    std::vector<BodyPartFly*> _ended;
};

}  // namespace game
