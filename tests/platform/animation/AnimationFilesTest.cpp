/*
 * Reads animation clips and state graphs from JSON, as text and from disk, and checks both the
 * resulting data and how it plays on the fixture's animator. Clips go into a library first,
 * because the controller reader looks up clip names in the library it is given; graphs without
 * clips pass null. Behaviours are only names in the JSON and become objects through the registry
 * handed to SetController. The error tests compare log fragments and then what is left: a faulty
 * entry is dropped or replaced, while text that is not valid JSON yields no clips or a null
 * controller.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AnimatorTestSupport.h"
#include "platform/animation/AnimationClipLibrary.h"
#include "platform/animation/AnimatorControllerReader.h"

namespace tidora {
namespace {

using test::AnimatorFixture;

// The first clip states its length and the second leaves it out, so the reader has to derive one.
// The "opened" event sits on the very end of its clip, and the active key holds a JSON boolean
// where the other keys hold numbers.
constexpr const char* DOOR_CLIPS = R"({"clips": [
  {"name": "door_open", "length": 0.5,
   "curves": [{"path": "Child", "property": "localEulerAngles.y", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 90}]},
              {"path": "Child", "property": "active", "keys": [{"time": 0, "value": true}]}],
   "events": [{"time": 0.5, "name": "opened"}]},
  {"name": "door_closed", "curves": [{"path": "Child", "property": "localEulerAngles.y", "keys": [{"time": 0, "value": 0}]}]}
]})";

// Going from closed to open takes the OpenDoor trigger and a true IsInstant; the parameter
// defaults to true, so the trigger alone is enough here. The reset transition belongs to no single
// state and leads to closed from wherever the graph is.
constexpr const char* DOOR_CONTROLLER = R"({
  "parameters": [{"name": "OpenDoor", "kind": "trigger"}, {"name": "reset", "kind": "trigger"},
                 {"name": "IsInstant", "kind": "bool", "default": true}],
  "layers": [{"name": "Door", "defaultState": "closed",
    "states": [{"name": "closed", "clip": "door_closed", "loop": true},
               {"name": "open", "clip": "door_open"}],
    "transitions": [{"from": "closed", "to": "open", "trigger": "OpenDoor",
                     "conditions": [{"parameter": "IsInstant", "mode": "true"}]}],
    "anyStateTransitions": [{"to": "closed", "trigger": "reset"}]}]})";

class AnimationFilesTest : public AnimatorFixture {};

TEST_F(AnimationFilesTest, ADoorReadFromFilesOpensOnItsTriggerAndResets) {
    AnimationClipLibrary clips;
    // The library has to be filled before the controller is read, since a clip name that is not
    // found is reported during reading.
    ASSERT_EQ(clips.LoadFromString(DOOR_CLIPS, "door_clips.json"), 2u);
    EXPECT_FLOAT_EQ(clips.Find("door_closed")->length, 1.0f) << "no keys after 0: one second";
    auto controller = AnimatorControllerReader::FromString(DOOR_CONTROLLER, &clips, "door.json");
    ASSERT_TRUE(controller);
    // Expects no lines of any severity, so even a warning about these well-formed texts fails the
    // test.
    EXPECT_EQ(log.Lines().size(), 0u);

    std::vector<std::string> events;
    auto subscription = animator.EventClipEvent.Subscribe(
        [&](const std::string& name, int, const std::string&) { events.push_back(name); });
    animator.SetController(controller);
    EXPECT_TRUE(animator.GetBool("IsInstant"));
    animator.SetTrigger("OpenDoor");
    // A step of zero takes the triggered transition without using up time. The open clip therefore
    // starts at 0, and the following step of 0.5 ends exactly on its last key and its event.
    animator.Update(0);
    EXPECT_EQ(animator.CurrentStateName(), "open");
    EXPECT_FLOAT_EQ(animator.CurrentClipLength(), 0.5f);
    animator.Update(0.5f);
    EXPECT_NEAR(child.GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(events, (std::vector<std::string>{"opened"}));

    animator.SetTrigger("reset");
    // The same zero step both changes the state and applies the closed clip's pose, which is why
    // the angle is back at 0 without any time passing.
    animator.Update(0);
    EXPECT_EQ(animator.CurrentStateName(), "closed");
    EXPECT_NEAR(child.GetTransform().LocalEulerAngles().y, 0.0f, 1e-3f);
}

TEST_F(AnimationFilesTest, FilesAreReadFromDiskAndAMissingFileIsLogged) {
    const auto dir = std::filesystem::temp_directory_path() / "tidora_animation_files_test";
    // Succeeds as well when the folder already exists, which can happen because its name is fixed;
    // the streams below then overwrite the files in it.
    std::filesystem::create_directories(dir);
    const std::string clipsPath = (dir / "door_clips.json").string();
    const std::string controllerPath = (dir / "door.json").string();
    // Both streams are temporaries, closed at the end of their statements, so the text is on disk
    // before the loaders open the files.
    std::ofstream(clipsPath) << DOOR_CLIPS;
    std::ofstream(controllerPath) << DOOR_CONTROLLER;

    AnimationClipLibrary clips;
    EXPECT_EQ(clips.LoadFromFile(clipsPath), 2u);
    auto controller = AnimatorControllerReader::FromFile(controllerPath, &clips);
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->states.size(), 2u);
    // Compares pointers: the state shares the library's clip instead of holding a copy. Index 1 is
    // "open", since states keep the order of the file.
    EXPECT_EQ(controller->states[1].clip, clips.Find("door_open"));

    EXPECT_EQ(AnimatorControllerReader::FromFile((dir / "absent.json").string(), &clips), nullptr);
    EXPECT_EQ(clips.LoadFromFile((dir / "absent.json").string()), 0u);
    // One line from each of the two loaders, which report a missing file in the same words.
    EXPECT_EQ(log.Count(LogSeverity::Error, "absent.json' cannot be read"), 2u);
    std::filesystem::remove_all(dir);
}

// Each bad input is logged with its file and JSON path; the rest of the file is still used.
TEST_F(AnimationFilesTest, ContentErrorsAreLoggedWithFileAndPathAndTheRestIsUsed) {
    AnimationClipLibrary clips;
    // Gives the reader a library that does hold clips, so the clip "none" below fails by its name
    // and not for want of a library.
    clips.LoadFromString(DOOR_CLIPS);
    struct Case {
        const char* name;
        const char* json;
        const char* logged;  // fragment of the error line
        size_t states;       // of the first layer
        size_t transitions;
        const char* defaultState;
    };
    // The counts are what survives the reading. In the first case two transitions are written and
    // one is kept. A transition with an unusable condition is dropped whole, since keeping it
    // without the condition would let it be taken too freely. An unknown default state is replaced
    // by "a", and in the last case the second state named "a" is left out, so two written states
    // give one.
    const Case cases[] = {
        {"unknown target state",
         R"({"layers": [{"defaultState": "a", "states": [{"name": "a"}, {"name": "b"}],
             "transitions": [{"from": "a", "to": "nowhere", "trigger": "t"}, {"from": "a", "to": "b", "trigger": "t"}]}]})",
         "bad.json at $.layers[0].transitions[0].to: unknown state 'nowhere'", 2, 1, "a"},
        {"unknown default state", R"({"layers": [{"defaultState": "zzz", "states": [{"name": "a"}]}]})",
         "bad.json at $.layers[0].defaultState: no state 'zzz'", 1, 0, "a"},
        {"unknown clip",
         R"({"layers": [{"defaultState": "a", "states": [{"name": "a", "clip": "none", "length": 2}]}]})",
         "bad.json at $.layers[0].states[0].clip: unknown clip 'none'", 1, 0, "a"},
        {"condition on a parameter of another kind",
         R"({"parameters": [{"name": "n", "kind": "int"}],
             "layers": [{"defaultState": "a", "states": [{"name": "a"}, {"name": "b"}],
             "transitions": [{"from": "a", "to": "b", "conditions": [{"parameter": "n", "mode": "true"}]}]}]})",
         "bad.json at $.layers[0].transitions[0].conditions[0]: the parameter 'n' cannot be tested", 2, 0,
         "a"},
        {"condition without its value",
         R"({"layers": [{"defaultState": "a", "states": [{"name": "a"}, {"name": "b"}],
             "transitions": [{"from": "a", "to": "b", "conditions": [{"parameter": "n", "mode": ">"}]}]}]})",
         "at $.layers[0].transitions[0].conditions[0]: the condition '>' needs a value", 2, 0, "a"},
        {"value of the wrong type",
         R"({"layers": [{"defaultState": "a", "states": [{"name": "a", "speed": "fast"}, {"name": "a"}]}]})",
         "bad.json at $.layers[0].states[0].speed: expected a number", 1, 0, "a"},
    };
    for (const Case& c : cases) {
        // A new sink for each case, set up before the read, keeps the expected count of 1 free of
        // lines from earlier cases.
        CaptureLogSink capture;
        auto controller = AnimatorControllerReader::FromString(c.json, &clips, "bad.json");
        ASSERT_TRUE(controller) << c.name;
        EXPECT_EQ(capture.Count(LogSeverity::Error, c.logged), 1u) << c.name;
        EXPECT_EQ(controller->states.size(), c.states) << c.name;
        EXPECT_EQ(controller->transitions.size(), c.transitions) << c.name;
        EXPECT_EQ(controller->defaultState, c.defaultState) << c.name;
    }
    // Index 2 is the "unknown clip" case, so this line depends on the order of the array. Without
    // its clip the state falls back on the length of 2 written beside it.
    EXPECT_FLOAT_EQ(
        AnimatorControllerReader::FromString(cases[2].json, &clips, "bad.json")->states[0].Length(), 2.0f);
}

TEST_F(AnimationFilesTest, BadClipContentKeepsWhatCanBeRead) {
    AnimationClipLibrary clips;
    // The array is never closed, so the text cannot be parsed at all; the error names the root
    // "$", and nothing is loaded.
    EXPECT_EQ(clips.LoadFromString("{\"clips\": [", "broken.json"), 0u);
    EXPECT_EQ(log.Count(LogSeverity::Error, "broken.json at $: not valid JSON"), 1u);
    EXPECT_EQ(AnimatorControllerReader::FromString("[1, 2", nullptr, "broken.json"), nullptr);

    // A single clip may stand at the top level without a "clips" array, so the logged paths start
    // at $.curves. Of four curves only the first is usable: the others have an unknown property, a
    // float without a name and a key without a value. The first event lacks its name, which leaves
    // one curve and one event.
    const char* partly = R"({"name": "fade", "length": 1,
        "curves": [{"property": "color.a", "name": "tint", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]},
                   {"property": "glow.size", "keys": [{"time": 0, "value": 1}]},
                   {"property": "float", "keys": [{"time": 0, "value": 1}]},
                   {"property": "localScale.x", "keys": [{"time": 0}]}],
        "events": [{"time": 0.5}, {"time": 1, "name": "faded"}]})";
    ASSERT_EQ(clips.LoadFromString(partly, "fade.json"), 1u);
    const auto fade = clips.Find("fade");
    ASSERT_EQ(fade->curves.size(), 1u);
    EXPECT_EQ(fade->curves[0].propertyName, "tint");
    ASSERT_EQ(fade->events.size(), 1u);
    EXPECT_EQ(fade->events[0].name, "faded");
    // The indexes in the paths count positions in the file, not in the kept lists: events[0] is
    // the nameless entry here, while the clip's own events[0] is "faded".
    for (const char* fragment :
         {"fade.json at $.curves[1].property: unknown property 'glow.size'",
          "fade.json at $.curves[2].name: a float curve needs", "fade.json at $.curves[3].keys[0]: expected",
          "fade.json at $.events[0]: an event needs"}) {
        EXPECT_EQ(log.Count(LogSeverity::Error, fragment), 1u) << fragment;
    }
}

// The game's flow as a data file: states whose behaviours do their work on enter and fire the
// next trigger, and an int parameter counting the sub-levels left.
TEST_F(AnimationFilesTest, AGameFlowGraphRunsOnBehavioursTriggersAndAnIntParameter) {
    // Both ways out of sublevel_complete wait for OnNext, and the counter picks one: above 0 leads
    // back to sublevel_start, exactly 0 on to level_complete. The menu and level_complete carry
    // only the journal, so nothing inside the graph fires their triggers and both wait for one
    // from outside.
    constexpr const char* FLOW = R"({
      "parameters": [{"name": "OnNext", "kind": "trigger"}, {"name": "OnLevelComplete", "kind": "trigger"},
                     {"name": "OnMenu", "kind": "trigger"}, {"name": "sublevels", "kind": "int"}],
      "layers": [{"defaultState": "loading", "states": [
          {"name": "loading", "behaviours": ["journal", "next"]},
          {"name": "menu", "behaviours": ["journal"]},
          {"name": "level_start", "behaviours": ["journal", "level_start"]},
          {"name": "sublevel_start", "behaviours": ["journal", "sublevel"]},
          {"name": "sublevel_complete", "behaviours": ["journal", "next"]},
          {"name": "level_complete", "behaviours": ["journal"]}],
        "transitions": [
          {"from": "loading", "to": "menu", "trigger": "OnNext"},
          {"from": "menu", "to": "level_start", "trigger": "OnNext"},
          {"from": "level_start", "to": "sublevel_start", "trigger": "OnNext"},
          {"from": "sublevel_start", "to": "sublevel_complete", "trigger": "OnLevelComplete"},
          {"from": "sublevel_complete", "to": "sublevel_start", "trigger": "OnNext",
           "conditions": [{"parameter": "sublevels", "mode": ">", "value": 0}]},
          {"from": "sublevel_complete", "to": "level_complete", "trigger": "OnNext",
           "conditions": [{"parameter": "sublevels", "mode": "==", "value": 0}]},
          {"from": "level_complete", "to": "menu", "trigger": "OnMenu"}]}]})";

    // A negative count leaves the parameter alone. Of the two registrations below, only
    // "level_start" passes a count, so moving on through "next" does not reset the counter.
    struct Fire : AnimatorStateBehaviour {
        explicit Fire(std::string trigger, int sublevels = -1)
            : trigger(std::move(trigger)), sublevels(sublevels) {}
        void OnStateEnter(Animator& graph, const AnimatorStateInfo&, int) override {
            if (sublevels >= 0) {
                graph.SetInteger("sublevels", sublevels);
            }
            graph.SetTrigger(trigger);
        }
        std::string trigger;
        int sublevels;
    };
    // Counts down on entering, before the conditions on leaving sublevel_complete are tested. From
    // 3 the counter goes to 2, 1 and 0, so the third completion is the first to find 0. Counting
    // only after that test would play a fourth sub-level.
    struct SubLevel : AnimatorStateBehaviour {
        void OnStateEnter(Animator& graph, const AnimatorStateInfo&, int) override {
            graph.SetInteger("sublevels", graph.GetInteger("sublevels") - 1);
            graph.SetTrigger("OnLevelComplete");
        }
    };
    std::vector<std::string> journal;
    AnimatorBehaviourRegistry registry;
    // Each call of the factory makes a new journal behaviour, and they all write to the one list,
    // which thus keeps the order of entries across states.
    registry.Register("journal", [&] { return std::make_shared<test::JournalBehaviour>(journal); });
    registry.Register("next", [] { return std::make_shared<Fire>("OnNext"); });
    registry.Register("level_start", [] { return std::make_shared<Fire>("OnNext", 3); });
    // SubLevel takes no constructor arguments, so naming the type is enough; Fire needs its
    // trigger and is registered through lambdas.
    registry.Register<SubLevel>("sublevel");

    // No state in this graph names a clip, so it can be read without a library.
    animator.SetController(AnimatorControllerReader::FromString(FLOW, nullptr, "flow.json"), &registry);
    EXPECT_EQ(animator.Behaviours().size(), 10u);  // six journals and four workers
    EXPECT_NE(animator.GetBehaviour<SubLevel>(), nullptr);
    Frames(5);
    EXPECT_EQ(animator.CurrentStateName(), "menu") << "waits for the play control";
    animator.SetTrigger("OnNext");
    // The way from the menu takes eight changes of state: level_start, three pairs of sub-level
    // start and complete, then level_complete. The frames beyond that show that the graph stays
    // there.
    Frames(20);
    EXPECT_EQ(animator.CurrentStateName(), "level_complete");
    EXPECT_EQ(animator.GetInteger("sublevels"), 0);
    const auto entered = [&](const std::string& state) {
        return std::count(journal.begin(), journal.end(), "enter:" + state);
    };
    EXPECT_EQ(entered("sublevel_start"), 3);
    EXPECT_EQ(entered("sublevel_complete"), 3);
    EXPECT_EQ(entered("level_complete"), 1);
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}

TEST_F(AnimationFilesTest, AStateNamingAnUnregisteredBehaviourIsLoggedAndPlaysWithout) {
    AnimatorBehaviourRegistry registry;
    // Reading succeeds because the reader never sees the registry; the name "ghost" is looked up
    // only once SetController brings the two together.
    auto controller = AnimatorControllerReader::FromString(
        R"({"layers": [{"defaultState": "a", "states": [{"name": "a", "behaviours": ["ghost"]}]}]})", nullptr,
        "a.json");
    animator.SetController(controller, &registry);
    animator.Update(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "a");
    EXPECT_TRUE(animator.Behaviours().empty());
    // Counted after an update, so the error must not be repeated while the state plays.
    EXPECT_EQ(log.Count(LogSeverity::Error, "No state behaviour is registered as 'ghost'"), 1u);
}

}  // namespace
}  // namespace tidora
