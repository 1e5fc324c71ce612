#include "platform/win/Clipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Stands in for the system clipboard that other programs share.
class FakeSystemClipboard : public win::ClipboardBackend {
 public:
  bool HasText() override { return has; }
  std::u16string Text() override { return text; }
  void SetText(const std::u16string& t) override {
    text = t;
    has = true;
  }
  bool has = false;
  std::u16string text;
};

void PutText(UINT format, const std::string& bytes) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
  std::memcpy(GlobalLock(memory), bytes.c_str(), bytes.size() + 1);
  GlobalUnlock(memory);
  ASSERT_EQ(SetClipboardData(format, memory), memory);
}

std::string GetText() {
  HANDLE memory = GetClipboardData(CF_TEXT);
  if (!memory) return "<none>";
  std::string text(static_cast<const char*>(GlobalLock(memory)));
  GlobalUnlock(memory);
  return text;
}

class Clipboard : public ::testing::Test {
 protected:
  void SetUp() override { win::InstallClipboardBackend(&system); }
  void TearDown() override {
    if (OpenClipboard(nullptr)) {
      EmptyClipboard();
      CloseClipboard();
    }
    win::InstallClipboardBackend(nullptr);
  }
  FakeSystemClipboard system;
};

TEST_F(Clipboard, TextGoesToTheSystemWithLineFeedsAndComesBackAsSet) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  ASSERT_TRUE(EmptyClipboard());
  PutText(CF_TEXT, "1.5\t2\xB0\r\n3\t4\r\n");
  ASSERT_TRUE(CloseClipboard());
  EXPECT_EQ(system.text, u"1.5\t2\u00B0\n3\t4\n");
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));

  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(GetText(), "1.5\t2\xB0\r\n3\t4\r\n");
  HANDLE wide = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(GlobalLock(wide))),
            u"1.5\t2\u00B0\r\n3\t4\r\n");
  GlobalUnlock(wide);
  CloseClipboard();
}

TEST_F(Clipboard, TextOfAnotherProgramReplacesTheProgramsOwnData) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  PutText(CF_TEXT, "mine");
  CloseClipboard();
  system.SetText(u"a\tb\nc\u20AC");  // copied in another program
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(GetText(), "a\tb\r\nc\x80") << "CR LF and Windows-1252 inside the program";
  CloseClipboard();
}

TEST_F(Clipboard, NeedsToBeOpenAndEmptyClears) {
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  EXPECT_FALSE(EmptyClipboard());
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  EXPECT_EQ(GetText(), "<none>");
  const UINT custom = RegisterClipboardFormat("KYR Rows");
  EXPECT_EQ(custom, RegisterClipboardFormat("KYR Rows"));
  PutText(custom, "payload");
  CloseClipboard();
  EXPECT_TRUE(IsClipboardFormatAvailable(custom));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_FALSE(system.has) << "only text reaches the system clipboard";
}

}  // namespace
