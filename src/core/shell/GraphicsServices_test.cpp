#include "core/shell/GraphicsServices.h"

#include "core/Services.h"

#include "core/shell/detail/ShellState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(GraphicsServices, InitializeRunsTheStartUpStepsAndCachesTheInstance) {
  uvo::detail::ResetShellState();
  std::vector<std::string> steps;
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(0x4000);
  GuShellHooks hooks;
  hooks.setupColorMode = [&] { steps.push_back("colours"); };
  hooks.defaultDialogFont = [&] { steps.push_back("font"); };
  hooks.moduleInstance = [&] { return instance; };
  {
    kyr::ScopedServices<uvo::core::Services> services;
    guSetShellHooks(hooks);
    EXPECT_EQ(guModuleInstance(), nullptr);
    EXPECT_TRUE(guInitialize());
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"colours", "font"}));
  EXPECT_EQ(guModuleInstance(), instance);
  uvo::detail::ResetShellState();

  // Without hooks the steps do nothing.
  EXPECT_TRUE(guInitialize());
  EXPECT_EQ(guModuleInstance(), nullptr);
}

class FakeFont : public uvo::FontService {
 public:
  bool HasCurrentFont() const override { return hasFont; }
  uvo::TextExtent Measure(const std::string& text, bool inkBox) const override {
    lastInkBox = inkBox;
    return {7.9 * static_cast<double>(text.size()), 11.6, -3.7};
  }
  bool hasFont = true;
  mutable bool lastInkBox = false;
};

class TextMeasure : public ::testing::Test {
 protected:
  kyr::ScopedServices<uvo::core::Services> services_;
};

TEST_F(TextMeasure, ValuesAreTruncatedTowardZeroAndAbsolute) {
  auto font = std::make_shared<FakeFont>();
  guSetFontService(font);
  int width = -1;
  int ascent = -1;
  int descent = -1;
  EXPECT_EQ(guTextExtent("abc", &width, &ascent, &descent, true), 1);
  EXPECT_EQ(width, 23);
  EXPECT_EQ(ascent, 11);
  EXPECT_EQ(descent, 3);
  EXPECT_TRUE(font->lastInkBox);
  EXPECT_EQ(guTextExtent("ab", &width, nullptr, nullptr, false), 1);
  EXPECT_EQ(width, 15);
  EXPECT_FALSE(font->lastInkBox);
  EXPECT_EQ(guTextWidth("abcd"), 31);
}

TEST_F(TextMeasure, WithoutCurrentFontTheOutputsAreZero) {
  auto font = std::make_shared<FakeFont>();
  font->hasFont = false;
  guSetFontService(font);
  int width = -1;
  int ascent = -1;
  int descent = -1;
  EXPECT_EQ(guTextExtent("abc", &width, &ascent, &descent, false), 1);
  EXPECT_EQ(std::vector<int>({width, ascent, descent}), std::vector<int>({0, 0, 0}));
  EXPECT_EQ(guTextWidth("abc"), 0);
}

TEST_F(TextMeasure, WithoutFontServiceNothingIsMeasured) {
  int width = -1;
  EXPECT_EQ(guTextExtent("abc", &width, nullptr, nullptr, false), 0);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(guTextWidth("abc"), 0);
}

class FakeCapture : public uvo::ImageCapture {
 public:
  bool HasGraphicsDevice() const override { return hasDevice; }
  void CaptureAndSave(const std::function<void(int)>& progress, int formatCode, double scale,
                      const std::string& fileName, int option1, int option2, int option3) override {
    if (progress) progress(100);
    calls.push_back(std::to_string(formatCode) + " " + std::to_string(scale) + " " + fileName +
                    " " + std::to_string(option1) + std::to_string(option2) +
                    std::to_string(option3));
  }
  bool hasDevice = true;
  std::vector<std::string> calls;
};

class SaveImage : public ::testing::Test {
 protected:
  void SetUp() override { guSetImageCapture(capture_); }
  kyr::ScopedServices<uvo::core::Services> services_;
  std::shared_ptr<FakeCapture> capture_ = std::make_shared<FakeCapture>();
};

TEST_F(SaveImage, KindBecomesTheFormatCodeAndTheScaleCountsOnlyWhenAsked) {
  int progress = 0;
  const auto report = [&](int percent) { progress = percent; };
  EXPECT_TRUE(guSaveImage(report, std::string("/out/view.png"), 2.5, true, 2, 1, 2, 3));
  EXPECT_TRUE(guSaveImage(report, "/out/view.bmp", 2.5, false, 0, 0, 0, 0));
  EXPECT_EQ(capture_->calls, (std::vector<std::string>{"4 2.500000 /out/view.png 123",
                                                       "2 1.000000 /out/view.bmp 000"}));
  EXPECT_EQ(progress, 100);
}

TEST_F(SaveImage, BadKindOrEmptyNameFailsWithoutCapture) {
  EXPECT_FALSE(guSaveImage(nullptr, std::string("/out/a.gif"), 1.0, false, 4, 0, 0, 0));
  EXPECT_FALSE(guSaveImage(nullptr, std::string("/out/a.gif"), 1.0, false, -1, 0, 0, 0));
  EXPECT_FALSE(guSaveImage(nullptr, std::string(), 1.0, false, 1, 0, 0, 0));
  EXPECT_FALSE(guSaveImage(nullptr, static_cast<const char*>(nullptr), 1.0, false, 1, 0, 0, 0));
  EXPECT_TRUE(capture_->calls.empty());
}

TEST_F(SaveImage, WithoutGraphicsDeviceItFails) {
  capture_->hasDevice = false;
  EXPECT_FALSE(guSaveImage(nullptr, std::string("/out/a.png"), 1.0, false, 2, 0, 0, 0));
  guSetImageCapture(nullptr);
  EXPECT_FALSE(guSaveImage(nullptr, std::string("/out/a.png"), 1.0, false, 2, 0, 0, 0));
  EXPECT_TRUE(capture_->calls.empty());
}

}  // namespace
