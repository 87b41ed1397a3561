/*
 * Tests the event objects that connect scene parts: listeners add themselves to an EventTB, Raise
 * calls them in the order they were added, and EventsRaiserTB raises a list of events in turn.
 * Most of the effort goes into changes made while a raise is running. Additions and removals then
 * count from the next raise on, but a listener that has been destroyed is not called even in the
 * current one. Both kinds of listener write their names into one shared vector, whose content is
 * the call order.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gamesframework/scenedata/EventListenerTB.h"
#include "gamesframework/scenedata/EventTB.h"
#include "gamesframework/scenedata/EventsRaiserTB.h"
#include "support/EngineTest.h"

namespace gamesframework {
namespace {

using platform::GameObject;

// A listener that notes its name and then runs an optional action.
class NamedListener : public IEventListenerTB {
public:
    NamedListener(std::vector<std::string>& calls, std::string name) : calls_(calls), name_(std::move(name)) {}
    void OnEventRaised() override {
        // Noted before the action runs, so the call is recorded even if the action removes this
        // listener.
        calls_.push_back(name_);
        if (action) action();
    }
    std::function<void()> action;

private:
    std::vector<std::string>& calls_;
    std::string name_;
};

class SceneDataEventTest : public platform::testing::EngineTest {
protected:
    // Builds a component that is registered with the event. Registration happens on being enabled,
    // so it is switched off and on once the event is set. The name is recorded by the first
    // response; responses a test adds later come after it.
    EventListenerTB& Listener(const std::string& name, const std::shared_ptr<EventTB>& event) {
        EventListenerTB& listener = GameObject::Create(name).AddComponent<EventListenerTB>();
        listener._event = event;
        listener.SetEnabled(false);  // it was enabled before the event was set
        listener.SetEnabled(true);
        // The name is captured by value because the response outlives this call's parameter.
        listener._response.AddListener([this, name] { calls.push_back(name); });
        return listener;
    }

    std::shared_ptr<EventTB> event = std::make_shared<EventTB>();
    std::vector<std::string> calls;
};

TEST_F(SceneDataEventTest, RaiseCallsEachListenerOnceInOrder) {
    NamedListener a(calls, "a"), b(calls, "b");
    event->AddListener(&a);
    event->AddListener(&b);
    // Already listed, so it is not added again; otherwise "a" would appear a second time in the
    // calls.
    event->AddListener(&a);
    event->Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    calls.clear();
    event->RemoveListener(&a);
    event->RemoveListener(&a);  // not listed: nothing happens
    event->Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
    EXPECT_EQ(event->Name(), "New TB Event");
}

TEST_F(SceneDataEventTest, ChangesDuringARaiseWaitForTheNextRaise) {
    NamedListener a(calls, "a"), b(calls, "b"), c(calls, "c"), late(calls, "late");
    a.action = [&] { event->RemoveListener(&a); };  // removes itself
    b.action = [&] {
        event->RemoveListener(&c);
        event->AddListener(&late);
    };  // removes a later one
    for (NamedListener* listener : {&a, &b, &c}) event->AddListener(listener);

    event->Raise();
    // The raise works on the list as it stood at the start: "c" is still called although "b" has
    // just removed it, and "late" has to wait.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));

    calls.clear();
    event->Raise();
    // The action of "b" runs again here, removing a listener that is no longer listed and adding
    // one that already is; both have no effect.
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "late"}));
}

TEST_F(SceneDataEventTest, ListenerComponentsFollowTheirEnabledState) {
    EventListenerTB& first = Listener("first", event);
    Listener("second", event);
    // A component without an event must survive being enabled and disabled; it simply never gets
    // called.
    EventListenerTB& unset = Listener("unset", nullptr);
    event->Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    calls.clear();
    // Deactivating the game object has the same effect as disabling the component: it leaves the
    // event.
    first.GetGameObject().SetActive(false);
    unset.SetEnabled(false);
    event->Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
    EXPECT_FALSE(event->HasListener(&first));
}

TEST_F(SceneDataEventTest, ListenersRemovingOrDestroyingEachOtherDuringARaise) {
    EventListenerTB& first = Listener("first", event);
    EventListenerTB& second = Listener("second", event);
    EventListenerTB& third = Listener("third", event);
    EventListenerTB& fourth = Listener("fourth", event);
    first._response.AddListener([&] { first.SetEnabled(false); });  // leaves during its own call
    // The response of "second" runs in both raises, and by the second one this object is gone, so
    // it goes through a Ref instead of the plain reference.
    platform::Ref<GameObject> thirdObject(&third.GetGameObject());
    second._response.AddListener([&] { platform::Object::DestroyImmediate(thirdObject.Get()); });
    fourth._response.AddListener([&] { platform::Object::Destroy(&fourth.GetGameObject()); });

    event->Raise();
    // "first" and "fourth" finish their own calls, since disabling and Destroy do not undo them.
    // "third" is destroyed immediately, before its turn, and is skipped.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "fourth"}));

    // Lets the delayed Destroy of "fourth" take effect before the next raise.
    Step();
    calls.clear();
    event->Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
}

TEST_F(SceneDataEventTest, ListenerDeletedWithoutLeavingIsNotCalled) {
    auto gone = std::make_unique<NamedListener>(calls, "gone");
    NamedListener kept(calls, "kept");
    event->AddListener(gone.get());
    event->AddListener(&kept);
    // Deleted without RemoveListener, so the event must detect this itself; calling through the
    // old pointer would be undefined behaviour.
    gone.reset();
    event->Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"kept"}));
}

TEST_F(SceneDataEventTest, NullListenerIsRefused) {
    event->AddListener(nullptr);
    // Shows that the refused null was not stored, as raising would otherwise have to call it.
    event->Raise();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "[EventTB] AddListener: the listener is null"));
}

TEST_F(SceneDataEventTest, RaiserRaisesPresentEventsInOrder) {
    auto other = std::make_shared<EventTB>("other");
    Listener("on event", event);
    Listener("on other", other);
    EventsRaiserTB& raiser = GameObject::Create("raiser").AddComponent<EventsRaiserTB>();
    // The list decides the order and may repeat an event: "other" is raised twice, and the null
    // between is skipped.
    raiser.eventsToRaise = {other, nullptr, event, other};

    raiser.RaiseEvents();
    EXPECT_EQ(calls, (std::vector<std::string>{"on other", "on event", "on other"}));
}

}  // namespace
}  // namespace gamesframework
