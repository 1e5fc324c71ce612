// Lookups of the resources compiled at build time from tests/data/res.
#include "platform/res/Resources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/res/TestResourceIds.h"

namespace kyr::res {
namespace {

TEST(Resources, NamedDialogTemplateIsFoundWithoutRegardToCase) {
  const DialogTemplate* dlg = FindDialogTemplate("IDD_UVO_GLOBAL_TIME_SETTINGS");
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg, FindDialogTemplate("idd_uvo_global_time_settings"));
  EXPECT_EQ(dlg->id, 0);
  EXPECT_STREQ(dlg->caption, "Time Settings");
  EXPECT_EQ(dlg->cx, 196);
  EXPECT_EQ(dlg->cy, 162);
  EXPECT_EQ(dlg->fontPoints, 8);
  EXPECT_STREQ(dlg->fontFace, "Microsoft Sans Serif");
  // DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU
  EXPECT_EQ(dlg->style, 0x80C800C0u);
  EXPECT_STREQ(dlg->source, "sample.krc:11");
  ASSERT_EQ(dlg->controlCount, 10u);

  const ControlTemplate* ok = dlg->FindControl(1);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->kind, ControlKind::DefPushButton);
  EXPECT_STREQ(ok->className, "Button");
  EXPECT_EQ(ok->rect, (DuRect{81, 140, 50, 14}));
  EXPECT_FALSE(ok->flowed);
  EXPECT_EQ(ok->style, 0x50010001u);  // WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON

  const ControlTemplate* picker = dlg->FindControl(IDC_ZERO_TIME);
  ASSERT_NE(picker, nullptr);
  EXPECT_STREQ(picker->className, "SysDateTimePick32");
  EXPECT_EQ(picker->style & 0x20u, 0x20u);  // DTS_RIGHTALIGN

  // "not WS_VISIBLE" and WS_DISABLED on the precision edit.
  const ControlTemplate* precision = dlg->FindControl(IDC_PRECISION);
  ASSERT_NE(precision, nullptr);
  EXPECT_EQ(precision->style & 0x10000000u, 0u);
  EXPECT_EQ(precision->style & 0x08000000u, 0x08000000u);
  EXPECT_EQ(dlg->FindControl(4242), nullptr);
}

TEST(Resources, NumberedDialogIsFoundByEveryFormOfItsKey) {
  const DialogTemplate* dlg = FindDialogTemplate(IDD_FLOW);
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->id, 140);
  EXPECT_EQ(dlg->name, nullptr);
  EXPECT_EQ(FindDialogTemplate("#140"), dlg);
  // A MAKEINTRESOURCE pointer.
  EXPECT_EQ(FindDialogTemplate(reinterpret_cast<const char*>(static_cast<std::uintptr_t>(140))),
            dlg);
  // The second file of the set is in the same module.
  EXPECT_NE(FindDialogTemplate(150), nullptr);
  EXPECT_EQ(FindDialogTemplate(141), nullptr);
  EXPECT_EQ(FindDialogTemplate("IDD_FLOW"), nullptr);  // defined as a number, so no such name
}

TEST(Resources, FlowedControlsComeWithTheirRectangles) {
  const DialogTemplate* dlg = FindDialogTemplate(IDD_FLOW);
  ASSERT_NE(dlg, nullptr);
  ASSERT_EQ(dlg->controlCount, 6u);
  for (const ControlTemplate& c : dlg->Controls()) EXPECT_TRUE(c.flowed) << c.id;
  EXPECT_EQ(dlg->FindControl(IDC_NAME)->rect, (DuRect{7, 19, 146, 14}));
  EXPECT_EQ(dlg->FindControl(1)->rect, (DuRect{49, 69, 50, 14}));
  EXPECT_EQ(dlg->FindControl(2)->rect, (DuRect{103, 69, 50, 14}));
  EXPECT_EQ(dlg->cy, 90);  // grown from 40 to hold the rows
}

TEST(Resources, MenuKeepsItsTreeAndFlags) {
  const MenuTemplate* menu = FindMenu("MainMenu1");
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->itemCount, 2u);
  const MenuItemTemplate& file = menu->items[0];
  EXPECT_STREQ(file.text, "&File");
  EXPECT_TRUE(file.IsPopup());
  ASSERT_EQ(file.childCount, 4u);
  EXPECT_STREQ(file.children[0].text, "&Open...\tCtrl+O");
  EXPECT_EQ(file.children[0].id, 57601);  // ID_FILE_OPEN of the imported file
  EXPECT_TRUE(file.children[1].IsSeparator());
  EXPECT_EQ(file.children[1].id, 0);
  const MenuItemTemplate& recent = file.children[2];
  ASSERT_TRUE(recent.IsPopup());
  ASSERT_EQ(recent.childCount, 1u);
  EXPECT_EQ(recent.children[0].id, ID_RECENT_1);
  EXPECT_EQ(recent.children[0].flags, kMenuGrayed);
  EXPECT_EQ(menu->items[1].id, ID_HELP_TOPICS);
  EXPECT_EQ(menu->items[1].flags, kMenuHelp);
}

TEST(Resources, AcceleratorsToolBarsAndBitmaps) {
  const AcceleratorTable* accel = FindAccelerators(IDR_MAINFRAME);
  ASSERT_NE(accel, nullptr);
  ASSERT_EQ(accel->entryCount, 3u);
  EXPECT_EQ(accel->entries[0].key, 'O');
  EXPECT_EQ(accel->entries[0].flags, kAccelVirtKey | kAccelControl);
  EXPECT_EQ(accel->entries[1].key, 0x73);  // F4
  EXPECT_EQ(accel->entries[1].flags, kAccelVirtKey | kAccelControl | kAccelShift);
  EXPECT_EQ(accel->entries[2].key, 0x70);  // F1
  EXPECT_EQ(accel->entries[2].command, ID_HELP_TOPICS);

  const ToolBarTemplate* bar = FindToolBar(IDR_MAINFRAME);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->buttonWidth, 16);
  EXPECT_EQ(bar->buttonHeight, 15);
  EXPECT_EQ(std::vector<int>(bar->Items().begin(), bar->Items().end()),
            (std::vector<int>{57601, 0, 57665}));

  std::ifstream in(KYR_TEST_DATA_DIR "/res/toolbar.bmp", std::ios::binary);
  const std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  ASSERT_FALSE(file.empty());
  for (const ResourceKey key : {ResourceKey(IDR_MAINFRAME), ResourceKey("MENUITEM57601")}) {
    const BinaryResource* bmp = FindBitmap(key);
    ASSERT_NE(bmp, nullptr) << key.ToString();
    EXPECT_EQ(std::vector<unsigned char>(bmp->Bytes().begin(), bmp->Bytes().end()), file);
    EXPECT_STREQ(bmp->fileName, "toolbar.bmp");
  }
  EXPECT_EQ(FindBitmap("MENUITEM57665"), nullptr);
  EXPECT_EQ(FindCursor(IDR_MAINFRAME), nullptr);  // a bitmap is no cursor
}

TEST(Resources, StringTableHoldsWindows1252Texts) {
  std::string text = "unchanged";
  ASSERT_TRUE(LoadString(IDS_DEGREES, text));
  EXPECT_EQ(text, "Angle (\xB0)");
  ASSERT_NE(FindString(57601), nullptr);
  EXPECT_STREQ(FindString(57601), "Open a file\nOpen");
  text = "unchanged";
  EXPECT_FALSE(LoadString(9999, text));
  EXPECT_EQ(text, "unchanged");
  EXPECT_EQ(FindString(9999), nullptr);
}

// A key that two modules define resolves to the module whose name sorts
// first, whatever the order of registration.
TEST(Resources, DuplicateKeyResolvesByModuleName) {
  static const DialogTemplate kLate[] = {
      {61001, nullptr, "from b", 10, 10, 8, "x", 0, 0, nullptr, 0, "b.krc:1"}};
  static const DialogTemplate kEarly[] = {
      {61001, nullptr, "from a", 10, 10, 8, "x", 0, 0, nullptr, 0, "a.krc:1"}};
  static const ResourceModule kModuleB = {"zz_test_b", kLate, 1,       nullptr, 0,       nullptr, 0,
                                          nullptr,     0,     nullptr, 0,       nullptr, 0};
  static const ResourceModule kModuleA = {"zz_test_a", kEarly,  1, nullptr, 0, nullptr, 0, nullptr,
                                          0,           nullptr, 0, nullptr, 0};
  RegisterModule(kModuleB);
  ASSERT_NE(FindDialogTemplate(61001), nullptr);
  EXPECT_STREQ(FindDialogTemplate(61001)->caption, "from b");
  RegisterModule(kModuleA);
  EXPECT_STREQ(FindDialogTemplate(61001)->caption, "from a");
  EXPECT_NE(DuplicateKeysReport().find("dialog 61001 (zz_test_a, zz_test_b)"), std::string::npos)
      << DuplicateKeysReport();
}

struct KeyCase {
  const char* name;
  const char* text;
  bool isNumber;
  int id;
  const char* keyName;
};

void PrintTo(const KeyCase& row, std::ostream* os) { *os << row.name; }

class ResourceKeyText : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ResourceKeyText, FollowsTheWin32Conventions) {
  const KeyCase& c = GetParam();
  const ResourceKey key(c.text);
  EXPECT_EQ(key.IsNumber(), c.isNumber);
  if (c.isNumber) {
    EXPECT_EQ(key.Id(), c.id);
  } else {
    EXPECT_EQ(key.Name(), c.keyName);
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, ResourceKeyText,
                         ::testing::Values(KeyCase{"Name", "MAINMENU1", false, 0, "MAINMENU1"},
                                           KeyCase{"HashNumber", "#128", true, 128, ""},
                                           KeyCase{"HashWithLetters", "#12a", false, 0, "#12a"},
                                           KeyCase{"HashTooLarge", "#70000", false, 0, "#70000"},
                                           KeyCase{"HashAlone", "#", false, 0, "#"}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace kyr::res
