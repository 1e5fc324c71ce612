#include "core/settings/DefaultsIo.h"

#include "core/settings/DefaultsServices.h"
#include "core/settings/Lighting.h"
#include "core/settings/SettingsValues.h"
#include "core/settings/detail/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using settings::DefaultsStep;
using settings::testing::SettingsTest;
using settings::testing::StoreText;
using uvo::testing::ReadFile;
using uvo::testing::WriteFile;

namespace {

constexpr std::uint32_t kButtonFace = 0x00F0F0F0u;

// Palettes as names, saved one a line.
struct FakePalettes {
  bool current = false;
  std::vector<std::string> names;
  std::vector<std::string> saves;
  std::vector<std::string> loads;

  settings::PaletteFiles Files() {
    return settings::PaletteFiles{
        [this] { return current; },
        [this](const std::string& path) {
          saves.push_back(path);
          std::ofstream out(path, std::ios::binary);
          for (const auto& name : names) out << name << "\n";
        },
        [this](const std::string& path, double rangeMin, double rangeMax) {
          loads.push_back(path + " " + std::to_string(rangeMin) + " " + std::to_string(rangeMax));
          std::ifstream in(path, std::ios::binary);
          for (std::string line; std::getline(in, line);) names.push_back(line);
        }};
  }
};

const std::vector<std::pair<DefaultsStep, const char*>> kSteps = {
    {DefaultsStep::DisplayOptions, "display"},
    {DefaultsStep::Contours, "contours"},
    {DefaultsStep::DatasetContours, "datasetcontours"},
    {DefaultsStep::FiniteDifferenceGrid, "fdgrid"},
    {DefaultsStep::Coordinates, "coords"},
    {DefaultsStep::Plots, "plots"},
    {DefaultsStep::Steering, "steering"},
    {DefaultsStep::ModelDisplay, "modeldisplay"},
    {DefaultsStep::AutoSave, "autosave"},
    {DefaultsStep::Materials, "materials"},
    {DefaultsStep::ElementOptions, "elements"},
    {DefaultsStep::NodeOptions, "nodes"},
    {DefaultsStep::CustomColors, "customcolors"},
    {DefaultsStep::EditWindow, "editwindow"},
    {DefaultsStep::GenericModel, "gen2dm"},
    {DefaultsStep::Scatter, "scatter"},
    {DefaultsStep::Triangulation, "tin"}};

// A registered part that keeps one integer in section "Test".
class Contributor : public settings::DefaultIoBase {
 public:
  explicit Contributor(std::vector<std::string>& calls) : calls_(calls) {}
  void Io(int write) override {
    calls_.push_back(std::string("registered:") + std::to_string(write));
    stgIoInt("Test", "value", &value, write != 0, false);
  }
  int value = 0;

 private:
  std::vector<std::string>& calls_;
};

class DefaultsTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    savedRegistry_ = settings::DefaultIoRegistry();
    settings::DefaultIoRegistry().clear();
    settings::InstallPaletteFiles(palettes_.Files());
    settings::GraphicsHooks hooks;
    hooks.viewLighting = [this]() -> uvo::Lighting& { return lighting_; };
    hooks.applyLightScheme = [this](const uvo::LightScheme& scheme, bool on) {
      applied_.push_back(scheme.name + (on ? " on" : " off"));
    };
    hooks.applyBackgroundColor = [this](std::uint32_t color) {
      appliedBackground_.push_back(color);
    };
    settings::InstallGraphicsHooks(hooks);
    for (const auto& [step, name] : kSteps) {
      const std::string label = name;
      settings::InstallDefaultsStep(step, [this, label](int write) {
        calls_.push_back(label + ":" + std::to_string(write));
      });
    }
    previousBackground_ = dspGetBackgroundColor();
    contributor_ = std::make_shared<Contributor>(calls_);
    settings::RegisterDefaultIo(contributor_);
  }
  void TearDown() override {
    // Palettes, graphics and steps go with the services of SettingsTest.
    dspSetBackgroundColor(previousBackground_);
    settings::DefaultIoRegistry() = savedRegistry_;
    SettingsTest::TearDown();
  }

  std::vector<std::string> Calls(const std::string& except = "") {
    std::vector<std::string> calls;
    for (const auto& call : calls_) {
      if (except.empty() || call.rfind(except, 0) != 0) calls.push_back(call);
    }
    calls_.clear();
    return calls;
  }

  std::string Ini() const { return scratch_ / "kyr.ini"; }

  FakePalettes palettes_;
  uvo::Lighting lighting_;
  std::vector<std::string> applied_;
  std::vector<std::uint32_t> appliedBackground_;
  std::vector<std::string> calls_;
  std::shared_ptr<Contributor> contributor_;

 private:
  settings::DefaultIoList savedRegistry_;
  std::uint32_t previousBackground_ = 0;
};

TEST_F(DefaultsTest, SettingsFileCycleRestoresPalettesLightingAndBackground) {
  palettes_.current = true;
  palettes_.names = {"Ocean", "Terrain"};
  dspSetBackgroundColor(0x001E140Au);  // 10, 20, 30
  settings::MakeDefaultLightSchemes();
  lighting_.on = true;
  lighting_.SetCurrentIndex(3);
  lighting_.schemes[3].shininess = 0.5;
  const std::string lightingText = uvo::WriteText(lighting_);
  contributor_->value = 42;

  ASSERT_TRUE(settings::WriteDefaults(Ini()));
  const std::string palettesFile = scratch_ / "savedPalettes.pal";
  EXPECT_EQ(palettes_.saves, std::vector<std::string>{palettesFile});
  EXPECT_EQ(ReadFile(Ini()), "[Lighting]\nLighting=" + lightingText +
                                 "\n\n"
                                 "[Miscellaneous]\nbackgroundcolor=10 20 30\n\n"
                                 "[Palettes]\nname=" +
                                 palettesFile +
                                 "\n\n"
                                 "[Test]\nvalue=42\n\n");
  EXPECT_EQ(StoreText(), "");

  // Everything changes; reading the file brings it back.
  palettes_.names.clear();
  dspSetBackgroundColor(0);
  lighting_ = uvo::Lighting();
  contributor_->value = 0;
  applied_.clear();
  EXPECT_EQ(settings::ReadDefaults(Ini()), settings::kDefaultsRead);
  EXPECT_EQ(palettes_.names, (std::vector<std::string>{"Ocean", "Terrain"}));
  EXPECT_EQ(palettes_.loads, std::vector<std::string>{palettesFile + " -999.000000 -999.000000"});
  EXPECT_EQ(dspGetBackgroundColor(), 0x001E140Au);
  EXPECT_EQ(appliedBackground_, std::vector<std::uint32_t>{0x001E140Au});
  EXPECT_EQ(uvo::WriteText(lighting_), lightingText);
  EXPECT_EQ(applied_, std::vector<std::string>{"E_N_Spec_Smooth_Shiny on"});
  EXPECT_EQ(contributor_->value, 42);
  EXPECT_EQ(StoreText(), "");
}

TEST_F(DefaultsTest, StepsRunInTheirOrderAndCoordinatesOnlyForSettingsFiles) {
  ASSERT_TRUE(settings::WriteDefaults(Ini()));
  EXPECT_EQ(Calls(), (std::vector<std::string>{
                         "display:1", "contours:1", "datasetcontours:1", "fdgrid:1", "coords:1",
                         "plots:1", "steering:1", "modeldisplay:1", "registered:1", "autosave:1",
                         "materials:1", "elements:1", "nodes:1", "customcolors:1", "editwindow:1",
                         "gen2dm:1", "scatter:1", "tin:1"}));
  EXPECT_EQ(settings::ReadDefaults(Ini()), settings::kDefaultsRead);
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{
                "display:0", "contours:0", "datasetcontours:0", "fdgrid:0", "coords:0", "plots:0",
                "steering:0", "modeldisplay:0", "registered:0", "materials:0", "elements:0",
                "nodes:0", "customcolors:0", "editwindow:0", "gen2dm:0", "scatter:0", "tin:0"}));

  // The project's settings group: prepared store, no coordinates.
  ASSERT_TRUE(stgOpenGroupForWrite(scratch_ / "p.qorf", 0));
  EXPECT_TRUE(settings::DefaultsIo("", true, true, false));
  const auto calls = Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "coords:1"), 0);
  EXPECT_EQ(calls.size(), 17u);
}

TEST_F(DefaultsTest, ProjectGroupCycleThroughQorf) {
  dspSetBackgroundColor(0x00030201u);
  contributor_->value = 7;
  lighting_.on = true;
  lighting_.schemes[1].name = "Project light";
  lighting_.SetCurrentIndex(1);
  const std::string lightingText = uvo::WriteText(lighting_);
  const std::string project = scratch_ / "p.qorf";
  ASSERT_TRUE(stgOpenGroupForWrite(project, 0));
  ASSERT_TRUE(settings::DefaultsIo("", true, true, false));
  EXPECT_EQ(qorf_->OpenCount(), 0u);
  const auto& names = qorf_->files.at(project).at("Ini").at("Names");
  EXPECT_NE(std::find(names.begin(), names.end(), "backgroundcolor"), names.end());

  dspSetBackgroundColor(0);
  contributor_->value = 0;
  lighting_ = uvo::Lighting();
  int fileId = -1;
  ASSERT_GT(qorf_->OpenFileByName(project, fileId, true), 0);
  ASSERT_TRUE(stgReadGroup(fileId));
  ASSERT_TRUE(settings::DefaultsIo("", false, true, false));
  qorf_->CloseFile(fileId);
  EXPECT_EQ(dspGetBackgroundColor(), 0x00030201u);
  EXPECT_EQ(contributor_->value, 7);
  EXPECT_EQ(uvo::WriteText(lighting_), lightingText);
  EXPECT_EQ(StoreText(), "");
}

TEST_F(DefaultsTest, MissingBackgroundAndLightingGiveButtonFaceAndBuiltInSchemes) {
  WriteFile(Ini(), "[Palettes]\nname=none\n\n");
  dspSetBackgroundColor(0x00112233u);
  lighting_.on = true;
  EXPECT_EQ(settings::ReadDefaults(Ini()), settings::kDefaultsRead);
  EXPECT_EQ(dspGetBackgroundColor(), kButtonFace);
  ASSERT_EQ(lighting_.schemes.size(), 8u);
  EXPECT_EQ(lighting_.GetCurrentScheme().name, "E_N_O_Spec_Smooth_Shiny");
  EXPECT_TRUE(lighting_.on);
  EXPECT_EQ(applied_, std::vector<std::string>{"E_N_O_Spec_Smooth_Shiny on"});
  EXPECT_TRUE(palettes_.loads.empty());
}

TEST_F(DefaultsTest, UnreadableFileStillRunsEveryStep) {
  dspSetBackgroundColor(0x00112233u);
  EXPECT_EQ(settings::ReadDefaults(scratch_ / "absent.ini"), settings::kDefaultsNotRead);
  EXPECT_EQ(dspGetBackgroundColor(), kButtonFace);
  EXPECT_EQ(lighting_.schemes.size(), 8u);
  EXPECT_EQ(Calls().size(), 17u);

  EXPECT_FALSE(settings::WriteDefaults(scratch_ / "missing/kyr.ini"));
  EXPECT_FALSE(std::filesystem::exists(scratch_ / "missing"));
  EXPECT_EQ(StoreText(), "");
}

TEST_F(DefaultsTest, WithoutACurrentPaletteNoneIsStoredAndNoFileWritten) {
  palettes_.names = {"Unused"};
  ASSERT_TRUE(settings::WriteDefaults(Ini()));
  EXPECT_NE(ReadFile(Ini()).find("[Palettes]\nname=none\n\n"), std::string::npos);
  EXPECT_TRUE(palettes_.saves.empty());
  EXPECT_FALSE(std::filesystem::exists(scratch_ / "savedPalettes.pal"));

  // A name whose file is missing loads nothing.
  WriteFile(Ini(), "[Palettes]\nname=" + (scratch_ / "gone.pal") + "\n\n");
  settings::ReadDefaults(Ini());
  EXPECT_TRUE(palettes_.loads.empty());
}

TEST_F(DefaultsTest, PreparedReadWithNothingLoadedAnswersFromTheProfile) {
  profile_.values[{"Miscellaneous", "backgroundcolor"}] = "1 2 3";
  profile_.values[{"Test", "value"}] = "9";
  ASSERT_TRUE(settings::DefaultsIo("", false, true, false));
  EXPECT_EQ(dspGetBackgroundColor(), 0x00030201u);
  EXPECT_EQ(contributor_->value, 9);
}

TEST_F(DefaultsTest, RegisteredDefaultsReadOnlyModelDisplayAndRegisteredParts) {
  WriteFile(Ini(), "[Test]\nvalue=5\n\n");
  EXPECT_TRUE(settings::ReadRegisteredDefaults(Ini()));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"modeldisplay:0", "registered:0"}));
  EXPECT_EQ(contributor_->value, 5);
  EXPECT_EQ(StoreText(), "");
  EXPECT_FALSE(settings::ReadRegisteredDefaults(scratch_ / "absent.ini"));
  EXPECT_TRUE(settings::ReadRegisteredDefaults(""));
}

struct SchemeCase {
  const char* name;
  bool smooth;
  double shininess;
  char light0;  // 'A' south-east key light or 'B' east-north
  char light1;  // 'C' or 'D' fill light
  char light2;  // 'n' new and off, 'O' overhead on, 'o' overhead off
};

void PrintTo(const SchemeCase& row, std::ostream* os) { *os << row.name; }

class BuiltInSchemeTest : public ::testing::TestWithParam<std::pair<int, SchemeCase>> {};

void ExpectLight(const uvo::Light& light, bool on, double x, double y, double z, double ambient,
                 double diffuse, double specular) {
  EXPECT_EQ(light.on, on);
  EXPECT_NEAR(light.x, x, 1e-6);
  EXPECT_NEAR(light.y, y, 1e-6);
  EXPECT_NEAR(light.z, z, 1e-6);
  EXPECT_DOUBLE_EQ(light.ambient, ambient);
  EXPECT_DOUBLE_EQ(light.diffuse, diffuse);
  EXPECT_DOUBLE_EQ(light.specular, specular);
}

TEST_P(BuiltInSchemeTest, MatchesTheTable) {
  uvo::Lighting lighting;
  settings::GraphicsHooks hooks;
  hooks.viewLighting = [&lighting]() -> uvo::Lighting& { return lighting; };
  {
    kyr::ScopedServices<uvo::core::Services> services;
    settings::InstallGraphicsHooks(hooks);
    settings::MakeDefaultLightSchemes();
  }

  const auto& [index, c] = GetParam();
  ASSERT_EQ(lighting.schemes.size(), 8u);
  EXPECT_EQ(lighting.GetCurrentIndex(), 0u);
  const uvo::LightScheme& s = lighting.schemes[static_cast<std::size_t>(index)];
  EXPECT_EQ(s.name, c.name);
  EXPECT_EQ(s.smooth, c.smooth);
  EXPECT_DOUBLE_EQ(s.shininess, c.shininess);
  if (c.light0 == 'A') {
    ExpectLight(s.lights[0], true, 0, -0.780869, 0.624695, 0.1, 0.4, 0.2);
  } else {
    ExpectLight(s.lights[0], true, 0.780869, 0, 0.624695, 0.1, 0.4, 0.2);
  }
  if (c.light1 == 'C') {
    ExpectLight(s.lights[1], true, 0.316228, 0, 0.948683, 0, 0.2, 0);
  } else {
    ExpectLight(s.lights[1], true, 0, 0.316228, 0.948683, 0, 0.2, 0);
  }
  if (c.light2 == 'n') {
    ExpectLight(s.lights[2], false, 0, 0, 1, 0, 0.4, 0.4);
  } else {
    ExpectLight(s.lights[2], c.light2 == 'O', 0, 0, 1, 0, 0.1, 0);
  }
  for (std::size_t i = 3; i < 8; ++i) ExpectLight(s.lights[i], false, 0, 0, 1, 0, 0.4, 0.4);
}

INSTANTIATE_TEST_SUITE_P(
    SortedByName, BuiltInSchemeTest,
    ::testing::Values(
        std::make_pair(0, SchemeCase{"E_N_O_Spec_Smooth_Shiny", true, 1.0, 'B', 'D', 'O'}),
        std::make_pair(1, SchemeCase{"E_N_Spec_Shiny", false, 0.95, 'B', 'D', 'o'}),
        std::make_pair(2, SchemeCase{"E_N_Spec_Smooth_Dull", true, 0.15, 'B', 'D', 'o'}),
        std::make_pair(3, SchemeCase{"E_N_Spec_Smooth_Shiny", true, 0.95, 'B', 'D', 'o'}),
        std::make_pair(4, SchemeCase{"S_E_O_Spec_Smooth_Shiny", true, 1.0, 'A', 'C', 'O'}),
        std::make_pair(5, SchemeCase{"S_E_Spec_Shiny", false, 0.95, 'A', 'C', 'n'}),
        std::make_pair(6, SchemeCase{"S_E_Spec_Smooth_Dull", true, 0.15, 'A', 'C', 'n'}),
        std::make_pair(7, SchemeCase{"S_E_Spec_Smooth_Shiny", true, 0.95, 'A', 'C', 'n'})),
    [](const ::testing::TestParamInfo<std::pair<int, SchemeCase>>& info) {
      return std::string(info.param.second.name);
    });

}  // namespace
