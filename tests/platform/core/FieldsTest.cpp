// Declared fields: the walk names the object, the class, the field and what
// it must hold; a base's declaration takes its place in the order; Wire sets
// only what is declared and refuses a required reference to nothing.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

using namespace engine;

namespace {

// An empty type, there to be the thing a reference or list element must carry.
class Target : public Behaviour {};

// A base declared for its kinds, with no class name of its own.
class Lamp : public Behaviour {
  public:
    static const Fields<Lamp>& Declared() {
        // Built on the first call and shared by all lamps from then on. It is given no class name,
        // so messages fall back on the behaviour's actual type.
        static const Fields<Lamp> kFields =
            Fields<Lamp>().Optional("_bulb", &Lamp::_bulb).Shows("Lit", [](const Lamp& l) {
                return l._bulb != nullptr;
            });
        return kFields;
    }
    // Virtual, so a check through a Component reference reaches the table of the actual class. A
    // class that does not override it, such as DeskLamp, uses this one.
    const FieldTable* fields() const override { return &Declared(); }

    GameObject* _bulb = nullptr;
};

// Declares nothing of its own: it shares Lamp's table but is named by its own type.
class DeskLamp : public Lamp {};

class Panel : public Lamp {
  public:
    // The order of the calls below is the order in which faults are reported and values shown. The
    // given name differs from the type on purpose, so a test can tell which of the two a message
    // uses.
    const FieldTable* fields() const override {
        using T = Panel;
        static const Fields<T> kFields =
            Fields<T>("ControlPanel")
                .Shows("Page", [](const T& p) { return p.page; })
                .Ref("_target", &T::_target)
                .List("_slots", &T::_slots, Length::Exactly(2))
                .ListOf<Target>("_targets", &T::_targets, Length::AtLeast(1), "Target")
                .Base(Lamp::Declared())
                .Where([](const T& p, FieldCheck& c) {
                    if (p.page < 0) {
                        c.Fault("page is negative");
                    }
                });
        return &kFields;
    }

    Target* _target = nullptr;
    std::vector<GameObject*> _slots;
    // Holds plain objects, while the declaration demands that each carries a Target; an element
    // can therefore be set and still be at fault.
    std::vector<GameObject*> _targets;
    int page = 0;
    // Left out of the table so that wiring it can be refused.
    int undeclared = 0;
};

// Collects the keys in the order they are shown and drops the values. The key arrives as a view
// and is copied into a string to be kept.
struct Shown final : FieldShow {
    std::vector<std::string> keys;
    void Put(std::string_view key, ShownValue) override { keys.emplace_back(key); }
};

struct FieldsTest : ::testing::Test {
    Engine engine;
    Scene* scene = nullptr;
    // Loads an empty scene up front, so the tests can add objects to it directly.
    FieldsTest() {
        engine.RegisterScene(0, "Test", [](Scene&) {});
        engine.LoadScene(0);
        scene = engine.scene();
    }
    // Runs the check as the walk over a scene would for one component: the table gives the class
    // name, the check fills faults through its reference, and each fault becomes one line of text.
    std::vector<std::string> Check(const Component& c) {
        std::vector<FieldFault> faults;
        FieldCheck check(c, c.fields()->ClassName(c), faults);
        c.fields()->Check(c, check);
        std::vector<std::string> lines;
        for (const FieldFault& f : faults) {
            lines.push_back(f.Line());
        }
        return lines;
    }
};

TEST_F(FieldsTest, EachBrokenFieldIsOneMessageNamingWhatItMustHold) {
    GameObject& object = scene->CreateObject("Desk");
    Panel& panel = object.AddComponent<Panel>();
    GameObject& plain = scene->CreateObject("Plain", &object);
    // Three elements where two are declared. The wrong length is the only fault reported for this
    // list; the null among them gets no message of its own.
    panel._slots = {&plain, nullptr, &plain};
    panel._targets = {&plain};
    panel.page = -1;
    // The faults follow the order of declaration, with the Where rule last. The unset _bulb is not
    // among them because the base declares it optional.
    EXPECT_EQ(Check(panel), (std::vector<std::string>{
                                "Desk: ControlPanel: _target is not set; it must hold a Target",
                                "Desk: ControlPanel: _slots has 3 elements, 2 expected",
                                "Desk: ControlPanel: _targets element 0 (Desk/Plain) carries no "
                                "Target",
                                "Desk: ControlPanel: page is negative",
                            }));

    // One Target on the plain object cures two faults: _target is set, and element 0 of _targets
    // now carries what it must.
    panel._target = &plain.AddComponent<Target>();
    // With the length right, the elements themselves are looked at, and the null at index 1 is
    // named.
    panel._slots = {&plain, nullptr};
    panel.page = 0;
    EXPECT_EQ(Check(panel), (std::vector<std::string>{
                                "Desk: ControlPanel: _slots element 1 is not set; it must hold an "
                                "object"}));
}

TEST_F(FieldsTest, ABaseNamesTheBehaviourByItsTypeAndShowsInItsPlace) {
    GameObject& object = scene->CreateObject("Desk");
    const Panel& panel = object.AddComponent<Panel>();
    const DeskLamp& lamp = object.AddComponent<DeskLamp>();
    EXPECT_EQ(panel.fields()->ClassName(panel), "ControlPanel");
    EXPECT_EQ(lamp.fields()->ClassName(lamp), "DeskLamp");
    Shown shown;
    panel.fields()->Show(panel, shown);
    // The base's Lit comes after Page because Base follows Shows in the declaration; the reference
    // and the lists between them put no keys here.
    EXPECT_EQ(shown.keys, (std::vector<std::string>{"Page", "Lit"}));
}

TEST_F(FieldsTest, WireSetsDeclaredFieldsOnly) {
    GameObject& object = scene->CreateObject("Desk");
    Panel& panel = object.AddComponent<Panel>();
    Target& target = object.AddComponent<Target>();
    Wire(panel, &Panel::_target, &target);
    EXPECT_EQ(panel._target, &target);
    Wire(panel, &Panel::_bulb, nullptr);  // the base's, and optional

    // Each refusal names the object, the class and the field.
    const auto refusal = [&](auto wire) {
        try {
            wire();
        } catch (const std::logic_error& e) {
            return std::string(e.what());
        }
        return std::string("none");
    };
    EXPECT_EQ(refusal([&] { Wire(panel, &Panel::_target, nullptr); }),
              "Desk: ControlPanel: _target is wired to nothing; it must hold a Target");
    EXPECT_EQ(refusal([&] { Wire(panel, &Panel::undeclared, 1); }),
              "Desk: ControlPanel: wires a field its class does not declare");
    // The refusal comes before the assignment, so the field keeps its value.
    EXPECT_EQ(panel.undeclared, 0);

    // Elements: added to a list, or set by key, never to nothing.
    WireAdd(panel, &Panel::_slots, &object);
    // The target sits on the same object, so setting element 0 puts the same pointer back. The
    // comparison below shows that the keyed form replaced the element and did not append a second
    // one.
    Wire(panel, &Panel::_slots, 0, &target.gameObject());
    EXPECT_EQ(panel._slots, std::vector<GameObject*>{&object});
    EXPECT_EQ(refusal([&] { WireAdd(panel, &Panel::_slots, nullptr); }),
              "Desk: ControlPanel: an element added to _slots is wired to nothing");
    EXPECT_EQ(refusal([&] { Wire(panel, &Panel::_slots, 0, nullptr); }),
              "Desk: ControlPanel: an element of _slots is wired to nothing");
    // The refused add and the refused set left the list at its one element.
    EXPECT_EQ(panel._slots.size(), 1u);
}

}  // namespace
