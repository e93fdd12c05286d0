// TLS to the fixture's server, whose certificate is made out to "localhost"
// by a CA of the fixture's own: verified connections go through encrypted,
// and every way the server cannot be trusted is refused with a message that
// names TLS and the reason. The same cases run under Wine through Schannel,
// as far as Wine can check certificates (system_store.h).
#include <gtest/gtest.h>

#include <string>

#include "db/connection.h"
#include "db/db_error.h"
#include "db/value.h"
#include "plain_mysql_server.h"
#include "system_store.h"
#include "test_databases.h"

namespace aerotrace::testing {
namespace {

class TlsConnectionTest : public ::testing::Test {
 protected:
  // The cipher of the connection as the server sees it; empty in plain text.
  static std::string serverSideCipher(db::Connection& con) {
    const auto r = con.driver().run("SHOW SESSION STATUS LIKE 'Ssl_cipher'", {});
    if (r.rows.size() != 1) throw db::DbError("no Ssl_cipher status");
    return db::toText(r.rows[0][1]);
  }

  static void expectEncrypted(const std::string& url) {
    db::Connection con = db::Connection::fromUrl(url);
    ASSERT_TRUE(con.connect()) << url << ": " << con.refusal();
    EXPECT_NE(serverSideCipher(con), "") << url;
    EXPECT_EQ(con.refusal(), "");
  }

  // Refused: not connected, and the refusal says TLS and `reason`.
  static void expectRefused(const std::string& url, const std::string& reason) {
    db::Connection con = db::Connection::fromUrl(url);
    EXPECT_FALSE(con.connect()) << url;
    EXPECT_FALSE(con.Connected());
    EXPECT_EQ(con.refusal().rfind("TLS: ", 0), 0u) << con.refusal();
    EXPECT_NE(con.refusal().find(reason), std::string::npos) << con.refusal();
  }

  MariaDbServer server_ = mariaDbServer();
  TestDatabase database_ = makeTestDatabase(Backend::MariaDb, currentTestName());
};

TEST_F(TlsConnectionTest, TheSystemsStoreWithTheServersCaGetsAnEncryptedConnection) {
  ASSERT_TRUE(systemStoreTrustsOnly(server_.tlsCa));
  expectEncrypted(overTls(database_, "tls=verify-full"));
  // The loopback's default stays plain text.
  db::Connection plain = db::Connection::fromUrl(database_.url);
  ASSERT_TRUE(plain.connect());
  EXPECT_EQ(serverSideCipher(plain), "");
}

TEST_F(TlsConnectionTest, TheServersCaFileGetsAnEncryptedConnection) {
  if (!caFilesAreChecked()) GTEST_SKIP() << "Wine checks no certificate against a CA file";
  expectEncrypted(overTls(database_, "tls-ca=" + server_.tlsCa));
  expectEncrypted(overTls(database_, "tls=verify-ca&tls-ca=" + server_.tlsCa));
}

TEST_F(TlsConnectionTest, ACertificateNoTrustedCaSignedIsRefused) {
  if (!caFilesAreChecked()) GTEST_SKIP() << "Wine checks no certificate against a CA file";
  expectRefused(overTls(database_, "tls-ca=" + server_.tlsOtherCa), "cannot be trusted");
  expectRefused(overTls(database_, "tls=verify-ca&tls-ca=" + server_.tlsOtherCa),
                "cannot be trusted");
  ASSERT_TRUE(systemStoreTrustsOnly(server_.tlsOtherCa));
  expectRefused(overTls(database_, "tls=verify-full"), "cannot be trusted");
}

TEST_F(TlsConnectionTest, ACertificateForAnotherHostNameIsRefused) {
  // 127.0.0.1 reaches the same server, whose certificate names only localhost.
  ASSERT_TRUE(systemStoreTrustsOnly(server_.tlsCa));
  expectRefused(database_.url + "?tls=verify-full", "is not made out to 127.0.0.1");
}

TEST_F(TlsConnectionTest, ACaFileThatCannotBeReadIsRefusedBeforeConnecting) {
  expectRefused(overTls(database_, "tls-ca=" + server_.tlsCa + ".missing"),
                "the CA file " + server_.tlsCa + ".missing cannot be read");
}

TEST_F(TlsConnectionTest, AServerWithoutTlsIsRefusedUnlessTheUrlSaysOff) {
  PlainMySqlServer plain;
  ASSERT_NE(plain.port(), 0);
  const std::string at = "mysql://a:b@localhost:" + std::to_string(plain.port()) + "/db?";
  // verify-full refuses at the greeting: the login never goes out.
  expectRefused(at + "tls=verify-full", "does not offer TLS");
  EXPECT_EQ(plain.loginsReceived(), 0);
  // The other modes learn it only after the login; they refuse all the same.
  expectRefused(at + "tls=required", "does not offer TLS");
  expectRefused(at + "tls=verify-ca&tls-ca=" + server_.tlsCa, "does not offer TLS");
  EXPECT_EQ(plain.loginsReceived(), 2);
  // Asked for by name, plain text is what the URL gets.
  db::Connection asked = db::Connection::fromUrl(at + "tls=off");
  EXPECT_TRUE(asked.connect());
  EXPECT_EQ(asked.refusal(), "");
}

TEST_F(TlsConnectionTest, AServerThatIsDownIsNoRefusal) {
  db::Connection con = db::Connection::fromUrl("mysql://a:b@localhost:1/db?tls=verify-full");
  EXPECT_FALSE(con.connect());
  EXPECT_EQ(con.refusal(), "");
}

}  // namespace
}  // namespace aerotrace::testing
