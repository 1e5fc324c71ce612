#include "platform/win/Clipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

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

// Bitmaps are numbers; a "DIB" is the bytes "DIB" followed by the number.
class FakeImageSupport : public win::ClipboardImageSupport {
 public:
  std::vector<unsigned char> DibOfBitmap(HANDLE bitmap) override {
    const auto n = reinterpret_cast<std::uintptr_t>(bitmap);
    return {'D', 'I', 'B', static_cast<unsigned char>(n)};
  }
  HANDLE BitmapOfDib(const unsigned char* dib, std::size_t size) override {
    if (size != 4 || std::memcmp(dib, "DIB", 3) != 0) return nullptr;
    return reinterpret_cast<HANDLE>(std::uintptr_t{dib[3]} + 100);
  }
  void DeleteBitmap(HANDLE bitmap) override { deleted.push_back(bitmap); }
  bool SystemHasImage() override { return !systemDib.empty(); }
  std::vector<unsigned char> SystemImageDib() override { return systemDib; }
  void SetSystemImageDib(const std::vector<unsigned char>& dib) override { systemDib = dib; }
  std::vector<HANDLE> deleted;
  std::vector<unsigned char> systemDib;
};

HANDLE FakeBitmap(std::uintptr_t n) { return reinterpret_cast<HANDLE>(n); }

class ClipboardImageFormats : public Clipboard {
 protected:
  void SetUp() override {
    Clipboard::SetUp();
    win::InstallClipboardImageSupport(&images);
  }
  void TearDown() override {
    Clipboard::TearDown();
    win::InstallClipboardImageSupport(nullptr);
  }
  FakeImageSupport images;
};

TEST_F(ClipboardImageFormats, BitmapIsOwnedConvertedAndExported) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  ASSERT_EQ(SetClipboardData(CF_BITMAP, FakeBitmap(7)), FakeBitmap(7));
  // Replacing the bitmap frees the old one.
  ASSERT_EQ(SetClipboardData(CF_BITMAP, FakeBitmap(9)), FakeBitmap(9));
  ASSERT_EQ(images.deleted.size(), 1u);
  EXPECT_EQ(images.deleted[0], FakeBitmap(7));
  ASSERT_TRUE(CloseClipboard());
  EXPECT_EQ(images.systemDib, (std::vector<unsigned char>{'D', 'I', 'B', 9}));

  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
  EXPECT_EQ(GetClipboardData(CF_BITMAP), FakeBitmap(9));
  HANDLE dib = GetClipboardData(CF_DIB);
  ASSERT_NE(dib, nullptr);
  ASSERT_EQ(GlobalSize(dib), 4u);
  EXPECT_EQ(std::memcmp(GlobalLock(dib), "DIB\x09", 4), 0);
  GlobalUnlock(dib);
  EXPECT_EQ(EnumClipboardFormats(0), CF_BITMAP);
  EXPECT_EQ(EnumClipboardFormats(CF_BITMAP), CF_DIB);
  EmptyClipboard();
  EXPECT_EQ(images.deleted.back(), FakeBitmap(9));
  CloseClipboard();
}

TEST_F(ClipboardImageFormats, DibMakesABitmapAndSystemImagesComeIn) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
  std::memcpy(GlobalLock(block), "DIB\x05", 4);
  GlobalUnlock(block);
  ASSERT_EQ(SetClipboardData(CF_DIB, block), block);
  EXPECT_EQ(GetClipboardData(CF_BITMAP), FakeBitmap(105));
  EmptyClipboard();
  EXPECT_EQ(GetClipboardData(CF_BITMAP), nullptr);
  CloseClipboard();

  images.systemDib = {'D', 'I', 'B', 3};
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  EXPECT_EQ(GetClipboardData(CF_BITMAP), FakeBitmap(103));
  CloseClipboard();
  // Without the support images neither convert nor come in.
  win::InstallClipboardImageSupport(nullptr);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
  EXPECT_EQ(GetClipboardData(CF_DIB), nullptr);
  CloseClipboard();
}
