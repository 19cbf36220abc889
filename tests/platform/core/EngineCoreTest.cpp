// The engine core: frame order, object lifetime, queries, templates, scene loading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/headless/FrameStepper.h"

using namespace engine;

namespace {

using Trace = std::vector<std::string>;

// Records every call it receives as "<name>.<Call>".
class Recorder : public Behaviour {
  public:
    // The recorder keeps a bare pointer to the trace, so the trace must outlive it; its OnDestroy
    // still writes there.
    Recorder(Trace* trace, std::string name) : trace_(trace), name_(std::move(name)) {}
    void Start() override { Add("Start"); }
    void Update() override {
        // Logged before the hook runs, so entries the hook causes come after this Update in the
        // trace.
        Add("Update");
        if (onUpdate) {
            // The hook is copied out and cleared before the call. It thus fires once, may set a
            // new hook for the next frame, and is not destroyed while it is running.
            auto fn = onUpdate;
            onUpdate = nullptr;
            fn(*this);
        }
    }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnEnable() override { Add("OnEnable"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
    void Add(const std::string& what) { trace_->push_back(name_ + "." + what); }

    std::function<void(Recorder&)> onUpdate;

  private:
    Trace* trace_;
    std::string name_;
};

// Does nothing itself; the tests use it as a type to search for and count.
class Marker : public Behaviour {};

struct EngineFixture : ::testing::Test {
    Trace trace;  // outlives the engine: behaviours log into it until the scene goes
    Engine engine;
    headless::FrameStepper stepper{engine};

    // Called outside a frame, LoadScene builds the scene at once, so the reference is valid on
    // return. It refers to the scene of that moment and must not be used after another load has
    // replaced it. The engine keeps the builder and runs it again when scene 0 is loaded again, so
    // what the builder captures must still be alive then.
    Scene& Load(SceneBuilder builder) {
        engine.RegisterScene(0, "Test", std::move(builder));
        engine.LoadScene(0);
        return *engine.scene();
    }
};

TEST_F(EngineFixture, FirstFrameRunsEnableStartUpdateLateInOrder) {
    Load([&](Scene& s) {
        s.CreateObject("A").AddComponent<Recorder>(&trace, "A");
        s.CreateObject("B").AddComponent<Recorder>(&trace, "B");
    });
    // Two frames tell the one-time calls from the repeated ones: two OnEnable, two Start, then two
    // Update and two LateUpdate in both frames, twelve entries in all. Each phase finishes for
    // both objects before the next one begins.
    stepper.Step(2);
    EXPECT_EQ(trace, (Trace{"A.OnEnable", "B.OnEnable", "A.Start", "B.Start", "A.Update",
                            "B.Update", "A.LateUpdate", "B.LateUpdate", "A.Update", "B.Update",
                            "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(EngineFixture, BehaviourCreatedDuringUpdateStartsInTheNextFrame) {
    Scene& scene = Load([&](Scene& s) { s.CreateObject("A").AddComponent<Recorder>(&trace, "A"); });
    stepper.Step(1);
    trace.clear();
    // The hook is set after the first frame, so the trace of the next one holds no entries from
    // A's own start.
    scene.FindObject("A")->GetComponent<Recorder>()->onUpdate = [&](Recorder&) {
        scene.CreateObject("New").AddComponent<Recorder>(&trace, "New");
    };
    stepper.Step(1);
    // OnEnable comes at once, between A's two calls, but the new behaviour gets no LateUpdate in
    // this frame because it has not started yet.
    EXPECT_EQ(trace, (Trace{"A.Update", "New.OnEnable", "A.LateUpdate"}));
    trace.clear();
    stepper.Step(1);
    // Start runs ahead of the whole Update phase, so New.Start precedes even the update of the
    // older A.
    EXPECT_EQ(trace,
              (Trace{"New.Start", "A.Update", "New.Update", "A.LateUpdate", "New.LateUpdate"}));
}

TEST_F(EngineFixture, DestroyedObjectStaysReachableUntilTheEndOfTheFrame) {
    GameObject* victim = nullptr;
    Scene& scene = Load([&](Scene& s) {
        // The killer is created first so that its Update comes before the victim's. In the other
        // order the victim would already have updated when it is destroyed.
        s.CreateObject("Killer").AddComponent<Recorder>(&trace, "Killer");
        victim = &s.CreateObject("Victim");
        victim->AddComponent<Recorder>(&trace, "Victim");
        s.CreateObject("Child", victim).AddComponent<Marker>();
    });
    stepper.Step(1);
    trace.clear();
    bool reachableAfterDestroy = false;
    // Destroy only marks the object. The pointer stays usable for the rest of the frame, while a
    // search by name no longer finds it; both are read inside the hook because the object is gone
    // after the step.
    scene.FindObject("Killer")->GetComponent<Recorder>()->onUpdate = [&](Recorder&) {
        scene.Destroy(*victim);
        // Still a valid object with its name and components during the frame.
        reachableAfterDestroy = victim->name() == "Victim" &&
                                victim->GetComponent<Recorder>() != nullptr &&
                                victim->destroyed() && scene.FindObject("Victim") == nullptr;
    };
    stepper.Step(1);
    EXPECT_TRUE(reachableAfterDestroy);
    // Its own Update of that frame is skipped; it is told it goes, then removed.
    EXPECT_EQ(trace, (Trace{"Killer.Update", "Killer.LateUpdate", "Victim.OnDisable",
                            "Victim.OnDestroy"}));
    // Three objects were made and one was destroyed, yet only the killer is left: the child went
    // with its parent, and its Marker with it.
    EXPECT_EQ(scene.objects().size(), 1u);
    EXPECT_EQ(scene.FindObjectsOfType<Marker>().size(), 0u);
}

TEST_F(EngineFixture, FindByTypeIgnoresInactiveObjectsAndTemplates) {
    Scene& scene = Load([&](Scene& s) {
        GameObject& parent = s.CreateObject("HiddenParent");
        // Three Markers exist: one below a hidden parent, one on a template and one in plain view.
        // Only the last counts at first.
        s.CreateObject("HiddenChild", &parent).AddComponent<Marker>();
        parent.SetActive(false);
        s.CreateTemplate("Prefab").AddComponent<Marker>();
        s.CreateObject("Visible").AddComponent<Marker>();
    });
    auto found = scene.FindObjectsOfType<Marker>();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject().name(), "Visible");
    EXPECT_EQ(scene.FindObjectOfType<Marker>(), found[0]);
    // An inactive object can still be found by name. Showing the parent brings the count to two,
    // not three, since the template's Marker stays out of the search.
    scene.FindObject("HiddenParent")->SetActive(true);
    EXPECT_EQ(scene.FindObjectsOfType<Marker>().size(), 2u);
}

TEST_F(EngineFixture, HidingAParentHidesChildrenAndTogglesTheirBehaviours) {
    Scene& scene = Load([&](Scene& s) {
        GameObject& parent = s.CreateObject("Parent");
        s.CreateObject("Child", &parent).AddComponent<Recorder>(&trace, "Child");
    });
    stepper.Step(1);
    GameObject* parent = scene.FindObject("Parent");
    GameObject* child = scene.FindObject("Parent/Child");
    trace.clear();
    // The child's own flag stays true while its place in the hierarchy makes it inactive. This is
    // why showing the parent again brings the child back without touching it.
    parent->SetActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    stepper.Step(1);
    parent->SetActive(true);
    stepper.Step(1);
    // The hidden frame adds no Update or LateUpdate, and there is no second Start after the child
    // is enabled again: Start belongs to the first activation only.
    EXPECT_EQ(trace,
              (Trace{"Child.OnDisable", "Child.OnEnable", "Child.Update", "Child.LateUpdate"}));
}

TEST_F(EngineFixture, TemplateCopiesAreActiveIndependentAndRenamable) {
    GameObject* prefab = nullptr;
    Scene& scene = Load([&](Scene& s) {
        prefab = &s.CreateTemplate("Sparkle");
        // The template is switched off itself, to show that a copy does not take over that flag:
        // activeSelf is true on the copy below.
        prefab->SetActive(false);
        prefab->transform().SetLocalPosition({1, 2, 0});
        s.CreateObject("Glow", prefab).AddComponent<Recorder>(&trace, "Glow");
    });
    stepper.Step(1);
    EXPECT_TRUE(trace.empty()) << "a template never runs";
    GameObject& copy = scene.Instantiate(*prefab);
    copy.SetName("SpawnSparkle");
    EXPECT_TRUE(copy.activeSelf());
    EXPECT_EQ(copy.transform().position(), (Vec3{1, 2, 0}));
    ASSERT_NE(copy.Find("Glow"), nullptr);
    // The copy has a Recorder of its own, but both recorders hold the same trace pointer and name.
    // The entries below appear once because only the copy runs.
    EXPECT_NE(copy.Find("Glow")->GetComponent<Recorder>(),
              prefab->Find("Glow")->GetComponent<Recorder>());
    stepper.Step(1);
    EXPECT_EQ(trace, (Trace{"Glow.OnEnable", "Glow.Start", "Glow.Update", "Glow.LateUpdate"}));
    // The new name is what the search by name goes by, and the count by type sees the copy's
    // Recorder but not the template's.
    EXPECT_EQ(scene.FindObject("SpawnSparkle"), &copy);
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>().size(), 1u);
}

TEST_F(EngineFixture, WorldTransformComposesThroughParents) {
    Scene& scene = Load([](Scene& s) {
        GameObject& parent = s.CreateObject("Parent");
        parent.transform().SetLocalPosition({10, 0, 0});
        parent.transform().SetLocalRotation(90);
        parent.transform().SetLocalScale({2, 2, 1});
        // The child's local (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2), then
        // moved by the parent's (10, 0) to (10, 2). Another order of these steps would give
        // another point.
        s.CreateObject("Child", &parent).transform().SetLocalPosition({1, 0, 0});
    });
    Transform& child = scene.FindObject("Parent/Child")->transform();
    EXPECT_NEAR(child.position().x, 10, 1e-5);
    EXPECT_NEAR(child.position().y, 2, 1e-5);
    EXPECT_FLOAT_EQ(child.rotation(), 90);
    EXPECT_FLOAT_EQ(child.lossyScale().x, 2);
    // Setting a world position has to undo the parent's transform: (4, 4) less (10, 0) is (-6, 4),
    // turned back by 90 degrees (4, 6), and halved (2, 3) as the local position. Reading it back
    // applies the steps forward again.
    child.SetPosition({4, 4, 0});
    EXPECT_NEAR(child.position().x, 4, 1e-5);
    EXPECT_NEAR(child.position().y, 4, 1e-5);
}

TEST_F(EngineFixture, SceneLoadTakesEffectAtTheEndOfTheFrame) {
    int builtSecond = 0;
    engine.RegisterScene(1, "Second", [&](Scene& s) {
        ++builtSecond;
        s.CreateObject("InSecond").AddComponent<Recorder>(&trace, "Second");
    });
    Scene& first = Load([&](Scene& s) { s.CreateObject("A").AddComponent<Recorder>(&trace, "A"); });
    stepper.Step(1);
    trace.clear();
    first.FindObject("A")->GetComponent<Recorder>()->onUpdate = [&](Recorder&) {
        engine.LoadScene(1);
        // The unknown index must not cancel the load of scene 1 asked for just before.
        engine.LoadScene(7);  // not in the build: logged, ignored
    };
    stepper.Step(1);
    // A finishes its frame before it goes. Leaving with the scene gives OnDestroy without the
    // OnDisable that Destroy brings, and the second scene, though built by now, has not yet logged
    // an OnEnable.
    EXPECT_EQ(trace, (Trace{"A.Update", "A.LateUpdate", "A.OnDestroy"}));
    EXPECT_EQ(builtSecond, 1);
    EXPECT_EQ(engine.scene()->name(), "Second");
    EXPECT_EQ(engine.scene()->buildIndex(), 1);
    EXPECT_TRUE(engine.log().Contains("Scene 7 is not in the build"));
}

// A scene of five parts, each taking 10 ms of `clock`, numbered in `ran`.
StagedSceneBuilder FiveParts(Trace& trace, std::vector<int>& ran, double& clock) {
    // The builder returns the parts without running them. It holds trace, ran and clock by
    // reference, so these must stay alive for as long as the builder or its parts may run.
    return [&](Scene& s) {
        SceneParts parts;
        for (int i = 0; i < 5; ++i) {
            // The parts run after this loop and the builder have ended: i is copied so that each
            // part keeps its own number, and s is bound to the scene itself.
            parts.push_back([&, i, &s = s] {
                ran.push_back(i);
                // Time moves only when a part says so, which makes the budget sums exact and
                // independent of the machine.
                clock += 0.010;
                s.CreateObject("P" + std::to_string(i))
                    .AddComponent<Recorder>(&trace, "P" + std::to_string(i));
            });
        }
        return parts;
    };
}

TEST_F(EngineFixture, SceneBuiltAheadComesInWholeWhileTheCurrentOneRunsOn) {
    std::vector<int> ran;
    double clock = 0;
    engine.RegisterScene(1, "Second", FiveParts(trace, ran, clock));
    Scene& first = Load([&](Scene& s) { s.CreateObject("A").AddComponent<Recorder>(&trace, "A"); });
    // The engine reads time through the function given here, so the budget of 25 ms is measured on
    // the test's clock.
    engine.BuildAhead(1, 0.025, [&] { return clock; });
    stepper.Step(1);
    EXPECT_TRUE(ran.empty()) << "a scene's first frame is its own";
    first.FindObject("A")->GetComponent<Recorder>()->onUpdate = [&](Recorder&) {
        engine.LoadScene(1);
    };

    // Parts run until the budget is spent (the third passes it), then the
    // rest in the next frame; the first scene runs on, nothing of the
    // second wakes until it is the scene.
    stepper.Step(1);
    // After the parts the clock has moved by 10, 20 and 30 ms. At 20 the budget of 25 is not yet
    // spent, so a third part begins; at 30 no further one does.
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(engine.scene(), &first);
    // The load was asked for in this frame's Update, but two parts are still to be built, so the
    // first scene stays for another frame.
    EXPECT_TRUE(engine.buildingAhead());
    trace.clear();
    stepper.Step(1);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4})) << "each part runs once";
    // Parts 3 and 4 finish the build, and the scenes change at the end of that same frame. None of
    // the new scene's recorders has logged anything yet.
    EXPECT_EQ(trace, (Trace{"A.Update", "A.LateUpdate", "A.OnDestroy"}));
    ASSERT_EQ(engine.scene()->name(), "Second");
    EXPECT_FALSE(engine.buildingAhead());
    // The sums come from the test's clock: five parts of 10 ms in two frames, three and then two.
    EXPECT_TRUE(engine.log().Contains(
        "Scene Second built ahead in 2 frames: 50.0 ms of work, its longest part 10.0 ms"));
    trace.clear();
    stepper.Step(1);
    EXPECT_EQ(trace.front(), "P0.OnEnable");
    EXPECT_NE(engine.scene()->FindObject("P4"), nullptr);
}

// Takes 30 ms of the clock every frame.
class Busy : public Behaviour {
  public:
    // The clock is held by reference and must outlive the behaviour.
    explicit Busy(double& clock) : clock_(clock) {}
    void Update() override { clock_ += 0.030; }

  private:
    double& clock_;
};

TEST_F(EngineFixture, AFrameThatTookTheBudgetBuildsAheadOnlyWhenTheSceneIsAwaited) {
    std::vector<int> ran;
    double clock = 0;
    engine.RegisterScene(1, "Second", FiveParts(trace, ran, clock));
    Load([&](Scene& s) { s.CreateObject("Busy").AddComponent<Busy>(clock); });
    engine.BuildAhead(1, 0.025, [&] { return clock; });
    // Busy alone takes 30 ms of each frame, more than the budget of 25, so no time is left for a
    // part.
    stepper.Step(3);
    EXPECT_TRUE(ran.empty());
    engine.LoadScene(1);
    stepper.Step(1);
    // Once the scene is asked for, one part runs in spite of the spent budget; otherwise a slow
    // scene could hold up the load for ever.
    EXPECT_EQ(ran, (std::vector<int>{0})) << "one part a frame while awaited";
    EXPECT_EQ(engine.scene()->name(), "Test");
    // Four more frames bring the remaining four parts, and the scene changes at the end of the
    // frame that built the last.
    stepper.Step(4);
    EXPECT_EQ(ran.size(), 5u);
    EXPECT_EQ(engine.scene()->name(), "Second");
}

TEST_F(EngineFixture, LoadingAnotherSceneDropsTheOneBuiltAhead) {
    std::vector<int> ran;
    double clock = 0;
    engine.RegisterScene(1, "Second", FiveParts(trace, ran, clock));
    Load([&](Scene& s) { s.CreateObject("A").AddComponent<Recorder>(&trace, "A"); });
    engine.BuildAhead(1, 0.015, [&] { return clock; });
    stepper.Step(2);
    // The first frame builds nothing. In the second, part 0 brings the clock to 10 ms, below the
    // budget of 15, and part 1 to 20, which ends the turn.
    ASSERT_EQ(ran.size(), 2u);
    engine.LoadScene(0);
    EXPECT_FALSE(engine.buildingAhead());
    stepper.Step(3);
    EXPECT_EQ(ran.size(), 2u) << "the dropped build goes no further";
    // Asked for now, it is built in one go, afresh.
    engine.LoadScene(1);
    // The first 0 and 1 belong to the dropped build. The new one starts from part 0 and runs all
    // five inside LoadScene, with no frame stepped in between.
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 0, 1, 2, 3, 4}));
    EXPECT_EQ(engine.scene()->name(), "Second");
}

TEST_F(EngineFixture, QuitEndsTheRunLoop) {
    int frames = 0;
    Load([&](Scene& s) {
        s.CreateObject("Q").AddComponent<Recorder>(&trace, "Q").onUpdate = [&](Recorder&) {
            engine.Quit();
        };
    });
    // The predicate counts its own calls and would hold only on the 101st. A count of one
    // therefore means that Quit ended the run.
    stepper.RunUntil([&] { return ++frames > 100; }, 100);
    EXPECT_EQ(frames, 1);
    EXPECT_TRUE(engine.quitRequested());
}

TEST(EngineSideBySide, TwoEnginesKeepTheirOwnState) {
    Engine a, b;
    a.log().Write("only in a");
    // Only the first engine is stepped and written to, so a frame count or log line that showed up
    // in the second would mean shared state.
    headless::FrameStepper(a).Step(3);
    EXPECT_EQ(a.time().frameCount(), 3u);
    EXPECT_EQ(b.time().frameCount(), 0u);
    EXPECT_FALSE(b.log().Contains("only in a"));
}

}  // namespace
