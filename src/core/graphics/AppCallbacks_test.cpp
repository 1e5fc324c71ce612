#include "core/graphics/AppCallbacks.h"

#include "core/graphics/Redraw.h"
#include "testing/TestGraphicsWindow.h"

#include <boost/signals2/connection.hpp>

#include <gtest/gtest.h>

#include <memory>

namespace {

class GeneralStub : public uvo::general::Callbacks {
 public:
  std::shared_ptr<uvo::general::MessageBeginEnd> MessageBegin() override { return nullptr; }
};

class OpenGlStub : public uvo::opengl::Callbacks {
 public:
  void SetTransparency(bool, double) override {}
  std::array<double, 3> ViewOffset() override { return {0.0, 0.0, 0.0}; }
  boost::signals2::connection ConnectViewChanged(const std::function<void()>&) override {
    return {};
  }
  uvo::opengl::Device* MainWindowDevice() override { return nullptr; }
  boost::signals2::connection ConnectMainWindow(const std::function<void()>&) override {
    return {};
  }
  uvo::opengl::View* CurrentView() override { return nullptr; }
  HDC DeviceContext(uvo::opengl::Device*) override { return nullptr; }
};

// Both slots keep the first instance installed until they are reset.
template <typename Slot>
class CallbackSlotTest : public ::testing::Test {
 protected:
  void SetUp() override { Slot::Interface::Instance(nullptr, true); }
  void TearDown() override { Slot::Interface::Instance(nullptr, true); }
};

struct GeneralSlot {
  using Interface = uvo::general::Callbacks;
  using Stub = GeneralStub;
};
struct OpenGlSlot {
  using Interface = uvo::opengl::Callbacks;
  using Stub = OpenGlStub;
};

using Slots = ::testing::Types<GeneralSlot, OpenGlSlot>;
TYPED_TEST_SUITE(CallbackSlotTest, Slots);

TYPED_TEST(CallbackSlotTest, KeepsTheFirstInstanceUntilReset) {
  using Interface = typename TypeParam::Interface;
  using Stub = typename TypeParam::Stub;
  EXPECT_EQ(Interface::Instance(), nullptr);
  const auto first = std::make_shared<Stub>();
  const auto second = std::make_shared<Stub>();
  EXPECT_EQ(Interface::Instance(first), first);
  EXPECT_EQ(Interface::Instance(second), first);
  EXPECT_EQ(Interface::Instance(), first);
  EXPECT_EQ(Interface::Instance(second, true), nullptr) << "reset installs nothing";
  EXPECT_EQ(Interface::Instance(second), second);
}

class MessageCallbacksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uvo::general::Callbacks::Instance(nullptr, true);
    uvo::graphics::test::PumpAll();
    window = std::make_unique<uvo::graphics::test::TestGraphicsWindow>();
  }
  void TearDown() override {
    uvo::graphics::test::PumpAll();
    window.reset();
    uvo::general::Callbacks::Instance(nullptr, true);
  }
  std::unique_ptr<uvo::graphics::test::TestGraphicsWindow> window;
};

TEST_F(MessageCallbacksTest, InstallingKeepsAnInstalledInstance) {
  const auto mine = std::make_shared<GeneralStub>();
  uvo::general::Callbacks::Instance(mine);
  gnInstallMessageCallbacks();
  EXPECT_EQ(uvo::general::Callbacks::Instance(), mine);
}

TEST_F(MessageCallbacksTest, NestedMessageScopesHoldRedrawsUntilTheOuterEnds) {
  gnInstallMessageCallbacks();
  const auto callbacks = uvo::general::Callbacks::Instance();
  ASSERT_TRUE(callbacks);
  guRequestRedraw();
  auto outer = callbacks->MessageBegin();
  EXPECT_TRUE(window->IsRefreshPaused()) << "a message scope pauses at once";
  auto inner = callbacks->MessageBegin();
  guRequestRedraw();
  uvo::graphics::test::PumpAll();
  inner.reset();
  EXPECT_TRUE(window->IsRefreshPaused());
  uvo::graphics::test::PumpAll();
  EXPECT_EQ(window->redraws, 0);
  outer.reset();
  EXPECT_FALSE(window->IsRefreshPaused());
  uvo::graphics::test::PumpAll();
  EXPECT_EQ(window->redraws, 1);
}

}  // namespace
