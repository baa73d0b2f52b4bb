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

/// Every moving ball of a world that no figure steps, in contiguous arrays stepped in one pass each
/// frame: a glide eases the ball's local position towards its target; a free flight moves it in world
/// space and falls. (A ball gliding into a figure's slot is stepped by that figure, `VoxelPlayer`.)
/// Reading and writing each ball through its own component's update would cost a virtual call and
/// two pointer chases per ball; here one pass walks packed records. Lives on a hidden object of the
/// persistent scene, made on first use. Costs nothing per ball that is not moving.
class BallFlights final : public engine::Component {
public:
    /// A ball gliding outside a figure's slots (a figure steps the glides into its slots itself).
    struct Glide {
        BodyPartFly* ball;
        glm::vec3 target;  // in the ball's parent's space
        float lerpSpeed;
    };
    /// A ball in free flight.
    struct Flight {
        engine::Transform* transform;
        BodyPartFly* ball;
        glm::vec3 velocity;  // units per second
        float downSpeed;     // the fall's speed so far
        float flyTime;       // seconds so far
    };

    /// The world's flights, made on first use.
    [[nodiscard]] static BallFlights& For(engine::World& world);

    /// Steps every glide and flight by `seconds`; balls whose free flight has ended go back to the pool.
    void Step(float seconds);
    [[nodiscard]] std::size_t Count() const { return _glides.size() + _flights.size(); }
    /// Room for this many glides and as many flights without allocating.
    void Reserve(std::size_t count);

    void Update() override;
    void OnDestroy() override;

private:
    friend class BodyPartFly;
    int AddGlide(const Glide& glide);
    int AddFlight(const Flight& flight);
    void RemoveGlide(int index);
    void RemoveFlight(int index);
    [[nodiscard]] Glide& GlideAt(int index) { return _glides[static_cast<std::size_t>(index)]; }
    [[nodiscard]] Flight& FlightAt(int index) { return _flights[static_cast<std::size_t>(index)]; }
    void StepGlides(float seconds);
    void StepFlights(float seconds);

    // Apart, so that the glide pass, the crowd's every-frame work, walks only what it reads.
    std::vector<Glide> _glides;
    std::vector<Flight> _flights;
    std::vector<BodyPartFly*> _ended;
};

}  // namespace game
