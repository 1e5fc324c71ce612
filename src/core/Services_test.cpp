#include "core/Services.h"

#include "core/graphics/AppCallbacks.h"
#include "core/graphics/PointerHelpers.h"
#include "core/process/FileBrowser.h"
#include "core/process/ProcessLauncher.h"
#include "core/settings/QorfGroupFiles.h"
#include "core/shell/GraphicsServices.h"
#include "core/time/TimeSettingsEditor.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using uvo::core::Services;

// Every member of a fresh set is a neutral default, except the three whose
// default does the real job through the native layer or the core itself.
TEST(CoreServices, FreshSetHoldsNeutralDefaultsButForTheRealOnes) {
  const Services s;
  EXPECT_TRUE(kyr::IsNeutral(s.graphicsCallbacksInstaller));
  EXPECT_TRUE(kyr::IsNeutral(s.windowCallbacksInstaller));
  EXPECT_TRUE(kyr::IsNeutral(s.openglCallbacks));
  EXPECT_TRUE(kyr::IsNeutral(s.timeSettingsEditor));
  EXPECT_TRUE(kyr::IsNeutral(s.timeStepsRefresher));
  EXPECT_TRUE(kyr::IsNeutral(s.timeSources));
  EXPECT_TRUE(kyr::IsNeutral(s.populateSources));
  EXPECT_TRUE(kyr::IsNeutral(s.shellSteps));
  EXPECT_TRUE(kyr::IsNeutral(s.fontService));
  EXPECT_TRUE(kyr::IsNeutral(s.imageCapture));
  EXPECT_TRUE(kyr::IsNeutral(s.displayLists));
  EXPECT_TRUE(kyr::IsNeutral(s.renderers));
  EXPECT_TRUE(kyr::IsNeutral(s.planeWidget));
  EXPECT_TRUE(kyr::IsNeutral(s.rubberBands));
  EXPECT_TRUE(kyr::IsNeutral(s.activeGraphicsWindow));
  EXPECT_TRUE(kyr::IsNeutral(s.graphicsVersion));
  EXPECT_TRUE(kyr::IsNeutral(s.mappingSdkVersion));
  EXPECT_TRUE(kyr::IsNeutral(s.cadKitVersion));
  EXPECT_TRUE(kyr::IsNeutral(s.textDialog));
  EXPECT_TRUE(kyr::IsNeutral(s.qorfGroupFiles));
  EXPECT_TRUE(kyr::IsNeutral(s.fontFaces));
  EXPECT_TRUE(kyr::IsNeutral(s.paletteFiles));
  EXPECT_TRUE(kyr::IsNeutral(s.settingsGraphics));
  EXPECT_TRUE(kyr::IsNeutral(s.defaultsSteps));
  EXPECT_TRUE(kyr::IsNeutral(s.helpTable));

  EXPECT_FALSE(kyr::IsNeutral(s.swapButtons));
  EXPECT_FALSE(kyr::IsNeutral(s.windowMessages));
  EXPECT_FALSE(kyr::IsNeutral(s.processStarter));
  EXPECT_FALSE(s.swapButtons->ButtonsSwapped()) << "the desktop maps the buttons before us";
}

// What a setter installs inside a guard is gone after it, and an object a
// guard restores is still alive even though a setter replaced it meanwhile.
TEST(CoreServices, SettersInsideAGuardAreUndoneAndRestoredObjectsLive) {
  int edits = 0;
  gtSetTimeSettingsEditor([&edits] { return ++edits > 0; });
  uvo::core::TimeSettingsEditor* outer = uvo::core::CoreServices().timeSettingsEditor;
  {
    kyr::ScopedServices<Services> guard;
    gtSetTimeSettingsEditor({});
    EXPECT_FALSE(gtEditTimeSettings());
    gtSetTimeSettingsEditor([] { return false; });
    EXPECT_FALSE(gtEditTimeSettings());
  }
  EXPECT_EQ(uvo::core::CoreServices().timeSettingsEditor, outer);
  EXPECT_TRUE(gtEditTimeSettings());
  EXPECT_EQ(edits, 1);
  gtSetTimeSettingsEditor({});
  EXPECT_TRUE(kyr::IsNeutral(uvo::core::CoreServices().timeSettingsEditor));
}

// A setter hands back what it installed before only when that was its own
// kind of value; a service installed directly is not mistaken for one.
TEST(CoreServices, SetterAnswersOnlyItsOwnEarlierValue) {
  kyr::ScopedServices<Services> guard;
  struct Swapped : uvo::core::SwapButtonsQuery {
    bool ButtonsSwapped() override { return true; }
  } swapped;
  kyr::ScopedService<Services, uvo::core::SwapButtonsQuery> direct(&Services::swapButtons, swapped);
  EXPECT_FALSE(gnSetSwapButtonsQuery([] { return false; })) << "the direct service is no function";
  const GnSwapButtonsQuery mine = gnSetSwapButtonsQuery({});
  ASSERT_TRUE(mine);
  EXPECT_FALSE(mine());
  EXPECT_FALSE(kyr::IsNeutral(uvo::core::CoreServices().swapButtons))
      << "empty puts the native metric back";
}

// Setters that take shared implementations answer the installed one and
// null for the neutral default.
TEST(CoreServices, SharedImplementationsComeBackFromTheirGetters) {
  kyr::ScopedServices<Services> guard;
  EXPECT_EQ(guFontService(), nullptr);
  class Font : public uvo::FontService {
   public:
    bool HasCurrentFont() const override { return true; }
    uvo::TextExtent Measure(const std::string&, bool) const override { return {3.0, 2.0, 1.0}; }
  };
  const auto font = std::make_shared<Font>();
  guSetFontService(font);
  EXPECT_EQ(guFontService(), font);
  EXPECT_EQ(guTextWidth("x"), 3);
  guSetFontService(nullptr);
  EXPECT_EQ(guFontService(), nullptr);
  EXPECT_EQ(guTextWidth("x"), 0);

  const auto none = settings::QorfGroupFilesInstance();
  ASSERT_TRUE(none) << "the settings store always has an implementation to call";
  EXPECT_TRUE(kyr::IsNeutral(none.get()));
}

}  // namespace
