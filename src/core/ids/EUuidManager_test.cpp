#include "core/ids/EUuidManager.h"

#include <boost/signals2/connection.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "testing/LogScratchTest.h"

namespace {

using Manager = uvo::EUuidManager;
using Event = std::pair<Manager::Modify_enum, std::string>;

// Records what a manager announces; keeps the program log in a scratch
// folder, since a rejected text is logged.
class EUuidManagerTest : public uvo::testing::LogScratchTest {
 protected:
  void Watch(Manager& manager) {
    manager.ConnectModify([this](Manager::Modify_enum change, const uvo::UvUuid& old) {
      events.emplace_back(change, old.ToString());
    });
  }

  static uvo::UvUuid Made() {
    uvo::UvUuid uuid;
    uuid.Generate();
    return uuid;
  }

  std::vector<Event> events;
};

TEST_F(EUuidManagerTest, GetUuidMakesOneUuidLazilyWithoutSignal) {
  Manager manager;
  Watch(manager);
  EXPECT_FALSE(manager.HasUuid());

  const uvo::UvUuid first = manager.GetUuid();
  EXPECT_TRUE(manager.HasUuid());
  EXPECT_TRUE(first.valid);
  EXPECT_NE(first, uvo::UvUuid()) << "a random UUID, not nil";
  EXPECT_EQ(manager.GetUuid(), first);
  EXPECT_EQ(manager.GetUuidText(), first.ToString());
  EXPECT_TRUE(events.empty());

  const uvo::UvUuid next = Made();
  manager.SetUuid(next);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], Event(Manager::UUID_REPLACED, first.ToString()));
  EXPECT_EQ(manager.GetUuid(), next);
}

TEST_F(EUuidManagerTest, GetUuidTextWritesTheTextAndTellsWhetherItIsNotEmpty) {
  Manager manager;
  std::string text = "previous";
  EXPECT_TRUE(manager.GetUuidText(text));
  EXPECT_EQ(text.size(), 36u);
  EXPECT_EQ(uvo::UvUuid(text), manager.GetUuid());
}

TEST_F(EUuidManagerTest, SettersOnAnEmptyManagerEmitNothing) {
  Manager manager;
  Watch(manager);
  manager.SetUuid(Made());
  manager.ClearUuid();
  manager.ClearUuid();
  EXPECT_TRUE(manager.SetUuidFromText("6ba7b810-9dad-41d1-80b4-00c04fd430c8"));
  ASSERT_EQ(events.size(), 1u) << "only the clear of the held UUID";
  EXPECT_EQ(events[0].first, Manager::UUID_REMOVED);
}

TEST_F(EUuidManagerTest, SetUuidFromTextReportsValidity) {
  Manager manager;
  Watch(manager);
  EXPECT_TRUE(manager.SetUuidFromText("6BA7B810-9DAD-41D1-80B4-00C04FD430C8"));
  EXPECT_EQ(manager.GetUuidText(), "6ba7b810-9dad-41d1-80b4-00c04fd430c8");

  EXPECT_FALSE(manager.SetUuidFromText("6ba7b810-9dad-01d1-80b4-00c04fd430c8"));
  EXPECT_TRUE(manager.HasUuid()) << "kept, with valid false";
  EXPECT_EQ(manager.GetUuidText(), "6ba7b810-9dad-01d1-80b4-00c04fd430c8");

  EXPECT_FALSE(manager.SetUuidFromText("too short"));
  EXPECT_EQ(manager.GetUuid(), uvo::UvUuid::InvalidSentinel());

  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], Event(Manager::UUID_REPLACED, "6ba7b810-9dad-41d1-80b4-00c04fd430c8"));
  EXPECT_EQ(events[1], Event(Manager::UUID_REPLACED, "6ba7b810-9dad-01d1-80b4-00c04fd430c8"));
}

TEST_F(EUuidManagerTest, ClearEmitsRemovedWithTheOldUuid) {
  Manager manager;
  Watch(manager);
  const std::string old = manager.GetUuidText();
  manager.ClearUuid();
  EXPECT_FALSE(manager.HasUuid());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], Event(Manager::UUID_REMOVED, old));
}

TEST_F(EUuidManagerTest, DestructionEmitsRemovedOnlyWhenAUuidIsHeld) {
  {
    Manager never;
    Watch(never);
  }
  EXPECT_TRUE(events.empty());

  std::string held;
  {
    Manager manager;
    Watch(manager);
    held = manager.GetUuidText();
  }
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], Event(Manager::UUID_REMOVED, held));
}

TEST_F(EUuidManagerTest, ThrowingSlotDoesNotEscapeDestruction) {
  auto manager = std::make_optional<Manager>();
  manager->ConnectModify([](Manager::Modify_enum, const uvo::UvUuid&) {
    throw std::runtime_error("listener failed");
  });
  const uvo::UvUuid held = manager->GetUuid();
  // A setter lets the slot's exception through and keeps the UUID.
  EXPECT_THROW(manager->ClearUuid(), std::runtime_error);
  EXPECT_EQ(manager->GetUuid(), held);
  EXPECT_NO_THROW(manager.reset());
}

TEST_F(EUuidManagerTest, AssigningAnEmptyManagerRemovesTheUuid) {
  Manager target;
  Watch(target);
  const std::string old = target.GetUuidText();
  const Manager empty;
  target = empty;
  EXPECT_FALSE(target.HasUuid());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], Event(Manager::UUID_REMOVED, old));
}

TEST_F(EUuidManagerTest, AssigningTakesOverTheIdentityAndKeepsConnections) {
  Manager source;
  const uvo::UvUuid identity = source.GetUuid();

  Manager target;
  Watch(target);
  const std::string old = target.GetUuidText();
  target = source;
  EXPECT_EQ(target.GetUuid(), identity);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], Event(Manager::UUID_REPLACED, old));

  target.ClearUuid();
  EXPECT_EQ(events.size(), 2u) << "the target's own slot still listens";
  EXPECT_TRUE(source.HasUuid());
}

TEST_F(EUuidManagerTest, CopyTakesOverTheIdentityButNotTheListeners) {
  Manager source;
  Watch(source);
  const uvo::UvUuid identity = source.GetUuid();

  {
    Manager copy(source);
    EXPECT_EQ(copy.GetUuid(), identity);
    copy.ClearUuid();
  }
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(source.GetUuid(), identity);

  const Manager emptySource;
  const Manager emptyCopy(emptySource);
  EXPECT_FALSE(emptyCopy.HasUuid());
}

TEST_F(EUuidManagerTest, DisconnectedSlotHearsNothing) {
  Manager manager;
  auto connection =
      manager.ConnectModify([this](Manager::Modify_enum change, const uvo::UvUuid& old) {
        events.emplace_back(change, old.ToString());
      });
  manager.GetUuid();
  connection.disconnect();
  manager.ClearUuid();
  EXPECT_TRUE(events.empty());
}

}  // namespace
