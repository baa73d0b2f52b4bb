/*
 * Checks how JSON fields become typed values through FieldReader and how TypeRegistry creates
 * components by name. The reader test parses one object holding good and bad fields, gives the
 * reader a resolver for ids, and reads the good fields first, so the error count must still be 0
 * before the bad ones are tried. Both tests build a real World, because references and components
 * need live objects to belong to.
 */
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Empty because just its type matters, for a typed reference and for registration by name.
class Target : public Component {};

// Answers from two maps the test fills. Objects and components are looked up separately, and an
// unknown id gives null, which the reader reports as an error.
class MapResolver : public ReferenceResolver {
public:
    std::map<std::int64_t, GameObject*> objects;
    std::map<std::int64_t, Component*> components;
    GameObject* ResolveObject(std::int64_t id) override {
        // Asking contains first matters: operator[] alone would add a null entry for an unknown
        // id.
        return objects.contains(id) ? objects[id] : nullptr;
    }
    Component* ResolveComponent(std::int64_t id) override {
        return components.contains(id) ? components[id] : nullptr;
    }
};

enum class Mode { A = 0, B = 1 };

TEST(FieldReader, ReadsValuesReferencesAndKeepsDefaultsOnBadShapes) {
    World world;
    world.CreateScene("Main");
    auto& other = world.CreateObject("Other");
    auto& target = other.AddComponent<Target>();
    MapResolver resolver;
    resolver.objects[1] = &other;
    resolver.components[2] = &target;

    // 1e300 is a valid JSON number and fits a double, but it is far beyond a float's range of
    // about 3.4e38.
    const auto fields = nlohmann::json::parse(R"({
        "speed": 2.5, "count": 7, "on": true, "label": "hi", "mode": 1,
        "offset": [1, 2, 3], "tint": "#FF000080", "spin": [0, 90, 0],
        "go": {"object": 1}, "tr": {"object": 1}, "target": {"component": 2},
        "list": [{"object": 1}, {"object": 1}],
        "bad": "text", "missing": {"object": 99}, "huge": 1e300
    })");
    FieldReader reader(fields, &resolver, nullptr, "Scene 'Main', object 'X', component 'T'");
    // The numbers, the flag, the label and the mode start out different from the JSON, so a Read
    // that did nothing would be noticed.
    float speed = 0;
    int count = 0;
    bool on = false;
    std::string label;
    Mode mode = Mode::A;
    glm::vec3 offset{};
    Color tint;
    glm::quat spin{1, 0, 0, 0};
    Ref<GameObject> go;
    Ref<Transform> tr;
    Ref<Target> ref;
    std::vector<Ref<GameObject>> list;
    reader.Read("speed", speed);
    reader.Read("count", count);
    reader.Read("on", on);
    reader.Read("label", label);
    reader.Read("mode", mode);
    reader.Read("offset", offset);
    reader.Read("tint", tint);
    reader.Read("spin", spin);
    reader.Read("go", go);
    // The JSON names an object while the reference wants a Transform, so the object's own
    // transform is taken.
    reader.Read("tr", tr);
    reader.Read("target", ref);
    reader.Read("list", list);
    EXPECT_FLOAT_EQ(speed, 2.5f);
    EXPECT_EQ(count, 7);
    EXPECT_TRUE(on);
    EXPECT_EQ(label, "hi");
    EXPECT_EQ(mode, Mode::B);
    EXPECT_EQ(offset, glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(tint.r, 1.0f);
    // The last two hex digits are alpha: 80 is 128, so about 0.502.
    EXPECT_NEAR(tint.a, 128.0f / 255.0f, 1e-6);
    // A turn of 90 degrees about y carries the z axis onto x.
    EXPECT_NEAR((spin * glm::vec3(0, 0, 1)).x, 1.0f, 1e-5);
    EXPECT_EQ(go.Get(), &other);
    EXPECT_EQ(tr.Get(), &other.GetTransform());
    EXPECT_EQ(ref.Get(), &target);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(reader.ErrorCount(), 0);

    LogCapture capture;
    int bad = 42;
    Ref<GameObject> missing;
    reader.Read("bad", bad);
    reader.Read("missing", missing);
    // An absent field is no error and leaves the value alone, so these four reads add three
    // errors.
    reader.Read("absent", bad);
    float huge = 3.0f;
    reader.Read("huge", huge);
    EXPECT_FLOAT_EQ(huge, 3.0f);
    EXPECT_EQ(bad, 42);
    EXPECT_FALSE(missing);
    EXPECT_EQ(reader.ErrorCount(), 3);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "component 'T': field 'bad': expected a whole number"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no object with id 99"));
}

TEST(TypeRegistry, CreatesComponentsByNameAndKnowsTheirNames) {
    // The registry is global and outlasts this test, so the name has a prefix to keep it apart
    // from other types.
    TypeRegistry::Global().Register<Target>("FieldReaderTest.Target");
    World world;
    world.CreateScene("Main");
    auto& object = world.CreateObject("O");
    Component* made = object.AddComponent("FieldReaderTest.Target");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<Target*>(made), nullptr);
    EXPECT_EQ(made->TypeName(), "FieldReaderTest.Target");
    // A component added by its C++ type reports the registered name as well.
    EXPECT_EQ(object.AddComponent<Target>().TypeName(), "FieldReaderTest.Target");

    LogCapture capture;
    EXPECT_EQ(object.AddComponent("NoSuchType"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no component type named 'NoSuchType'"));
}

}  // namespace
}  // namespace engine
