/*
 * Checks the two steps that turn a scene file into live objects: SceneDocument parses the text,
 * then SceneLoader instantiates the document into a World. A file that is unusable as a whole
 * gives no document, while a fault in one object, component or field is logged with its place and
 * the rest still loads. The loader creates the objects, reads all fields with their references,
 * and wakes things only after that; Probe's journal lines and "AtAwake" fields make this order
 * visible.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/SceneLoader.h"
#include "tests/engine/scene/SceneTestTypes.h"

namespace engine {
namespace {

using scene_test::JournalScope;
using scene_test::Probe;
using testing::ElementsAre;

const std::string ScenesDir = std::string(MARBLEMOB_TEST_ASSETS) + "/Scenes/";

// Shared by the plain tests and the table of object faults. The member order matters: journal
// comes before the scope that refers to it, and world before scene and resources, which are built
// from it. Destruction runs in reverse, so the world is gone before the journal is.
class SceneLoaderTest : public testing::Test {
protected:
    void SetUp() override { scene_test::RegisterTestTypes(); }

    std::vector<GameObject*> LoadLevelA() {
        auto document = SceneDocument::ReadFile(ScenesDir + "LevelA.scene.json", "LevelA.scene.json");
        EXPECT_TRUE(document.has_value());
        // EXPECT_TRUE records a failure but carries on, and ASSERT_TRUE cannot be used in a
        // function that returns a value. This check keeps the empty optional from being
        // dereferenced; callers then stop at their own check for two roots.
        if (!document) {
            return {};
        }
        EXPECT_EQ(document->ErrorCount(), 0);
        // Nested objects count too: Crowd, its children Body and Hidden, and Enemy make 4, while
        // Instantiate returns just the 2 roots.
        EXPECT_EQ(document->ObjectCount(), 4u);
        return SceneLoader(world, &resources).Instantiate(*document, {.scene = &scene});
    }

    /// Instantiates `objects` (the text of a scene's "objects" array) into the test scene.
    std::vector<GameObject*> LoadObjects(const std::string& objects) {
        // The name "Case.scene.json" has no file behind it. It is what log lines start with, and
        // the expected lines in the fault table depend on it.
        auto document = SceneDocument::Parse(R"({"objects": )" + objects + "}", "Case.scene.json");
        EXPECT_TRUE(document.has_value());
        return document ? SceneLoader(world, &resources).Instantiate(*document, {.scene = &scene})
                        : std::vector<GameObject*>{};
    }

    std::vector<std::string> journal;
    JournalScope journalScope{journal};
    World world;
    Scene& scene = world.CreateScene("Test");
    Resources resources{std::string(MARBLEMOB_TEST_ASSETS) + "/Resources", world.Completions()};
};

// The quaternions q and -q describe the same rotation, so the sign of the dot product is dropped.
// For unit quaternions the result is 1 for equal rotations and falls as they part: a quarter turn
// between them gives cos(45°), about 0.707.
float SameRotation(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(a, b));
}

TEST_F(SceneLoaderTest, BuildsTheHierarchyPosesAndFlagsOfTheFile) {
    LogCapture capture;
    const auto roots = LoadLevelA();
    ASSERT_EQ(roots.size(), 2u);
    GameObject& crowd = *roots[0];
    GameObject& enemy = *roots[1];
    EXPECT_EQ(crowd.Name(), "Crowd");
    EXPECT_EQ(&crowd.GetScene(), &scene);
    EXPECT_EQ(crowd.Tag(), "Player");
    EXPECT_EQ(crowd.Layer(), 3);
    EXPECT_EQ(crowd.GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(crowd.GetTransform().LocalScale(), glm::vec3(2, 2, 2));
    // The expected rotation comes from the engine's own setter, so this test pins the file format
    // to SetLocalEulerAngles without spelling out an Euler convention itself.
    auto& reference = world.CreateObject("Reference", nullptr, &scene);
    reference.GetTransform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_NEAR(SameRotation(crowd.GetTransform().LocalRotation(), reference.GetTransform().LocalRotation()),
                1.0f, 1e-5f)
        << "Euler arrays mean what SetLocalEulerAngles means";
    // Right is +x without rotation, and a quarter turn about z carries (1, 0, 0) to (0, 1, 0).
    // Reading the four numbers with w first would give another rotation and fail here.
    EXPECT_NEAR(glm::distance(enemy.GetTransform().Right(), glm::vec3(0, 1, 0)), 0.0f, 1e-5f)
        << "a quaternion {x, y, z, w}: a quarter turn about z";

    ASSERT_EQ(crowd.GetTransform().ChildCount(), 2);
    GameObject& body = crowd.GetTransform().GetChild(0)->GetGameObject();
    GameObject& hidden = crowd.GetTransform().GetChild(1)->GetGameObject();
    EXPECT_EQ(body.Name(), "Body");
    EXPECT_EQ(body.Tag(), "Untagged");
    // Crowd stands at (1, 2, 3) with scale 2 and is turned about y. A local offset of (0, 1, 0) is
    // unchanged by that turn and doubled by the scale, which gives (1, 4, 3).
    EXPECT_EQ(body.GetTransform().Position(), glm::vec3(1, 4, 3)) << "child poses are local to the parent";
    EXPECT_FALSE(hidden.ActiveSelf());
    EXPECT_FALSE(hidden.ActiveInHierarchy());
    const auto enemyProbes = enemy.GetComponents<Probe>();
    ASSERT_EQ(enemyProbes.size(), 2u);
    EXPECT_TRUE(enemyProbes[0]->Enabled());
    EXPECT_FALSE(enemyProbes[1]->Enabled());
    EXPECT_EQ(enemyProbes[0]->TypeName(), "Probe");
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
}

TEST_F(SceneLoaderTest, ReadsFieldsWithReferencesToThisLoadsObjectsBeforeAnythingWakes) {
    const auto roots = LoadLevelA();
    ASSERT_EQ(roots.size(), 2u);
    GameObject& crowd = *roots[0];
    GameObject& enemy = *roots[1];
    GameObject& body = crowd.GetTransform().GetChild(0)->GetGameObject();
    auto* crowdProbe = crowd.GetComponent<Probe>();
    auto* enemyProbe = enemy.GetComponent<Probe>();
    ASSERT_NE(crowdProbe, nullptr);
    ASSERT_NE(enemyProbe, nullptr);

    EXPECT_EQ(crowdProbe->count, 5);
    EXPECT_FLOAT_EQ(crowdProbe->speed, 2.5f);
    EXPECT_EQ(crowdProbe->label, "crowd");
    EXPECT_EQ(crowdProbe->target.Get(), &enemy) << "a reference forward, to an object later in the file";
    EXPECT_EQ(crowdProbe->anchor.Get(), &body.GetTransform());
    EXPECT_EQ(crowdProbe->peer.Get(), enemyProbe);
    ASSERT_EQ(crowdProbe->list.size(), 2u);
    EXPECT_EQ(crowdProbe->list[0].Get(), &body);
    EXPECT_EQ(crowdProbe->list[1].Get(), &enemy);
    ASSERT_NE(crowdProbe->text, nullptr);
    EXPECT_EQ(crowdProbe->text->Text(), "hello");
    // Crowd and Enemy refer to each other, so no order of creating and filling one object at a
    // time could resolve both. All objects and components must exist before the first reference is
    // looked up.
    EXPECT_EQ(enemyProbe->peer.Get(), crowdProbe);

    // These fields were stored during Awake. The earlier checks only prove the final values; these
    // prove that the values were already there when the component woke.
    EXPECT_EQ(crowdProbe->countAtAwake, 5);
    EXPECT_EQ(crowdProbe->peerAtAwake, enemyProbe) << "references are set before Awake, even forward ones";
}

TEST_F(SceneLoaderTest, WakesInCreationOrderOnlyAfterAllFieldsAreRead) {
    const auto roots = LoadLevelA();
    ASSERT_EQ(roots.size(), 2u);
    // All four ReadFields lines come before the first Awake. Hidden has its fields read but does
    // not wake. Enemy appears twice in each phase because it carries two probes, and the second,
    // which is disabled, gets Awake alone. Waking an object finishes its Awake and OnEnable before
    // the next object starts.
    EXPECT_THAT(journal,
                ElementsAre("Crowd.ReadFields", "Hidden.ReadFields", "Enemy.ReadFields", "Enemy.ReadFields",
                            "Crowd.Awake", "Crowd.OnEnable", "Enemy.Awake", "Enemy.OnEnable", "Enemy.Awake"))
        << "the inactive object sleeps; the disabled component wakes without OnEnable";
    // Activating the object later adds Awake and OnEnable but no second ReadFields: its fields
    // were filled at load time and kept while it slept.
    journal.clear();
    roots[0]->GetTransform().GetChild(1)->GetGameObject().SetActive(true);
    EXPECT_THAT(journal, ElementsAre("Hidden.Awake", "Hidden.OnEnable"));
}

TEST_F(SceneLoaderTest, InstantiatesUnderAParentInItsScene) {
    Scene& other = world.CreateScene("Other");
    auto& holder = world.CreateObject("Holder", nullptr, &other);
    holder.GetTransform().SetPosition({0, 0, 10});
    auto document = SceneDocument::Parse(
        R"({"objects": [{"name": "A", "position": [1, 0, 0]}, {"name": "B"}]})", "Case.scene.json");
    ASSERT_TRUE(document.has_value());
    // The document has no components, so no field can ask for a resource and a null Resources is
    // enough. The scene and the parent are deliberately from different scenes, to show which one
    // decides.
    const auto roots = SceneLoader(world, nullptr)
                           .Instantiate(*document, {.scene = &scene, .parent = &holder.GetTransform()});
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->GetTransform().Parent(), &holder.GetTransform());
    EXPECT_EQ(&roots[1]->GetScene(), &other) << "a parent's scene wins over the named one";
    // The file's position is local to the parent: (1, 0, 0) under a holder at (0, 0, 10) gives (1,
    // 0, 10).
    EXPECT_EQ(roots[0]->GetTransform().Position(), glm::vec3(1, 0, 10));
}

// One row of text that must give no document at all. The text is a std::string because one row
// builds its text at run time; a const char* into that temporary would dangle before the test
// runs.
struct WholeFileFault {
    const char* label;
    std::string text;
    const char* fragment;
};
void PrintTo(const WholeFileFault& row, std::ostream* out) {
    *out << row.label;
}

class SceneDocumentRefusal : public testing::TestWithParam<WholeFileFault> {};

TEST_P(SceneDocumentRefusal, GivesNoDocumentAndAnErrorLineNamingTheFile) {
    LogCapture capture;
    EXPECT_FALSE(SceneDocument::Parse(GetParam().text, "Case.scene.json").has_value());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, std::string("Case.scene.json: ") + GetParam().fragment))
        << (capture.Entries().empty() ? "no error line" : capture.Entries().front().text);
}

// The brackets are balanced, so the text is valid JSON and only the depth limit can refuse it. Six
// levels surround the 300 arrays, which makes 306, well above 256. When changing the wrapper, keep
// the closing part matched to the opening part, or the row would fail with "invalid JSON" instead.
std::string NestedTooDeep() {
    return R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"list": )" +
           std::string(300, '[') + std::string(300, ']') + "}}]}]}";
}

// Empty text counts as invalid JSON, whereas "42" and a bare array parse well and are refused for
// their root. "NoObjects" has the key "object", so a missing "objects" gives the same message as
// one of the wrong type.
INSTANTIATE_TEST_SUITE_P(
    UnusableFiles, SceneDocumentRefusal,
    testing::Values(WholeFileFault{"InvalidJson", R"({"objects": [{"name": "A")", "invalid JSON"},
                    WholeFileFault{"Empty", "", "invalid JSON"},
                    WholeFileFault{"RootIsAnArray", R"([{"name": "A"}])", "the root must be an object"},
                    WholeFileFault{"RootIsANumber", "42", "the root must be an object"},
                    WholeFileFault{"NoObjects", R"({"object": []})", "\"objects\" must be an array"},
                    WholeFileFault{"ObjectsNotAnArray", R"({"objects": {"name": "A"}})",
                                   "\"objects\" must be an array"},
                    WholeFileFault{"NestedTooDeep", NestedTooDeep(), "nested deeper than 256 levels"}),
    [](const testing::TestParamInfo<WholeFileFault>& row) { return std::string(row.param.label); });

TEST(SceneDocument, AFileThatCannotBeReadIsAnError) {
    LogCapture capture;
    EXPECT_FALSE(SceneDocument::ReadFile(ScenesDir + "NoSuch.scene.json", "NoSuch.scene.json").has_value());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "NoSuch.scene.json: cannot read the file"));
}

// One row with a fault inside an otherwise usable file. The two counts cover the whole world,
// children included, and state how much must survive next to the fault; a row that only checked
// the log line would miss a loader that gives up early.
struct ObjectFault {
    const char* label;
    const char* objects;
    LogLevel level;
    const char* line;  // expected within one log line
    std::size_t objectsMade;
    std::size_t componentsMade;
};
void PrintTo(const ObjectFault& row, std::ostream* out) {
    *out << row.label;
}

// SceneLoaderTest already derives from testing::Test, so the parameter is added through
// WithParamInterface; TestWithParam would bring in a second Test base.
class SceneObjectFault : public SceneLoaderTest, public testing::WithParamInterface<ObjectFault> {};

TEST_P(SceneObjectFault, IsReportedWithFileAndObjectAndTheRestLoads) {
    LogCapture capture;
    LoadObjects(GetParam().objects);
    EXPECT_TRUE(capture.Contains(GetParam().level, GetParam().line))
        << (capture.Entries().empty() ? "no log line" : capture.Entries().front().text);
    // The world starts without objects, so these totals come from this load alone.
    EXPECT_EQ(world.ObjectCount(), GetParam().objectsMade);
    EXPECT_EQ(world.ComponentCount(), GetParam().componentsMade);
}

// A fault costs the smallest part it can. An unknown or untyped component is left out and its
// neighbour is still made; a bad field leaves its component in place; an object without a name is
// still created. Only an entry that is not an object makes nothing. Nameless objects are shown by
// their position among their siblings, counted from 0: "A/#1" is the second child of A, and with A
// and B that row makes 3 objects. In "ReadFieldsThrows" the throwing component stays, so 2
// components remain.
INSTANTIATE_TEST_SUITE_P(
    Faults, SceneObjectFault,
    testing::Values(
        ObjectFault{"DuplicateObjectId", R"([{"id": 1, "name": "A"}, {"id": 1, "name": "B"}])",
                    LogLevel::Error,
                    "Case.scene.json: object 'B': id 1 is already used (Case.scene.json: object 'A')", 2, 0},
        ObjectFault{"DuplicateIdAcrossObjectAndComponent",
                    R"([{"id": 1, "name": "A", "components": [{"type": "Marker", "id": 1}]}])",
                    LogLevel::Error, "Case.scene.json: object 'A', component 'Marker': id 1 is already used",
                    1, 1},
        ObjectFault{"UnknownComponentType",
                    R"([{"name": "A", "components": [{"type": "Nope"}, {"type": "Marker"}]}])",
                    LogLevel::Error, "Case.scene.json: object 'A', component 'Nope': no component type", 1,
                    1},
        ObjectFault{"PositionOfWrongShape", R"([{"name": "A", "position": "here"}])", LogLevel::Error,
                    "Case.scene.json: object 'A': field 'position': expected [x, y, z]", 1, 0},
        ObjectFault{"RotationOfWrongShape", R"([{"name": "A", "rotation": {"x": 1}}])", LogLevel::Error,
                    "Case.scene.json: object 'A': field 'rotation': expected a quaternion", 1, 0},
        ObjectFault{"LayerOutOfRange", R"([{"name": "A", "layer": 40}])", LogLevel::Error,
                    "Case.scene.json: object 'A': layer 40 is outside 0..31", 1, 0},
        ObjectFault{"ActiveNotABool", R"([{"name": "A", "active": "yes"}])", LogLevel::Error,
                    "Case.scene.json: object 'A': field 'active': expected true or false", 1, 0},
        ObjectFault{"NameMissing", R"([{"id": 5}])", LogLevel::Error,
                    "Case.scene.json: object '#0': \"name\" is required", 1, 0},
        ObjectFault{"ChildNameMissing", R"([{"name": "A", "children": [{"name": "B"}, {"tag": "T"}]}])",
                    LogLevel::Error, "Case.scene.json: object 'A/#1': \"name\" is required", 3, 0},
        ObjectFault{"ObjectNotAnObject", R"([{"name": "A"}, 7])", LogLevel::Error,
                    "Case.scene.json: object '#1': expected an object", 1, 0},
        ObjectFault{"ChildrenNotAnArray", R"([{"name": "A", "children": {"name": "B"}}])", LogLevel::Error,
                    "Case.scene.json: object 'A': \"children\" must be an array", 1, 0},
        ObjectFault{"ComponentsNotAnArray", R"([{"name": "A", "components": {"type": "Marker"}}])",
                    LogLevel::Error, "Case.scene.json: object 'A': \"components\" must be an array", 1, 0},
        ObjectFault{"ComponentTypeMissing",
                    R"([{"name": "A", "components": [{"id": 3}, {"type": "Marker"}]}])", LogLevel::Error,
                    "Case.scene.json: object 'A': component #0: \"type\" is required", 1, 1},
        ObjectFault{"FieldsNotAnObject",
                    R"([{"name": "A", "components": [{"type": "Probe", "fields": [1]}]}])", LogLevel::Error,
                    "Case.scene.json: object 'A', component 'Probe': \"fields\" must be an object", 1, 1},
        ObjectFault{"IdNotAWholeNumber", R"([{"name": "A", "id": "1"}])", LogLevel::Error,
                    "Case.scene.json: object 'A': \"id\" must be a whole number", 1, 0},
        ObjectFault{
            "ReferenceToAMissingId",
            R"([{"name": "A", "components": [{"type": "Probe", "fields": {"target": {"object": 99}}}]}])",
            LogLevel::Error,
            "Case.scene.json: object 'A', component 'Probe': field 'target': no object with id 99", 1, 1},
        ObjectFault{"ObjectReferenceToAComponentId",
                    R"([{"name": "A", "components": [
                {"type": "Probe", "id": 2, "fields": {"target": {"object": 2}}}]}])",
                    LogLevel::Error, "field 'target': no object with id 2", 1, 1},
        ObjectFault{"ComponentReferenceOfAnotherType",
                    R"([{"name": "A", "children": [{"name": "B", "components": [
                        {"type": "Probe", "fields": {"peer": {"component": 2}}},
                        {"type": "Marker", "id": 2}]}]}])",
                    LogLevel::Error,
                    "Case.scene.json: object 'A/B', component 'Probe': field 'peer': the referenced "
                    "component has another type",
                    2, 2},
        ObjectFault{"FieldOfWrongShape",
                    R"([{"name": "A", "components": [{"type": "Probe", "fields": {"count": "five"}}]}])",
                    LogLevel::Error, "object 'A', component 'Probe': field 'count': expected a whole number",
                    1, 1},
        ObjectFault{
            "ResourceThatIsMissing",
            R"([{"name": "A", "components": [{"type": "Probe", "fields": {"text": {"resource": "Nope"}}}]}])",
            LogLevel::Error, "component 'Probe': field 'text': no such resource: Nope", 1, 1},
        ObjectFault{
            "ReadFieldsThrows", R"([{"name": "A", "components": [{"type": "Faulty"}, {"type": "Probe"}]}])",
            LogLevel::Exception,
            "Case.scene.json: object 'A', component 'Faulty': reading the fields failed: bad cast in Faulty",
            1, 2},
        ObjectFault{"UnknownKey", R"([{"name": "A", "postion": [1, 2, 3]}])", LogLevel::Warning,
                    "Case.scene.json: object 'A': unknown key 'postion' is ignored", 1, 0}),
    [](const testing::TestParamInfo<ObjectFault>& row) { return std::string(row.param.label); });

// B is created as well but does not take over the id. The reference to object 1 therefore leads to
// A, the first root, and not to the last object that claimed the number.
TEST_F(SceneLoaderTest, ARepeatedIdRefersToItsFirstHolder) {
    LogCapture capture;
    const auto roots = LoadObjects(R"([{"id": 1, "name": "A"}, {"id": 1, "name": "B"},
        {"name": "C", "components": [{"type": "Probe", "fields": {"target": {"object": 1}}}]}])");
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[2]->GetComponent<Probe>()->target.Get(), roots[0]);
}

TEST_F(SceneLoaderTest, AFieldOfTheWrongShapeKeepsItsDefaultAndTheOthersAreRead) {
    LogCapture capture;
    // Two fields are faulty: "count" holds text, and "target" names id 7, which no object has.
    // Each gives one error line, hence the 2 below. The fields between them are still read, and
    // the whole number 4 is accepted for a float.
    const auto roots = LoadObjects(R"([{"name": "A", "components": [{"type": "Probe",
        "fields": {"count": "five", "speed": 4, "label": "kept", "target": {"object": 7}}}]}])");
    ASSERT_EQ(roots.size(), 1u);
    const auto* probe = roots[0]->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, 0);
    EXPECT_FLOAT_EQ(probe->speed, 4.0f);
    EXPECT_EQ(probe->label, "kept");
    // An unresolved reference reads as empty, just like one that was never set.
    EXPECT_FALSE(probe->target);
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
}

}  // namespace
}  // namespace engine
