#include "core/base/Services.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Greeter {
 public:
  virtual ~Greeter() = default;
  virtual std::string Greet() const = 0;
};

class NullGreeter final : public Greeter, public kyr::NeutralService {
 public:
  std::string Greet() const override { return ""; }
};

NullGreeter& DefaultGreeter() {
  static NullGreeter greeter;
  return greeter;
}

class FixedGreeter final : public Greeter {
 public:
  explicit FixedGreeter(std::string text) : text_(std::move(text)) {}
  std::string Greet() const override { return text_; }

 private:
  std::string text_;
};

struct TestSet {
  Greeter* greeter = &DefaultGreeter();
  Greeter* other = &DefaultGreeter();
};

TEST(ServicesTest, GuardsRestoreWhatWasInstalledBefore) {
  EXPECT_TRUE(kyr::IsNeutral(kyr::Services<TestSet>().greeter));
  FixedGreeter installed("installed");
  kyr::InstallService(&TestSet::greeter, static_cast<Greeter*>(&installed));
  EXPECT_FALSE(kyr::IsNeutral(kyr::Services<TestSet>().greeter));
  {
    FixedGreeter fake("fake");
    kyr::ScopedService<TestSet, Greeter> one(&TestSet::greeter, fake);
    EXPECT_EQ(kyr::Services<TestSet>().greeter->Greet(), "fake");
    {
      kyr::ScopedServices<TestSet> whole(TestSet{});
      EXPECT_EQ(kyr::Services<TestSet>().greeter->Greet(), "");
      whole->other = &fake;
      EXPECT_EQ(kyr::Services<TestSet>().other->Greet(), "fake");
    }
    EXPECT_EQ(kyr::Services<TestSet>().greeter->Greet(), "fake");
    EXPECT_TRUE(kyr::IsNeutral(kyr::Services<TestSet>().other));
  }
  EXPECT_EQ(kyr::Services<TestSet>().greeter->Greet(), "installed");
  // Installing null puts the set's default back.
  kyr::InstallService(&TestSet::greeter, static_cast<Greeter*>(nullptr));
  EXPECT_TRUE(kyr::IsNeutral(kyr::Services<TestSet>().greeter));
}

}  // namespace
