#pragma once

// A behaviour's scene fields, declared once beside its class: the name the
// scene and its dumps show ("_fotoButton"), the member, and what it must
// hold (an object, a list of a length with every element set, elements that
// carry a component...), the few rules that are more than that, and the
// values a state dump shows. A behaviour returns its declaration from
// Component::fields(); the scene check and the dump walk it, and Wire()
// and WireAdd() set fields only through it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {

// The class's own name, without namespaces or template arguments
// ("game::MenuButtons" gives "MenuButtons").
std::string ShortTypeName(const std::type_info& type);

// What a reference to a T must hold, in words: "a Button", "an object".
template <class T>
std::string NeedOf() {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, GameObject>) {
        return "an object";
    } else {
        const std::string name = ShortTypeName(typeid(T));
        const bool vowel = !name.empty() && std::string_view("AEIOU").find(name[0]) != name.npos;
        return (vowel ? "an " : "a ") + name;
    }
}

// The thing a field points at, whatever holds the pointer.
template <class P>
const auto* Pointee(const P& p) {
    if constexpr (std::is_pointer_v<P>) {
        return p;
    } else {
        return p.get();  // shared_ptr, unique_ptr
    }
}
template <class P>
using PointeeOf = std::remove_cv_t<std::remove_pointer_t<decltype(Pointee(std::declval<P>()))>>;

// One address per member pointer type, whatever the translation unit: how a
// declaration knows a member's type. (The type_info of a member pointer
// whose class or pointee is incomplete somewhere is that unit's own, and
// compares unequal in the browser's build.)
template <class P>
inline constexpr char kMemberTypeTag = 0;

// One fault of a scene: the object it is on (its path) and what is wrong.
struct FieldFault {
    std::string object;
    std::string what;
    std::string Line() const { return object + ": " + what; }
};

// The walk's view of one behaviour: its object, the class name it shows,
// and the faults found. Every fault of the behaviour itself reads
// "<class>: <field> <what is wrong>", naming what the field must hold.
class FieldCheck {
  public:
    FieldCheck(const Component& owner, std::string cls, std::vector<FieldFault>& out)
        : owner_(owner), cls_(std::move(cls)), out_(out) {}

    const Component& owner() const { return owner_; }
    const std::string& cls() const { return cls_; }

    void Fault(std::string what) { FaultAt(owner_.gameObject(), cls_ + ": " + what); }
    // A fault of another object the behaviour relies on, shown on that one.
    void FaultAt(const GameObject& at, std::string what) {
        out_.push_back({at.Path(), std::move(what)});
    }

    // A reference is set; `need` says what it must hold.
    bool Ref(std::string_view field, const void* value, std::string_view need) {
        if (value == nullptr) {
            Fault(std::string(field) + " is not set; it must hold " + std::string(need));
        }
        return value != nullptr;
    }
    template <class P>
    bool Ref(std::string_view field, const P& value) {
        return Ref(field, Pointee(value), NeedOf<PointeeOf<P>>());
    }
    // A list holds `want` elements (at least `want` when `atLeast`).
    bool Count(std::string_view field, std::size_t got, std::size_t want, bool atLeast = false) {
        if (got == want || (atLeast && got > want)) {
            return true;
        }
        Fault(std::string(field) + " has " + std::to_string(got) + " elements, " +
              (atLeast ? "at least " : "") + std::to_string(want) + " expected");
        return false;
    }
    // Every element of a list is set.
    template <class E>
    bool AllSet(std::string_view field, const std::vector<E>& list) {
        bool ok = true;
        for (std::size_t i = 0; i < list.size(); ++i) {
            ok = Ref(std::string(field) + " element " + std::to_string(i), list[i]) && ok;
        }
        return ok;
    }
    // Every element of a list of objects is set and carries a C; `what`
    // names it ("SkinToneNumber", "colour entry").
    template <class C>
    void AllCarry(std::string_view field, const std::vector<GameObject*>& list,
                  std::string_view what) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string element = std::string(field) + " element " + std::to_string(i);
            if (Ref(element, list[i]) && list[i]->GetComponent<C>() == nullptr) {
                Fault(element + " (" + list[i]->Path() + ") carries no " + std::string(what));
            }
        }
    }
    // An object (set) carries a C; returns it or null.
    template <class C>
    const C* On(std::string_view field, const GameObject* object, std::string_view what) {
        if (!Ref(field, object)) {
            return nullptr;
        }
        const C* c = object->GetComponent<C>();
        if (c == nullptr) {
            Fault(std::string(field) + " (" + object->Path() + ") carries no " + std::string(what));
        }
        return c;
    }

  private:
    const Component& owner_;
    std::string cls_;
    std::vector<FieldFault>& out_;
};

// A value a state dump shows.
using ShownValue = std::variant<std::nullptr_t, bool, std::int64_t>;

// Where a declaration's shown values go, in their order.
class FieldShow {
  public:
    virtual void Put(std::string_view key, ShownValue value) = 0;

  protected:
    ~FieldShow() = default;
};

// A declaration, whatever class it is of: what the walks use.
class FieldTable {
  public:
    virtual ~FieldTable() = default;
    // The class name the behaviour shows in checks and dumps.
    virtual std::string ClassName(const Component& owner) const = 0;
    virtual void Check(const Component& owner, FieldCheck& check) const = 0;
    virtual void Show(const Component& owner, FieldShow& out) const = 0;
    // A member's declaration, found by its pointer and that pointer type's
    // tag (kMemberTypeTag): its name (empty when not declared) and, for a
    // reference that must be set, what it must hold.
    struct Declared {
        std::string_view name;
        std::string need;
    };
    virtual Declared Find(const void* typeTag, const void* member) const = 0;
};

// How long a list field must be.
struct Length {
    std::size_t n = 0;
    bool atLeast = true;
    static Length Exactly(std::size_t n) { return {n, false}; }
    static Length AtLeast(std::size_t n) { return {n, true}; }
};

// The declaration of behaviour T: built once (a function-local constant
// beside the class), read by every walk.
template <class T>
class Fields final : public FieldTable {
  public:
    using Rule = std::function<void(const T&, FieldCheck&)>;
    using Shown = std::function<void(const T&, FieldShow&)>;

    // A class named as the dump and scripts know it; with no name, the
    // behaviour's own type name (for a base declared for its kinds).
    explicit Fields(std::string_view name = {}) : name_(name) {}
    // A class whose name follows from the behaviour (one class serving
    // several rows).
    explicit Fields(std::function<std::string_view(const T&)> name) : nameOf_(std::move(name)) {}

    // A reference that must be set.
    template <class M>
    Fields& Ref(std::string_view name, M T::*member) {
        return Add(name, member,
                   [name, member](const T& t, FieldCheck& c) { c.Ref(name, t.*member); });
    }
    // A field that may be left empty, or whose need a rule checks.
    template <class M>
    Fields& Optional(std::string_view name, M T::*member) {
        return Add<M, false>(name, member, {});
    }
    // A list of a length whose elements must all be set.
    template <class E>
    Fields& List(std::string_view name, std::vector<E> T::*member, Length length = {}) {
        return Add(name, member, [name, member, length](const T& t, FieldCheck& c) {
            if (c.Count(name, (t.*member).size(), length.n, length.atLeast)) {
                c.AllSet(name, t.*member);
            }
        });
    }
    // A list of objects of a length, each carrying a C.
    template <class C>
    Fields& ListOf(std::string_view name, std::vector<GameObject*> T::*member, Length length,
                   std::string_view what) {
        return Add(name, member, [name, member, length, what](const T& t, FieldCheck& c) {
            if (c.Count(name, (t.*member).size(), length.n, length.atLeast)) {
                c.AllCarry<C>(name, t.*member, what);
            }
        });
    }
    // A field whose need a kind of another module checks (a clip on an
    // animation...): `check(c, name, value, t)`.
    template <class M, class Check>
    Fields& Holds(std::string_view name, M T::*member, Check check) {
        return Add(name, member, [name, member, check](const T& t, FieldCheck& c) {
            check(c, name, t.*member, t);
        });
    }
    // A rule that is more than one field's need.
    Fields& Where(Rule rule) {
        entries_.push_back({{}, std::move(rule), {}, {}, {}});
        return *this;
    }
    // The base class's declaration, at this place in the order.
    template <class B>
    Fields& Base(const Fields<B>& base) {
        static_assert(std::is_base_of_v<B, T>);
        for (const auto& e : base.entries_) {
            entries_.push_back(
                {e.name,
                 e.check ? Rule([c = e.check](const T& t, FieldCheck& k) { c(t, k); }) : Rule{},
                 e.show ? Shown([s = e.show](const T& t, FieldShow& o) { s(t, o); }) : Shown{},
                 e.is, e.need});
        }
        return *this;
    }
    // A value the dump shows under `key`.
    template <class Get>
    Fields& Shows(std::string_view key, Get get) {
        entries_.push_back({{},
                            {},
                            [key, get](const T& t, FieldShow& out) { out.Put(key, Value(t, get)); },
                            {},
                            {}});
        return *this;
    }
    // Values whose keys follow from data (one per row).
    Fields& ShowsEach(Shown show) {
        entries_.push_back({{}, {}, std::move(show), {}, {}});
        return *this;
    }

    std::string ClassName(const Component& owner) const override {
        if (nameOf_) {
            return std::string(nameOf_(static_cast<const T&>(owner)));
        }
        return name_.empty() ? ShortTypeName(typeid(owner)) : std::string(name_);
    }
    void Check(const Component& owner, FieldCheck& check) const override {
        for (const auto& e : entries_) {
            if (e.check) {
                e.check(static_cast<const T&>(owner), check);
            }
        }
    }
    void Show(const Component& owner, FieldShow& out) const override {
        for (const auto& e : entries_) {
            if (e.show) {
                e.show(static_cast<const T&>(owner), out);
            }
        }
    }

    Declared Find(const void* typeTag, const void* member) const override {
        for (const auto& e : entries_) {
            if (e.is && e.is(typeTag, member)) {
                return {e.name, e.need};
            }
        }
        return {};
    }

  private:
    template <class>
    friend class Fields;

    struct Entry {
        std::string_view name;
        Rule check;
        Shown show;
        // Whether a member pointer (given with its type's tag) is this entry's.
        std::function<bool(const void*, const void*)> is;
        std::string need;  // of a reference that must be set
    };

    template <class M, bool kRequired = true>
    Fields& Add(std::string_view name, M T::*member, Rule check) {
        std::string need;
        if constexpr (kRequired) {
            need = NeedOfField<M>();
        }
        entries_.push_back({name,
                            std::move(check),
                            {},
                            [member](const void* typeTag, const void* other) {
                                return typeTag == &kMemberTypeTag<M T::*> &&
                                       *static_cast<M T::*const*>(other) == member;
                            },
                            std::move(need)});
        return *this;
    }

    template <class M>
    static std::string NeedOfField() {
        if constexpr (std::is_pointer_v<M>) {
            return NeedOf<std::remove_cv_t<std::remove_pointer_t<M>>>();
        } else {
            return {};
        }
    }

    template <class Get>
    static ShownValue Value(const T& t, const Get& get) {
        const auto v = std::invoke(get, t);
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, bool>) {
            return v;
        } else if constexpr (std::is_same_v<V, ShownValue>) {
            return v;
        } else {
            return static_cast<std::int64_t>(v);
        }
    }

    std::string_view name_;
    std::function<std::string_view(const T&)> nameOf_;
    std::vector<Entry> entries_;
};

namespace wiring {

// Throws a wiring fault: "<path>: <class>: <what>".
[[noreturn]] void Refuse(const Component& owner, std::string_view what);

// The declaration of `member` on `owner`; refused when its class does not
// declare it.
template <class Owner, class Base, class M>
FieldTable::Declared Declaration(const Owner& owner, M Base::*member) {
    static_assert(std::is_base_of_v<Base, Owner>);
    const FieldTable* table = owner.fields();
    FieldTable::Declared field = table != nullptr ? table->Find(&kMemberTypeTag<M Base::*>, &member)
                                                  : FieldTable::Declared{};
    if (field.name.empty()) {
        Refuse(owner, "wires a field its class does not declare");
    }
    return field;
}

template <class V>
bool IsNothing(const V& value) {
    if constexpr (std::is_pointer_v<V>) {
        return value == nullptr;
    } else {
        return false;
    }
}

}  // namespace wiring

// Sets a declared field of a behaviour: wiring a member its class does not
// declare, or a required reference to nothing, is a fault of the code that
// wires it and throws, naming the object, the class, the field and what it
// must hold.
template <class Owner, class Base, class M>
void Wire(Owner& owner, M Base::*member, std::type_identity_t<M> value) {
    const FieldTable::Declared field = wiring::Declaration(owner, member);
    if (!field.need.empty() && wiring::IsNothing(value)) {
        wiring::Refuse(
            owner, std::string(field.name) + " is wired to nothing; it must hold " + field.need);
    }
    owner.*member = std::move(value);
}

// Sets one element of a declared table field (by category, by index); the
// element must be set.
template <class Owner, class Base, class M, class Key>
void Wire(Owner& owner, M Base::*member, const Key& key,
          std::type_identity_t<typename M::value_type> value) {
    const FieldTable::Declared field = wiring::Declaration(owner, member);
    if (wiring::IsNothing(value)) {
        wiring::Refuse(owner, "an element of " + std::string(field.name) + " is wired to nothing");
    }
    (owner.*member)[key] = std::move(value);
}

// Adds an element, which must be set, to a declared list field.
template <class Owner, class Base, class M>
void WireAdd(Owner& owner, M Base::*member, std::type_identity_t<typename M::value_type> value) {
    const FieldTable::Declared field = wiring::Declaration(owner, member);
    if (wiring::IsNothing(value)) {
        wiring::Refuse(owner,
                       "an element added to " + std::string(field.name) + " is wired to nothing");
    }
    (owner.*member).push_back(std::move(value));
}

}  // namespace engine
