// The Linux VID store: a settings file under the user's configuration folder.
#include "tours/file_vid_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "file_text.h"
#include "tours/xplane_setting.h"

namespace aerotrace {
namespace {

// Each test gets its own folder under the temp directory, named after the process id, so test
// processes running side by side do not share files.
class FileVidStoreTest : public ::testing::Test {
 protected:
  FileVidStoreTest()
      : dir_(std::filesystem::temp_directory_path() /
             ("aerotrace-vid-" + std::to_string(getpid()))) {
    // Clearing the folder first removes whatever an earlier run with the same process id left
    // behind.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~FileVidStoreTest() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(FileVidStoreTest, KeepsTheVidExactlyAndOtherLinesToo) {
  // The ORVANTAESTRIA folder does not exist yet, so the first write has to create it.
  const auto file = dir_ / "ORVANTAESTRIA" / "Aerotrace.conf";
  FileVidStore store(file);
  EXPECT_EQ(store.read(), "");  // no file yet
  // The leading blank is part of the VID and must come back unchanged, as the next line shows
  // through a second store.
  ASSERT_TRUE(store.write(" 12345"));
  EXPECT_EQ(FileVidStore(file).read(), " 12345");

  // A line that another hand appends with CRLF: after the next write the file is expected to read
  // "VID=654321\nOther=kept\n", with the VID line replaced, the foreign line kept and its CR gone.
  std::ofstream(file, std::ios::app) << "Other=kept\r\n";
  ASSERT_TRUE(store.write("654321"));
  EXPECT_EQ(store.read(), "654321");
  EXPECT_EQ(testing::fileText(file), "VID=654321\nOther=kept\n");
}

// X-Plane's address beside the VID, and X-Plane's own default without it
// or with a port that is no port.
TEST_F(FileVidStoreTest, XPlanesAddressIsASettingBesideTheVid) {
  const auto file = dir_ / "Aerotrace.conf";
  struct Case {
    const char* lines;
    const char* host;
    std::uint16_t port;
  };
  const Case cases[] = {
      {"VID=123456\n", "127.0.0.1", 49000},
      {"VID=123456\nXPlaneHost=sim-pc.local\nXPlanePort=49010\n", "sim-pc.local", 49010},
      {"XPlanePort=0\nXPlaneHost=\n", "127.0.0.1", 49000},
      {"XPlanePort=70000\n", "127.0.0.1", 49000},
      {"XPlanePort=49001x\n", "127.0.0.1", 49000},
  };
  for (const Case& c : cases) {
    std::ofstream(file, std::ios::trunc) << c.lines;
    FileVidStore store(file);
    const XPlaneSetting s = readXPlaneSetting(store);
    EXPECT_EQ(s.host, c.host) << c.lines;
    EXPECT_EQ(s.port, c.port) << c.lines;
  }
  // Writing the VID keeps the setting.
  FileVidStore store(file);
  // The store is made before the file is rewritten, so the kept port line shows that the write
  // starts from the lines the file holds at that moment.
  std::ofstream(file, std::ios::trunc) << "XPlanePort=49010\n";
  ASSERT_TRUE(store.write("654321"));
  EXPECT_EQ(readXPlaneSetting(store).port, 49010);
}

// The pilot's other settings are lines of their own beside the VID; a name
// or value that would break the file's lines is refused.
TEST_F(FileVidStoreTest, ASettingSitsBesideTheVidAndNeverBreaksTheFile) {
  const auto file = dir_ / "Aerotrace.conf";
  FileVidStore store(file);
  ASSERT_TRUE(store.write("123456"));
  EXPECT_EQ(store.setting(VidStore::kLegProgress), "");
  ASSERT_TRUE(store.setSetting(VidStore::kLegProgress, "1"));
  ASSERT_TRUE(store.setSetting(VidStore::kLegProgress, "0"));
  EXPECT_EQ(FileVidStore(file).setting(VidStore::kLegProgress), "0");
  EXPECT_EQ(FileVidStore(file).read(), "123456");
  // A name holding "=", a value holding a line break and an empty name are each refused; the
  // unchanged file checked below shows that none of them reached it.
  EXPECT_FALSE(store.setSetting("Leg=Progress", "1"));
  EXPECT_FALSE(store.setSetting(VidStore::kLegProgress, "1\nVID=999999"));
  EXPECT_FALSE(store.setSetting("", "1"));
  EXPECT_EQ(testing::fileText(file), "VID=123456\nLegProgress=0\n");
}

TEST_F(FileVidStoreTest, AFolderThatCannotBeMadeIsAFailedWrite) {
  // A plain file sits where the store's folder must go, so the folder cannot be created and the
  // write reports false instead of throwing.
  std::ofstream(dir_ / "plain-file") << "x";
  FileVidStore store(dir_ / "plain-file" / "Aerotrace.conf");
  EXPECT_FALSE(store.write("123456"));
  EXPECT_EQ(store.read(), "");
}

TEST_F(FileVidStoreTest, LivesUnderTheUsersConfigFolder) {
  const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
  const char* oldHome = std::getenv("HOME");
  // The values are copied, because a later setenv may invalidate the pointers getenv returned; the
  // test uses EXPECT only, so the restoring lines at the end are always reached.
  const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

  setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
  EXPECT_EQ(FileVidStore::defaultPath(), dir_ / "ORVANTAESTRIA" / "Aerotrace.conf");
  // A relative XDG_CONFIG_HOME is ignored and the path falls back to HOME/.config, the same result
  // as when the variable is unset.
  setenv("XDG_CONFIG_HOME", "relative/path", 1);  // not absolute: ignored
  setenv("HOME", "/home/pilot", 1);
  EXPECT_EQ(FileVidStore::defaultPath(),
            std::filesystem::path("/home/pilot/.config/ORVANTAESTRIA/Aerotrace.conf"));
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(FileVidStore::defaultPath(),
            std::filesystem::path("/home/pilot/.config/ORVANTAESTRIA/Aerotrace.conf"));

  oldXdg ? setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
  oldHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
}  // namespace aerotrace
