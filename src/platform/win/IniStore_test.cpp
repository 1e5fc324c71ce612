#include "platform/win/IniStore.h"
#include "platform/win/WinReg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Points the store at a scratch folder for the test and removes it after.
class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("KYR_CONFIG_DIR");
    if (old) saved_ = old;
    hadOld_ = old != nullptr;
    std::string pattern = ::testing::TempDir() + "kyr-ini-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    setenv("KYR_CONFIG_DIR", dir_.c_str(), 1);
  }
  void TearDown() override {
    if (hadOld_) {
      setenv("KYR_CONFIG_DIR", saved_.c_str(), 1);
    } else {
      unsetenv("KYR_CONFIG_DIR");
    }
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  std::string FileText() const {
    std::ifstream in(dir_ + "/kyr.ini", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  HKEY Create(const char* path) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                             KEY_ALL_ACCESS, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    return key;
  }

  std::string dir_;
  std::string saved_;
  bool hadOld_ = false;
};

TEST_F(Registry, TypedValuesRoundTripThroughTheFile) {
  HKEY key = Create("Software\\UDAK\\KYR\\Test\\MainFrame");
  const char text[] =
      "25\xB0"
      "C \"quoted\" \\ back";  // degree sign is byte B0
  ASSERT_EQ(
      RegSetValueEx(key, "startdir", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text),
      ERROR_SUCCESS);
  const DWORD number = 0xFFFFFFF6u;  // -10
  ASSERT_EQ(RegSetValueEx(key, "Left", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4),
            ERROR_SUCCESS);
  const BYTE blob[] = {1, 0, 0xFF, '\n'};
  ASSERT_EQ(RegSetValueEx(key, "State", 0, REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);
  RegCloseKey(key);

  const std::string file = FileText();
  EXPECT_NE(file.find("[HKEY_CURRENT_USER\\Software\\UDAK\\KYR\\Test\\MainFrame]"),
            std::string::npos)
      << file;
  EXPECT_NE(file.find("\"startdir\"=\"25\xC2\xB0"
                      "C \\\"quoted\\\" \\\\ back\""),
            std::string::npos)
      << file;
  EXPECT_NE(file.find("\"Left\"=dword:fffffff6"), std::string::npos) << file;
  EXPECT_NE(file.find("\"State\"=hex:01,00,ff,0a"), std::string::npos) << file;

  // Read back after the store has reloaded the file from another folder and back.
  const std::string here = dir_;
  std::string other = ::testing::TempDir() + "kyr-ini-XXXXXX";
  ASSERT_NE(mkdtemp(other.data()), nullptr);
  setenv("KYR_CONFIG_DIR", other.c_str(), 1);
  HKEY probe = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\UDAK\\KYR\\Test", 0, KEY_READ, &probe),
            ERROR_FILE_NOT_FOUND);
  setenv("KYR_CONFIG_DIR", here.c_str(), 1);
  fs::remove_all(other);

  ASSERT_EQ(
      RegOpenKeyEx(HKEY_CURRENT_USER, "software\\udak\\kyr\\test\\MAINFRAME", 0, KEY_READ, &key),
      ERROR_SUCCESS)
      << "key names ignore letter case";
  char buffer[64] = {};
  DWORD type = 0;
  DWORD size = sizeof buffer;
  ASSERT_EQ(
      RegQueryValueEx(key, "STARTDIR", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size),
      ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, sizeof text);
  EXPECT_STREQ(buffer, text);
  DWORD readNumber = 0;
  size = 4;
  ASSERT_EQ(
      RegQueryValueEx(key, "Left", nullptr, &type, reinterpret_cast<BYTE*>(&readNumber), &size),
      ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(readNumber, number);
  BYTE readBlob[2];
  size = sizeof readBlob;
  EXPECT_EQ(RegQueryValueEx(key, "State", nullptr, &type, readBlob, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 4u) << "the size needed";
  EXPECT_EQ(RegQueryValueEx(key, "Missing", nullptr, &type, readBlob, &size), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

TEST_F(Registry, EnumeratesAndDeletesKeysAndValues) {
  HKEY app = Create("Software\\App");
  HKEY a = Create("Software\\App\\A");
  HKEY b = Create("Software\\App\\B\\Deep");
  const DWORD one = 1;
  RegSetValueEx(a, "x", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4);
  RegSetValueEx(a, "y", 0, REG_SZ, reinterpret_cast<const BYTE*>("v"), 2);
  RegSetValueEx(a, "X", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4);  // same as "x"

  char name[32];
  DWORD length = sizeof name;
  std::vector<std::string> names;
  for (DWORD i = 0; RegEnumKeyEx(app, i, name, &(length = sizeof name), nullptr, nullptr, nullptr,
                                 nullptr) == ERROR_SUCCESS;
       ++i) {
    names.push_back(name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
  names.clear();
  for (DWORD i = 0; RegEnumValue(a, i, name, &(length = sizeof name), nullptr, nullptr, nullptr,
                                 nullptr) == ERROR_SUCCESS;
       ++i) {
    names.push_back(name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"x", "y"}));

  EXPECT_EQ(RegDeleteValue(a, "Y"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValue(a, "y"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKey(app, "B"), ERROR_KEY_HAS_CHILDREN);
  EXPECT_EQ(RegDeleteKey(app, "B\\Deep"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteTree(HKEY_CURRENT_USER, "Software\\App"), ERROR_SUCCESS);
  HKEY gone = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\App\\A", 0, KEY_READ, &gone),
            ERROR_FILE_NOT_FOUND);
  for (HKEY k : {app, a, b}) EXPECT_EQ(RegCloseKey(k), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(a), ERROR_INVALID_HANDLE);
}

TEST_F(Registry, HandEditedFileKeepsTheLinesItCanRead) {
  {
    std::ofstream out(dir_ + "/kyr.ini", std::ios::binary);
    out << "; edited by hand\r\n"
           "[HKEY_CURRENT_USER\\Software\\Edited]\r\n"
           "\"good\"=dword:0000002a\r\n"
           "\"broken\"=dword:zz\r\n"
           "garbage line\r\n"
           "\"unterminated\"=\"abc\r\n"
           "@=\"default\"\r\n"
           "\"text\"=\"caf\xC3\xA9\"";  // no final line end
  }
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Edited", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD value = 0;
  DWORD size = 4;
  EXPECT_EQ(RegQueryValueEx(key, "good", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(value, 42u);
  EXPECT_EQ(RegQueryValueEx(key, "broken", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  char text[16];
  size = sizeof text;
  EXPECT_EQ(RegQueryValueEx(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size),
            ERROR_SUCCESS);
  EXPECT_STREQ(text, "default");
  size = sizeof text;
  EXPECT_EQ(RegQueryValueEx(key, "text", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size),
            ERROR_SUCCESS);
  EXPECT_STREQ(text, "caf\xE9") << "UTF-8 in the file, Windows-1252 in the program";
  RegCloseKey(key);
}

TEST_F(Registry, FailedWriteKeepsTheStoredValues) {
  HKEY key = Create("Software\\Safe");
  const DWORD one = 1;
  ASSERT_EQ(RegSetValueEx(key, "v", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4),
            ERROR_SUCCESS);
  // A folder where the temporary file would go makes the write fail.
  fs::create_directory(dir_ + "/kyr.ini.tmp~");
  fs::create_directory(dir_ + "/kyr.ini.tmp~/blocker");
  const DWORD two = 2;
  EXPECT_EQ(RegSetValueEx(key, "v", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&two), 4),
            ERROR_CANTWRITE);
  DWORD value = 0;
  DWORD size = 4;
  EXPECT_EQ(RegQueryValueEx(key, "v", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(value, 1u);
  EXPECT_NE(FileText().find("dword:00000001"), std::string::npos);
  RegCloseKey(key);
}

}  // namespace
