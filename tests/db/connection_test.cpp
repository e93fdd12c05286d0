// Connecting: the URL forms, and the ways a connection fails quietly.
#include "db/connection.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "db/connection_url.h"
#include "db/db_error.h"
#include "db/table.h"
#include "loopback_port.h"
#include "test_databases.h"
#include "tours/tour_tables.h"

namespace aerotrace::testing {
namespace {

using db::ConnectionUrl;
using db::parseConnectionUrl;

TEST(ConnectionUrlTest, ReadsBothForms) {
  const auto my = parseConnectionUrl("mysql://pilot:s%40cr%3At@db.example.org:3307/tours");
  ASSERT_TRUE(my);
  EXPECT_EQ(my->kind, ConnectionUrl::Kind::MySql);
  EXPECT_EQ(my->user, "pilot");
  EXPECT_EQ(my->password, "s@cr:t");
  EXPECT_EQ(my->host, "db.example.org");
  EXPECT_EQ(my->port, 3307);
  EXPECT_EQ(my->database, "tours");

  const auto noPort = parseConnectionUrl("mysql://pilot@localhost/tours");
  ASSERT_TRUE(noPort);
  EXPECT_EQ(noPort->port, 3306);
  EXPECT_EQ(noPort->password, "");

  const auto lite = parseConnectionUrl("sqlite:/var/lib/aerotrace/tours.sqlite");
  ASSERT_TRUE(lite);
  EXPECT_EQ(lite->kind, ConnectionUrl::Kind::Sqlite);
  EXPECT_EQ(lite->path, "/var/lib/aerotrace/tours.sqlite");
}

TEST(ConnectionUrlTest, RefusesMalformedSettings) {
  for (const char* bad : {"", "sqlite:", "postgres://a@b/c", "mysql://u:p@host", "mysql://u:p@/db",
                          "mysql://u:p@host:0/db", "mysql://u:p@host:70000/db",
                          "mysql://u:p@host:33a/db", "mysql://u:%4@host/db", "mysql://host/a/b"}) {
    EXPECT_FALSE(parseConnectionUrl(bad)) << bad;
  }
}

// Every failed connect looks the same to the caller: false, not connected,
// and the next operation raises instead of crashing.
void expectQuietFailure(db::Connection& con) {
  EXPECT_FALSE(con.connect());
  EXPECT_FALSE(con.Connected());
  db::Table tours(con, toursTable());
  EXPECT_THROW(tours.open(), db::DbError);
  con.disconnect();  // harmless when closed
}

std::string mysqlUrl(const std::string& user, const std::string& password, int port) {
  return "mysql://" + user + ":" + password + "@127.0.0.1:" + std::to_string(port) + "/mysql";
}

TEST(ConnectionTest, UnusableSettingsNeverConnect) {
  db::Connection con = db::Connection::fromUrl("not a url");
  expectQuietFailure(con);
}

TEST(ConnectionTest, SqliteFileMissingOrNotADatabase) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("aerotrace-con-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  db::Connection missing = db::Connection::fromUrl("sqlite:" + (dir / "none.sqlite").string());
  expectQuietFailure(missing);
  EXPECT_FALSE(std::filesystem::exists(dir / "none.sqlite"));  // not created by connecting

  std::ofstream(dir / "text.sqlite") << "these are not the tours you are looking for\n";
  db::Connection garbage = db::Connection::fromUrl("sqlite:" + (dir / "text.sqlite").string());
  expectQuietFailure(garbage);
  std::filesystem::remove_all(dir);
}

TEST(ConnectionTest, ServerDown) {
  const std::uint16_t port = closedLoopbackPort();
  ASSERT_NE(port, 0);
  db::Connection con = db::Connection::fromUrl(mysqlUrl("a", "b", port));
  expectQuietFailure(con);
}

TEST(ConnectionTest, LoginRefused) {
  const MariaDbServer server = mariaDbServer();
  db::Connection con =
      db::Connection::fromUrl(mysqlUrl(server.appUser, "wrong-password", server.port));
  expectQuietFailure(con);
  db::Connection right =
      db::Connection::fromUrl(mysqlUrl(server.adminUser, server.adminPassword, server.port));
  EXPECT_TRUE(right.connect());
}

TEST(ConnectionTest, ServerThatNeverAnswersTimesOut) {
  // Accepts the TCP connection but never sends the server's greeting.
  const SilentListener silent;
  ASSERT_NE(silent.port(), 0);

  db::Connection con = db::Connection::fromUrl(mysqlUrl("a", "b", silent.port()));
  con.ConnectionTimeout = std::chrono::seconds(1);
  const auto start = std::chrono::steady_clock::now();
  expectQuietFailure(con);
  const auto waited = std::chrono::steady_clock::now() - start;
  // The time-out must be what ends the wait: well before the read time-outs
  // of a stock client would.
  EXPECT_LT(waited, std::chrono::seconds(4));
}

}  // namespace
}  // namespace aerotrace::testing
