/*
 * Checks how typed text becomes an address and port to connect to, and which characters the typing
 * filter lets through.
 */
#include "menus/PlayFriendPanel.h"

#include <gtest/gtest.h>

TEST(PlayFriendPanel, ReadsTypedAddresses) {
  const struct {
    const char* typed;
    const char* address;  // nullptr: refused
    // Not compared in refused rows. The refused 0 and 65536 sit just outside the 16-bit port
    // range, and 080 fails for its leading zero.
    int port;
  } cases[] = {
      {"192.168.1.20:47900", "192.168.1.20", 47900},
      {"192.168.1.20", "192.168.1.20", PlayFriendPanel::kDefaultPort},
      {"  10.0.0.5:5000\n", "10.0.0.5", 5000},  // pasted with a line end
      {"[::1]:6000", "::1", 6000},
      {"[fe80::1]", "fe80::1", PlayFriendPanel::kDefaultPort},
      {"", nullptr, 0},
      {"192.168.1.20:", nullptr, 0},
      {"192.168.1.20:0", nullptr, 0},
      {"192.168.1.20:65536", nullptr, 0},
      {"192.168.1.20:080", nullptr, 0},
      {"192.168.1.20:80x", nullptr, 0},
      {"192.168.1.300", nullptr, 0},
      {"example.org:80", nullptr, 0},  // no name lookups: they could hang the menu
      {"::1", nullptr, 0},             // a bare v6 address cannot carry a port
      {"[::1]6000", nullptr, 0},
      {"1.2.3.4:80 ; rm", nullptr, 0},
  };
  for (const auto& c : cases) {
    const auto parsed = PlayFriendPanel::parseAddress(c.typed);
    if (c.address == nullptr) {
      EXPECT_FALSE(parsed) << c.typed;
      // A refused row has no parsed value, so the field checks below must not be reached.
      continue;
    }
    // ASSERT leaves the test here, before an empty result could be dereferenced.
    ASSERT_TRUE(parsed) << c.typed;
    EXPECT_EQ(parsed->address, c.address) << c.typed;
    EXPECT_EQ(parsed->port, c.port) << c.typed;
    EXPECT_FALSE(parsed->host);
  }
}

TEST(PlayFriendPanel, KeepsOnlyAddressCharactersOfTypedText) {
  EXPECT_EQ(PlayFriendPanel::typeable("10.0.0.1:47800"), "10.0.0.1:47800");
  // Space, tab, newline and both UTF-8 bytes of the accented letter go, even mid-text, so the 4
  // and 7 join into 47.
  EXPECT_EQ(PlayFriendPanel::typeable(" 10.0.0.1\t:4\n7\xc3\xa9"), "10.0.0.1:47");
}
